#include "main_app/startup_failure.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "async/fire_and_forget.h"
#include "diagnostics_actions.h"
#include "theme/app_theme.h"

StartupFailure::StartupFailure(const QString& message, SaveFileDialog& saveDialog, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("startupFailure"));
  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
  icon->setAlignment(Qt::AlignCenter);

  auto* heading = new QLabel(QStringLiteral("Voxtrail failed to start"), this);
  heading->setObjectName(QStringLiteral("failureHeading"));
  heading->setFont(appTheme().text.headlineSmall);
  heading->setAlignment(Qt::AlignCenter);

  auto* details = new QLabel(message, this);
  details->setObjectName(QStringLiteral("failureMessage"));
  details->setTextInteractionFlags(Qt::TextSelectableByMouse);
  details->setAlignment(Qt::AlignCenter);
  details->setWordWrap(true);
  details->setFont(appTheme().text.bodySmall);

  auto* copy = new QPushButton(QStringLiteral("Copy diagnostics"), this);
  copy->setObjectName(QStringLiteral("copyDiagnostics"));
  auto* exportLogs = new QPushButton(QStringLiteral("Export logs"), this);
  exportLogs->setObjectName(QStringLiteral("exportLogs"));
  connect(copy, &QPushButton::clicked, this,
          [this] { fireAndForget(copyDiagnosticSummary(this)); });
  connect(exportLogs, &QPushButton::clicked, this,
          [this, &saveDialog] { fireAndForget(exportDiagnosticArchive(this, saveDialog)); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(copy);
  buttons->addWidget(exportLogs);
  buttons->addStretch();

  auto* column = new QVBoxLayout(this);
  column->addStretch();
  column->addWidget(icon);
  column->addWidget(heading);
  column->addWidget(details);
  column->addSpacing(16);
  column->addLayout(buttons);
  column->addStretch();
  column->setContentsMargins(48, 48, 48, 48);
}
