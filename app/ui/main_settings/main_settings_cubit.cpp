#include "main_settings/main_settings_cubit.h"

#include "contest_run/session/contest_manager.h"

MainSettingsCubit::MainSettingsCubit(ContestManager& manager)
    : StateHolder<bool>(manager.isContestRunning()),
      running_(
          manager.isContestRunningStream().subscribe([this](bool running) { emit(running); })) {}
