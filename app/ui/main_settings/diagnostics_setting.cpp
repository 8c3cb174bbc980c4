#include "main_settings/diagnostics_setting.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "async/fire_and_forget.h"
#include "diagnostics_actions.h"
#include "main_settings/settings_widgets.h"
#include "widgets/button_styles.h"

DiagnosticsSetting::DiagnosticsSetting(AppSettings settings, SaveFileDialog& saveDialog,
                                       QWidget* parent)
    : QWidget(parent) {
  auto* verbose =
      new SettingSwitch(QStringLiteral("Verbose logging"),
                        QStringLiteral("Record debug details for troubleshooting"), this);
  verbose->setObjectName(QStringLiteral("verboseLogging"));
  verbose->setChecked(settings.verboseLogging().get());
  connect(verbose, &QCheckBox::toggled, this,
          [settings](bool on) { settings.verboseLogging().set(on); });

  QPushButton* copy = outlinedButton(QStringLiteral("Copy diagnostics"), this);
  copy->setObjectName(QStringLiteral("copyDiagnostics"));
  QPushButton* exportLogs = outlinedButton(QStringLiteral("Export logs"), this);
  exportLogs->setObjectName(QStringLiteral("exportLogs"));
  connect(copy, &QPushButton::clicked, this,
          [this] { fireAndForget(copyDiagnosticSummary(QPointer<QWidget>(this))); });
  connect(exportLogs, &QPushButton::clicked, this, [this, &saveDialog] {
    fireAndForget(exportDiagnosticArchive(QPointer<QWidget>(this), saveDialog));
  });

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(12);
  buttons->addWidget(copy, 1);
  buttons->addWidget(exportLogs, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  layout->addWidget(verbose);
  layout->addLayout(buttons);
}
