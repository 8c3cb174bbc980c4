#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

#include "run_data/operation_event.h"
#include "settings/app_settings.h"

class QPushButton;

// A function-key button: "F1 CQ" and the event it sends.
struct FunctionKeyLabel {
  QString label;
  OperationEvent event;
  friend bool operator==(const FunctionKeyLabel&, const FunctionKeyLabel&) = default;
};

// The stored bindings as buttons, in the order of the keys (F1 first).
QList<FunctionKeyLabel> functionKeyLabels(const AppSettings& settings);

// The function keys as buttons, in rows of four, and the information button
// at their right. Nothing of it ever takes the keyboard focus, so a click
// leaves the cursor where it was.
class FunctionKeysPad : public QWidget {
 public:
  FunctionKeysPad(const AppSettings& settings, std::function<void(OperationEvent)> onKey,
                  std::function<void()> onInformation, QWidget* parent = nullptr);

  // The key buttons, row by row.
  const QList<QList<QPushButton*>>& rows() const { return rows_; }
  QPushButton& informationButton() const { return *information_; }

 private:
  QList<QList<QPushButton*>> rows_;
  QPushButton* information_;
};
