#include "main_settings/contest_setting_cubit.h"

#include "contest_type/contest_registry.h"

ContestSettingCubit::ContestSettingCubit(AppSettings settings)
    : StateHolder<const ContestDefinition*>(&ContestRegistry::byId(settings.contestId().get())),
      settings_(settings) {}

void ContestSettingCubit::changeContest(const QString& id) {
  const ContestDefinition& definition = ContestRegistry::byId(id);
  settings_.contestId().set(definition.id());
  emit(&definition);
}

void ContestSettingCubit::followStoredContest() {
  emit(&ContestRegistry::byId(settings_.contestId().get()));
}
