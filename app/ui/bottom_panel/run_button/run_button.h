#pragma once

#include <QPushButton>
#include <memory>

#include "common/subscription.h"
#include "settings/app_settings.h"

class ContestManager;
class DxccManager;
class RunButtonCubit;
class Scheduler;

// RUN between runs, STOP (in the error colours) during one. A press with
// incomplete settings shows why in an error toast instead.
class RunButton : public QPushButton {
 public:
  RunButton(AppSettings settings, ContestManager& manager, DxccManager& dxccManager,
            Scheduler& scheduler, QWidget* parent = nullptr);
  ~RunButton() override;

 private:
  void showRunning(bool running);

  std::unique_ptr<RunButtonCubit> cubit_;
  Scheduler& scheduler_;
  Subscription running_;
};
