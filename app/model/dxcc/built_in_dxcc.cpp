#include "dxcc/built_in_dxcc.h"

#include "dxcc/prefix_data.h"

BuiltInDxcc::BuiltInDxcc()
    : unusedDatabase_([]() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; }),
      manager_(unusedDatabase_) {
  manager_.assign(parsePrefixRows());
}

const DxccManager& builtInDxcc() {
  static BuiltInDxcc* const dxcc = new BuiltInDxcc();
  return dxcc->manager();
}
