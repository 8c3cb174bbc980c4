#include "run_data/training_mode.h"

#include "common/enum_table.h"

namespace {

constexpr EnumTable<TrainingMode::Value, std::u16string_view, 3> kModes({{
    {TrainingMode::run, u"run", u"Run"},
    {TrainingMode::searchAndPounce, u"search-and-pounce", u"S&P"},
    {TrainingMode::pileup, u"pileup", u"Pile-up"},
}});
static_assert(kModes.listsEveryValueInOrder());

}  // namespace

const QList<TrainingMode>& TrainingMode::values() {
  static const QList<TrainingMode> all = kModes.values<TrainingMode>();
  return all;
}

std::optional<TrainingMode> TrainingMode::withId(QStringView id) {
  return kModes.find(id);
}

TrainingMode TrainingMode::fromId(const std::optional<QString>& id) {
  return id ? withId(*id).value_or(run) : TrainingMode(run);
}

QString TrainingMode::id() const {
  return QStringView(kModes.row(value_).id).toString();
}

QString TrainingMode::label() const {
  return kModes.label(value_);
}
