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

// The built-in table's lookups, one for the whole process. Never destroyed:
// torn down by the exit handlers, after the application object is gone, its
// database would wait for its worker thread forever.
const DxccManager& builtInDxcc();
