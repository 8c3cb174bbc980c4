#pragma once

#include <QMap>
#include <functional>

#include "common/subscription.h"
#include "contest_run/session/contest_input_handler.h"
#include "widgets/rounded_box.h"

class ContestTypeCubit;
class FilteredLineEdit;
class QsoOperationAreaCubit;
class QLabel;

// The Call, RST and Exchange fields side by side. Call and Exchange pass what
// is typed to the input state; the input state's commands fill RST, clear the
// fields and move the focus between Call and Exchange, and a refused call
// is explained under the Call field.
class QsoInputArea : public RoundedBox {
 public:
  static constexpr int kMaxCallsignLength = 15;
  // The height of the note under Call, within the area's bottom margin.
  static constexpr int kNoteHeight = 12;

  QsoInputArea(QsoOperationAreaCubit& cubit, ContestTypeCubit& contestType,
               QWidget* parent = nullptr);
  ~QsoInputArea() override;

  FilteredLineEdit& callField() const { return *call_; }
  FilteredLineEdit& rstField() const { return *rst_; }
  FilteredLineEdit& exchangeField() const { return *exchange_; }

 private:
  void setExchangePattern(const std::optional<QString>& pattern);
  void fillRst();
  void clearInput();
  void switchCallsignAndExchange();
  // The Call field says why Enter did not log what it holds.
  void showCallRefusal();
  void placeCallNote();
  void resizeEvent(QResizeEvent* event) override;

  QsoOperationAreaCubit& cubit_;
  ContestTypeCubit& contestType_;
  FilteredLineEdit* call_;
  FilteredLineEdit* rst_;
  FilteredLineEdit* exchange_;
  // Why the call was refused, under the Call field until it is edited.
  QLabel* callNote_;
  QWidget* callField_;
  const QMap<InputControl, std::function<void()>> inputControlMap_;
  Subscription exchangePattern_;
};
