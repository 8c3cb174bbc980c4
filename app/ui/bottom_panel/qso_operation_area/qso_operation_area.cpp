/*
 * Creates two state holders, then the input area and the pad that work with them. The initialisers
 * rely on the member order: settings_, showKeyTips_ and both holders must be declared before the
 * widgets built from them.
 */
#include "bottom_panel/qso_operation_area/qso_operation_area.h"

#include <QVBoxLayout>

#include "bottom_panel/qso_operation_area/contest_type_cubit.h"
#include "bottom_panel/qso_operation_area/function_keys_pad.h"
#include "bottom_panel/qso_operation_area/qso_input_area.h"
#include "bottom_panel/qso_operation_area/qso_operation_area_cubit.h"

QsoOperationArea::QsoOperationArea(const AppSettings& settings, ContestInputHandler& input,
                                   ContestManager& manager, std::function<void()> showKeyTips,
                                   QWidget* parent)
    : QWidget(parent),
      settings_(settings),
      showKeyTips_(std::move(showKeyTips)),
      cubit_(std::make_unique<QsoOperationAreaCubit>(input, manager)),
      contestType_(std::make_unique<ContestTypeCubit>(manager)),
      inputArea_(new QsoInputArea(*cubit_, *contestType_, this)),
      pad_(makePad()) {
  setObjectName(QStringLiteral("qsoOperationArea"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(15);
  layout->addWidget(inputArea_);
  layout->addWidget(pad_, 1);
}

FunctionKeysPad* QsoOperationArea::makePad() {
  return new FunctionKeysPad(
      settings_, [this](OperationEvent event) { cubit_->handleOperationEvent(event); },
      showKeyTips_, this);
}

void QsoOperationArea::reloadFunctionKeys() {
  FunctionKeysPad* next = makePad();
  // replaceWidget() hands back the old pad's layout item, which the caller must delete; the old
  // pad itself survives that and is deleted separately.
  delete layout()->replaceWidget(pad_, next);
  delete pad_;
  pad_ = next;
  // Qt leaves a child added to an already visible parent hidden until it is shown.
  pad_->setVisible(isVisible());
}

// The input area goes first: it ends the holders' subscriptions as it goes.
QsoOperationArea::~QsoOperationArea() {
  // Left to QWidget, the input area would be deleted after the holders its destructor calls.
  delete inputArea_;
}
