#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// One cached DXCC prefix: a row of prefix_table.
struct PrefixTableData {
  qint64 id = 0;  // insertion order
  QString call;   // the prefix key
  int dxccId = 0;
  QString continent;
  std::optional<int> cqz;
  std::optional<int> ituz;

  friend bool operator==(const PrefixTableData&, const PrefixTableData&) = default;
};

// A prefix_table row to insert; the database assigns the id. The zones may be
// left out (stored as NULL); leaving out any other field makes the insert fail.
struct PrefixTableCompanion {
  std::optional<QString> call;
  std::optional<int> dxccId;
  std::optional<QString> continent;
  std::optional<int> cqz;
  std::optional<int> ituz;
};
