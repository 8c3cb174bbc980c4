#pragma once

#include <qcoro/qcorotask.h>

#include <optional>

#include "db/app_database.h"
#include "dxcc/dxcc_manager.h"
#include "dxcc/prefix_data.h"

// A DXCC service loaded with the built-in table, for the contest-rule tests.
// Its in-memory database is never opened and deliberately never destroyed: torn
// down by the exit handlers, after the application object is gone, it would
// wait for its worker thread forever.
inline const DxccManager& loadedDxcc() {
  static const DxccManager* const manager = [] {
    auto* database =
        new AppDatabase([]() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
    auto* loaded = new DxccManager(*database);
    loaded->assign(parsePrefixRows());
    return loaded;
  }();
  return *manager;
}
