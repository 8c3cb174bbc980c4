#include "diagnostics_actions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <exception>

#include "common/error_text.h"
#include "logging/app_logger.h"
#include "logging/log_export.h"
#include "widgets/save_file_dialog.h"
#include "widgets/toast.h"

namespace {

bool isShown(const QPointer<QWidget>& view) {
  return view && view->isVisible();
}

}  // namespace

QCoro::Task<> copyDiagnosticSummary(QPointer<QWidget> view) {
  const QString summary = co_await diagnosticSummary();
  QGuiApplication::clipboard()->setText(summary);
  if (isShown(view)) {
    showToast(view, {ToastKind::success, QStringLiteral("Diagnostics copied"), QString(),
                     Milliseconds(2000)});
  }
}

QCoro::Task<> exportDiagnosticArchive(QPointer<QWidget> view, SaveFileDialog& dialog) {
  try {
    const std::optional<QString> file = co_await dialog.askSavePath(defaultArchiveName());
    if (!file) co_return;
    co_await exportLogArchive(*file);
    if (!isShown(view)) co_return;
    QGuiApplication::clipboard()->setText(*file);
    showToast(view, {ToastKind::success, QStringLiteral("Exported to ") + *file, QString(),
                     Milliseconds(4000)});
  } catch (...) {
    log().error(QStringLiteral("log export failed"), QStringLiteral("crash"),
                errorText(std::current_exception()));
    if (isShown(view)) {
      showToast(view, {ToastKind::warning, QStringLiteral("Log export failed"), QString(),
                       Milliseconds(4000)});
    }
  }
}
