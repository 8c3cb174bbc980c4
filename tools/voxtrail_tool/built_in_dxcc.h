#pragma once

#include "db/app_database.h"
#include "dxcc/dxcc_manager.h"

// DXCC lookups from the built-in prefix table alone, without a database file.
class BuiltInDxcc {
 public:
  BuiltInDxcc();

  DxccManager& manager() { return manager_; }

 private:
  AppDatabase unusedDatabase_;
  DxccManager manager_;
};
