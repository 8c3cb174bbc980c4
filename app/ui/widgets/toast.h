#pragma once

#include <QString>
#include <QWidget>

#include "common/scheduler.h"

enum class ToastKind { success, warning, error };

struct ToastMessage {
  ToastKind kind = ToastKind::success;
  QString title;
  QString description;
  Milliseconds displayTime{2000};
  // Stays, whatever its display time, until the operator dismisses it.
  bool untilDismissed = false;
};

// Toasts and snack bars of `area`'s window show over `area` from now on (its
// top-right corner, its bottom), so that they cover no control elsewhere;
// over the whole window while none is set or once it is gone.
void setMessageArea(QWidget* area);

// Shows `message` in the top-right corner of `anchor`'s window (or of its
// message area), below any
// toast still showing, and removes it after its display time, or when its
// "Dismiss" button is pressed. Returns the toast, which deletes itself.
QWidget* showToast(QWidget* anchor, const ToastMessage& message,
                   Scheduler& scheduler = Scheduler::real());

// A one-line message at the bottom of `anchor`'s window (or of its message
// area) that goes away by
// itself; it replaces a snack bar still showing.
QWidget* showSnackBar(QWidget* anchor, const QString& text, Milliseconds displayTime,
                      Scheduler& scheduler = Scheduler::real());
