#pragma once

#include <QString>
#include <optional>

// One row of the DXCC prefix table.
struct PrefixRow {
  QString call;  // the prefix key exactly as the table writes it
  int dxccId = 0;
  QString continent;
  std::optional<int> cqz;
  std::optional<int> ituz;

  friend bool operator==(const PrefixRow&, const PrefixRow&) = default;
};
