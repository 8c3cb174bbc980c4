#include "run_data/phonic_type.h"

#include "common/enum_table.h"

namespace {

constexpr EnumTable<PhonicType::Value, qint64, 3> kPhonicTypes({{
    {PhonicType::standard, 0, u"Standard"},
    {PhonicType::location, 1, u"Location"},
    {PhonicType::mixed, 2, u"Mixed"},
}});
static_assert(kPhonicTypes.listsEveryValueInOrder());

}  // namespace

const QList<PhonicType>& PhonicType::values() {
  static const QList<PhonicType> all = kPhonicTypes.values<PhonicType>();
  return all;
}

std::optional<PhonicType> PhonicType::withIndex(qint64 index) {
  return kPhonicTypes.find(index);
}

PhonicType PhonicType::fromIndex(qint64 index) {
  return withIndex(index).value_or(standard);
}

int PhonicType::index() const {
  return int(kPhonicTypes.row(value_).id);
}

QString PhonicType::label() const {
  return kPhonicTypes.label(value_);
}
