#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QWidget>

class SaveFileDialog;

// "Copy diagnostics": the diagnostic summary to the clipboard, confirmed by a
// toast while `view` is shown. A failure reaches the caller.
QCoro::Task<> copyDiagnosticSummary(QPointer<QWidget> view);

// "Export logs": the log archive where the operator chooses, its path to the
// clipboard and a toast while `view` is shown. Cancelling does nothing; a
// failure is logged and shown as a warning toast.
QCoro::Task<> exportDiagnosticArchive(QPointer<QWidget> view, SaveFileDialog& dialog);
