#pragma once

#include <QApplication>

#include "host_interface/app_entry_point.h"

// Hands an exception that escapes an event handler to the logic, which
// reports it, instead of letting it end the program.
class GuardedApplication : public QApplication {
 public:
  using QApplication::QApplication;

  VoxtrailEscapedErrorHandler onEscapedError = nullptr;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (...) {
      if (onEscapedError == nullptr) throw;
      onEscapedError(receiver, event);
      return false;
    }
  }
};
