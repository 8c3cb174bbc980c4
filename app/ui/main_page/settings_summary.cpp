#include "ui/main_page/settings_summary.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "contest_run/session/contest_manager.h"
#include "contest_type/contest_registry.h"
#include "contest_type/station_exchange_config.h"
#include "contest_type/training_difficulty.h"
#include "contest_type/training_mode.h"
#include "ui/common/rounded_box.h"
#include "ui/theme/app_theme.h"

namespace {

QString orNotSet(const QString& value) {
  return value.isEmpty() ? QStringLiteral("not set") : value;
}

}  // namespace

SettingsSummary::SettingsSummary(AppSettings settings, ContestManager& manager,
                                 DxccManager& dxccManager, QWidget* parent)
    : QWidget(parent), settings_(settings), dxccManager_(dxccManager) {
  setObjectName(QStringLiteral("settingsSummary"));
  const Theme& theme = appTheme();
  auto* box = new RoundedBox(theme.colors.surfaceContainer, 4, this);
  auto* heading = new QLabel(QStringLiteral("Settings"), box);
  heading->setFont(theme.text.titleMedium);
  form_ = new QFormLayout;
  form_->setHorizontalSpacing(16);
  form_->setVerticalSpacing(8);
  auto* content = new QVBoxLayout(box);
  content->setContentsMargins(16, 12, 16, 12);
  content->setSpacing(12);
  content->addWidget(heading);
  content->addLayout(form_);
  content->addStretch(1);
  auto* source = new QLabel(
      QStringLiteral("Read from settings.json in Voxtrail's data folder; edit it while Voxtrail "
                     "is closed."),
      box);
  source->setObjectName(QStringLiteral("settingsSource"));
  source->setWordWrap(true);
  source->setFont(theme.text.bodySmall);
  QPalette sourcePalette = source->palette();
  sourcePalette.setColor(QPalette::WindowText, theme.colors.onSurfaceVariant);
  source->setPalette(sourcePalette);
  content->addWidget(source);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(box);

  refresh();
  running_ = manager.isContestRunningStream().subscribe([this](bool) { refresh(); });
}

void SettingsSummary::refresh() {
  while (form_->rowCount() > 0) form_->removeRow(0);
  const ContestDefinition& contest = ContestRegistry::byId(settings_.contestId().get());
  const QString station = settings_.stationCallsign().get();
  const auto addRow = [this](const QString& label, const QString& value) {
    auto* valueLabel = new QLabel(value);
    valueLabel->setFont(appTheme().text.bodyMedium);
    valueLabel->setWordWrap(true);
    auto* title = new QLabel(label);
    title->setFont(appTheme().text.bodyMedium);
    form_->addRow(title, valueLabel);
  };
  addRow(QStringLiteral("Contest"), contest.name());
  addRow(QStringLiteral("Station"), orNotSet(station));
  const StationExchangeConfig config = settings_.stationExchange(contest.id()).get();
  for (const StationExchangeField& field : contest.myExchangePlan(dxccManager_, station).fields) {
    addRow(
        field.label,
        orNotSet(resolveExchangeValue(field, config, station, dxccManager_).value_or(QString())));
  }
  addRow(QStringLiteral("Mode"), settings_.trainingMode().get().label());
  addRow(QStringLiteral("Difficulty"), settings_.difficulty().get().label());
  const int minutes = settings_.contestDuration().get();
  addRow(QStringLiteral("Duration"),
         minutes > 0 ? QStringLiteral("%1 min").arg(minutes) : orNotSet(QString()));
  const QString seeds = settings_.practiceSeedSummary();
  if (!seeds.isEmpty()) addRow(QStringLiteral("Seed"), seeds);
}

QStringList SettingsSummary::rows() const {
  QStringList rows;
  for (int row = 0; row < form_->rowCount(); ++row) {
    const auto* label = qobject_cast<QLabel*>(form_->itemAt(row, QFormLayout::LabelRole)->widget());
    const auto* value = qobject_cast<QLabel*>(form_->itemAt(row, QFormLayout::FieldRole)->widget());
    rows.append(label->text() + QStringLiteral(": ") + value->text());
  }
  return rows;
}
