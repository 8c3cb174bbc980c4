#pragma once

#include "db/app_database.h"
#include "dxcc/dxcc_manager.h"
#include "dxcc/prefix_data.h"

// A DXCC service loaded with the built-in table, shared by the tests that only
// look callsigns up. Its in-memory database is never opened.
inline const DxccManager& builtInDxcc() {
  static const DxccManager* const manager = [] {
    static AppDatabase database(
        []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
    auto* loaded = new DxccManager(database);
    loaded->assign(parsePrefixRows());
    return loaded;
  }();
  return *manager;
}
