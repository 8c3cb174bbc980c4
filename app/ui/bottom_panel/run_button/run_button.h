#pragma once

#include <QPushButton>
#include <functional>
#include <memory>

#include "common/subscription.h"
#include "settings/app_settings.h"

class ContestManager;
class DxccManager;
class RunButtonCubit;
class Scheduler;
struct RunRefusal;

// RUN between runs, STOP (in the error colours) during one. A press with
// incomplete settings shows why in an error toast instead. Between runs the
// button is in the Tab order (Space presses it); during a run it never takes
// the focus from the QSO fields.
class RunButton : public QPushButton {
 public:
  RunButton(AppSettings settings, ContestManager& manager, DxccManager& dxccManager,
            Scheduler& scheduler, std::function<std::optional<QString>()> openSoundDevice,
            QWidget* parent = nullptr);
  ~RunButton() override;

  // Whether a run is in progress, as the button shows it.
  bool isRunning() const;

  // Called after a refused press has been told, with what was missing.
  void setRefusalHandler(std::function<void(const RunRefusal&)> handler);

 private:
  void showRunning(bool running);

  std::unique_ptr<RunButtonCubit> cubit_;
  Scheduler& scheduler_;
  std::function<void(const RunRefusal&)> refusalHandler_;
  Subscription running_;
};
