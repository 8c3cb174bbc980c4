#include "crash/crash_report_page.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "async/fire_and_forget.h"
#include "diagnostics_actions.h"
#include "theme/app_theme.h"
#include "theme/type_scale.h"
#include "widgets/button_styles.h"
#include "widgets/rounded_box.h"

namespace {

constexpr int kMaxContentWidth = 640;
constexpr int kIconSize = 56;
constexpr int kErrorBoxRadius = 12;

QPushButton* pageButton(const QString& text, const QString& name, QWidget* parent) {
  QPushButton* button = outlinedButton(text, parent);
  button->setObjectName(name);
  return button;
}

}  // namespace

CrashReportPage::CrashReportPage(const CrashReport& report, bool canSendReport,
                                 std::function<void()> onSend, std::function<void()> onClose,
                                 SaveFileDialog& saveDialog, QWidget* parent)
    : QWidget(parent) {
  const Theme& theme = appTheme();
  setObjectName(QStringLiteral("crashReportPage"));
  setAccessibleName(QStringLiteral("Unexpected error"));
  setAutoFillBackground(true);
  QPalette background = palette();
  background.setColor(QPalette::Window, theme.colors.surface);
  setPalette(background);

  auto* content = new QWidget;
  content->setMaximumWidth(kMaxContentWidth);
  auto* icon = new QLabel(content);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(kIconSize));
  icon->setAlignment(Qt::AlignCenter);
  auto* title = new QLabel(QStringLiteral("Voxtrail hit an unexpected error"), content);
  title->setObjectName(QStringLiteral("crashTitle"));
  title->setFont(theme.text.headlineSmall);
  title->setAlignment(Qt::AlignCenter);
  title->setWordWrap(true);
  auto* explanation = new QLabel(
      QStringLiteral("The current run may have been interrupted. Export the logs or copy the "
                     "diagnostic summary so the problem can be investigated."),
      content);
  explanation->setFont(theme.text.bodyMedium);
  explanation->setAlignment(Qt::AlignCenter);
  explanation->setWordWrap(true);

  auto* errorBox = new RoundedBox(theme.colors.surfaceContainerHigh, kErrorBoxRadius, content);
  auto* errorText = new QLabel(report.errorText, errorBox);
  errorText->setObjectName(QStringLiteral("crashError"));
  errorText->setFont(monospaceFont(13));
  errorText->setWordWrap(true);
  errorText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  auto* errorLayout = new QVBoxLayout(errorBox);
  errorLayout->setContentsMargins(16, 12, 16, 12);
  errorLayout->addWidget(errorText);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  if (canSendReport) {
    QPushButton* send =
        pageButton(QStringLiteral("Send report"), QStringLiteral("crashSend"), content);
    connect(send, &QPushButton::clicked, this, [this, onSend = std::move(onSend)] {
      if (onSend) onSend();
      closePage();
    });
    buttons->addWidget(send);
  }
  QPushButton* exportLogs =
      pageButton(QStringLiteral("Export logs"), QStringLiteral("exportLogs"), content);
  connect(exportLogs, &QPushButton::clicked, this,
          [this, &saveDialog] { fireAndForget(exportDiagnosticArchive(this, saveDialog)); });
  QPushButton* copy =
      pageButton(QStringLiteral("Copy diagnostics"), QStringLiteral("copyDiagnostics"), content);
  connect(copy, &QPushButton::clicked, this,
          [this] { fireAndForget(copyDiagnosticSummary(this)); });
  QPushButton* close = pageButton(QStringLiteral("Close"), QStringLiteral("crashClose"), content);
  connect(close, &QPushButton::clicked, this, [this, onClose = std::move(onClose)] {
    if (onClose) onClose();
    closePage();
  });
  buttons->addWidget(exportLogs);
  buttons->addWidget(copy);
  buttons->addWidget(close);
  buttons->addStretch(1);

  auto* column = new QVBoxLayout(content);
  column->setSpacing(16);
  column->addWidget(icon);
  column->addWidget(title);
  column->addWidget(explanation);
  column->addWidget(errorBox);
  column->addLayout(buttons);

  // The content centred at its width on a page that scrolls when it is taller.
  auto* page = new QWidget;
  auto* centred = new QHBoxLayout(page);
  centred->setContentsMargins(24, 48, 24, 48);
  // The content takes its whole width when there is room for it.
  centred->addStretch(1);
  centred->addWidget(content, kMaxContentWidth, Qt::AlignVCenter);
  centred->addStretch(1);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(page);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);

  close_ = close;
  if (parent) parent->installEventFilter(this);
}

void CrashReportPage::cover() {
  focusBefore_ = QApplication::focusWidget();
  if (parentWidget()) setGeometry(parentWidget()->rect());
  show();
  raise();
  close_->setFocus(Qt::OtherFocusReason);
}

bool CrashReportPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
  }
  return QWidget::eventFilter(watched, event);
}

void CrashReportPage::closePage() {
  hide();
  if (focusBefore_) focusBefore_->setFocus(Qt::OtherFocusReason);
  if (onClosed_) onClosed_();
  deleteLater();
}
