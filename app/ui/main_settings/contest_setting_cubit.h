#pragma once

#include "common/state_holder.h"
#include "settings/app_settings.h"

class ContestDefinition;

// The contest the next run is set up for.
class ContestSettingCubit : public StateHolder<const ContestDefinition*> {
 public:
  explicit ContestSettingCubit(AppSettings settings);

  // Stores the contest `id` names and selects it.
  void changeContest(const QString& id);
  // Selects the contest stored now (written elsewhere, e.g. by a replay).
  void followStoredContest();

 private:
  AppSettings settings_;
};
