#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "common/subscription.h"
#include "settings/app_settings.h"

class ContestManager;
class DxccManager;
class QLabel;
class QsoRecordSpeedCubit;
class RunButton;
class Scheduler;

// The current contact rate above the RUN/STOP button.
class QsoSpeedArea : public QWidget {
 public:
  QsoSpeedArea(AppSettings settings, ContestManager& manager, DxccManager& dxccManager,
               Scheduler& scheduler, std::function<std::optional<QString>()> openSoundDevice,
               QWidget* parent = nullptr);
  ~QsoSpeedArea() override;

  QString rateText() const;
  RunButton& runButton() const { return *runButton_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fitRateFont();

  std::unique_ptr<QsoRecordSpeedCubit> cubit_;
  QLabel* rate_;
  RunButton* runButton_;
  Subscription rates_;
};
