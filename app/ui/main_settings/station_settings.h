#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "common/subscription.h"
#include "settings/app_settings.h"

class ContestSettingCubit;
class DxccManager;
class FilteredLineEdit;
class QLabel;
class QVBoxLayout;
class StationCallsignCubit;
struct StationExchangeField;

// The station callsign and the operator's own exchange for the selected
// contest, one input per value its plan asks for.
class StationSettings : public QWidget {
 public:
  // `onInputsRemade` is told after the exchange inputs were made afresh.
  StationSettings(AppSettings settings, DxccManager& dxccManager, ContestSettingCubit& contest,
                  std::function<void()> onInputsRemade, QWidget* parent = nullptr);
  ~StationSettings() override;

  void setLocked(bool locked);
  // Shows the station callsign stored now.
  void followStoredCallsign();

  FilteredLineEdit& callsignEdit() const { return *callsignEdit_; }
  // The exchange input of the field `fieldId`, if the plan has one.
  FilteredLineEdit* exchangeEdit(const QString& fieldId) const;

 private:
  void showCallsign(const QString& callsign);
  void remakeExchangeInputs();
  QWidget* makeExchangeInput(const QString& contestId, const StationExchangeField& field,
                             const QString& callsign);

  AppSettings settings_;
  DxccManager& dxccManager_;
  ContestSettingCubit& contest_;
  std::function<void()> onInputsRemade_;
  std::unique_ptr<StationCallsignCubit> callsign_;
  QWidget* callsignField_;
  FilteredLineEdit* callsignEdit_;
  QLabel* callsignHint_;
  QVBoxLayout* exchangeInputs_;
  // The identities of the inputs shown: contest id, field id and callsign.
  QStringList inputIds_;
  QList<QPointer<QWidget>> inputs_;
  bool locked_ = false;
  Subscription contestChanged_;
  Subscription callsignChanged_;
};
