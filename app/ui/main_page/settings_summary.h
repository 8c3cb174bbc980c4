#pragma once

#include <QWidget>

#include "common/subscription.h"
#include "settings/app_settings.h"

class ContestManager;
class DxccManager;
class QFormLayout;

// The stored contest, station and options of the next run, read-only. Read
// again whenever a run starts or stops.
class SettingsSummary : public QWidget {
 public:
  SettingsSummary(AppSettings settings, ContestManager& manager, DxccManager& dxccManager,
                  QWidget* parent = nullptr);

  // The shown rows, "label: value" each.
  QStringList rows() const;

 private:
  void refresh();

  AppSettings settings_;
  DxccManager& dxccManager_;
  QFormLayout* form_;
  Subscription running_;
};
