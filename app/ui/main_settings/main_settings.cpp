#include "main_settings/main_settings.h"

#include <QApplication>
#include <QLayout>
#include <QVBoxLayout>

#include "main_settings/contest_setting_cubit.h"
#include "main_settings/contest_settings.h"
#include "main_settings/diagnostics_setting.h"
#include "main_settings/main_settings_cubit.h"
#include "main_settings/options_setting.h"
#include "main_settings/station_settings.h"
#include "widgets/filtered_line_edit.h"
#include "widgets/setting_item.h"

namespace {

constexpr int kColumnWidth = 370;
constexpr int kCardGap = 12;
// Where a control keeps its own focus policy while the column is locked.
constexpr char kUnlockedFocusPolicy[] = "unlockedFocusPolicy";

// The focus policy `control` has while the column is not locked.
Qt::FocusPolicy unlockedFocusPolicy(const QWidget& control) {
  const QVariant kept = control.property(kUnlockedFocusPolicy);
  return kept.isValid() ? static_cast<Qt::FocusPolicy>(kept.toInt()) : control.focusPolicy();
}

// The controls of `layout` that Tab reaches when the column is not locked,
// top to bottom and left to right as they are laid out.
void collectTabStops(const QLayout& layout, QList<QWidget*>& stops) {
  for (int index = 0; index < layout.count(); ++index) {
    QLayoutItem* item = layout.itemAt(index);
    if (QWidget* control = item->widget()) {
      if (unlockedFocusPolicy(*control) & Qt::TabFocus) stops.append(control);
      if (control->layout() != nullptr) collectTabStops(*control->layout(), stops);
    } else if (QLayout* inner = item->layout()) {
      collectTabStops(*inner, stops);
    }
  }
}

}  // namespace

MainSettings::MainSettings(MainSettingsServices services, QWidget* parent)
    : QScrollArea(parent),
      cubit_(std::make_unique<MainSettingsCubit>(services.manager)),
      contestCubit_(std::make_unique<ContestSettingCubit>(services.settings)) {
  setObjectName(QStringLiteral("mainSettings"));
  setFixedWidth(kColumnWidth);
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab goes to the controls, never to the scroll area itself.
  setFocusPolicy(Qt::NoFocus);

  auto* column = new QWidget;
  column->setObjectName(QStringLiteral("mainSettingsColumn"));
  contest_ = new ContestSettings(*contestCubit_);
  station_ = new StationSettings(services.settings, services.dxccManager, *contestCubit_,
                                 [this] { followRemadeInputs(); });
  options_ = new OptionsSetting(
      services.settings, services.scheduler, services.soundOutput, std::move(services.openHistory),
      std::move(services.openCopyingStatistics), std::move(services.keyBindingsSaved));
  diagnostics_ = new DiagnosticsSetting(services.settings, services.saveDialog);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(kCardGap);
  layout->addWidget(new SettingItem(QStringLiteral("Contest"), contest_, column));
  layout->addWidget(new SettingItem(QStringLiteral("Station"), station_, column));
  layout->addWidget(new SettingItem(QStringLiteral("Options"), options_, column));
  layout->addWidget(new SettingItem(QStringLiteral("Diagnostics"), diagnostics_, column));
  layout->addStretch(1);
  setWidget(column);

  orderTabsAsLaidOut();
  applyLock(cubit_->state());
  locked_ = cubit_->listen([this](bool locked) { applyLock(locked); });
}

MainSettings::~MainSettings() = default;

void MainSettings::focusStationCallsign() {
  focusInput(&station_->callsignEdit());
}

void MainSettings::focusDuration() {
  focusInput(&options_->durationEdit());
}

void MainSettings::focusStationExchange(const QString& fieldId) {
  focusInput(station_->exchangeEdit(fieldId));
}

void MainSettings::followStoredSettings() {
  contestCubit_->followStoredContest();
  station_->followStoredCallsign();
  options_->followStoredSettings();
}

void MainSettings::applyLock(bool locked) {
  contest_->setLocked(locked);
  station_->setLocked(locked);
  options_->setLocked(locked);
  applyFocusLock();
}

void MainSettings::followRemadeInputs() {
  // Made after the rest, the new inputs would come last in the Tab order.
  orderTabsAsLaidOut();
  applyFocusLock();
}

void MainSettings::orderTabsAsLaidOut() {
  if (widget() == nullptr) return;
  QList<QWidget*> reachable;
  collectTabStops(*widget()->layout(), reachable);
  for (qsizetype index = 1; index < reachable.size(); ++index) {
    setTabOrder(reachable[index - 1], reachable[index]);
  }
}

void MainSettings::applyFocusLock() {
  // The station card makes its first inputs while the column is being built.
  if (widget() == nullptr) return;
  const bool locked = cubit_->state();
  QList<QWidget*> controls = widget()->findChildren<QWidget*>();
  controls.append(widget());
  for (QWidget* control : controls) {
    const QVariant kept = control->property(kUnlockedFocusPolicy);
    if (locked && !kept.isValid()) {
      control->setProperty(kUnlockedFocusPolicy, static_cast<int>(control->focusPolicy()));
      control->setFocusPolicy(Qt::NoFocus);
    } else if (!locked && kept.isValid()) {
      control->setFocusPolicy(static_cast<Qt::FocusPolicy>(kept.toInt()));
      control->setProperty(kUnlockedFocusPolicy, QVariant());
    }
  }
  QWidget* focused = QApplication::focusWidget();
  if (locked && focused != nullptr && isAncestorOf(focused)) focused->clearFocus();
}

void MainSettings::focusInput(QWidget* input) {
  if (input == nullptr || cubit_->state()) return;
  ensureWidgetVisible(input);
  input->setFocus(Qt::OtherFocusReason);
}
