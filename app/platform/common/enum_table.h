#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

// The one place an enumeration's values meet their stored ids and labels: a
// constant table read in both directions. `Id` is what the settings file and
// the run records keep (a text or a number). Rows are listed in the order of
// the values, which is also the order the options menu offers them.
template <typename Value, typename Id, std::size_t N>
class EnumTable {
 public:
  struct Row {
    Value value;
    Id id;
    std::u16string_view label;
  };

  constexpr explicit EnumTable(std::array<Row, N> rows) : rows_(rows) {}

  // True when row i holds the value i, which `row` relies on; each table
  // asserts it where it is defined.
  constexpr bool listsEveryValueInOrder() const {
    for (std::size_t index = 0; index < N; ++index) {
      if (static_cast<std::size_t>(rows_[index].value) != index) return false;
    }
    return true;
  }

  constexpr const Row& row(Value value) const { return rows_[static_cast<std::size_t>(value)]; }

  std::optional<Value> find(const auto& id) const {
    for (const Row& candidate : rows_) {
      if (sameId(candidate.id, id)) return candidate.value;
    }
    return std::nullopt;
  }

  QString label(Value value) const { return QStringView(row(value).label).toString(); }

  template <typename Wrapper>
  QList<Wrapper> values() const {
    QList<Wrapper> all;
    for (const Row& candidate : rows_) all.append(Wrapper(candidate.value));
    return all;
  }

 private:
  static bool sameId(std::u16string_view stored, QStringView id) {
    return QStringView(stored) == id;
  }
  template <typename Other>
  requires(!std::is_same_v<Id, std::u16string_view>) static bool sameId(const Id& stored,
                                                                        const Other& id) {
    return stored == id;
  }

  std::array<Row, N> rows_;
};
