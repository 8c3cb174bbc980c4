#include "ui/bottom_panel/qso_operation_area/qso_operation_area.h"

#include <QVBoxLayout>

#include "ui/bottom_panel/qso_operation_area/contest_type_cubit.h"
#include "ui/bottom_panel/qso_operation_area/function_keys_pad.h"
#include "ui/bottom_panel/qso_operation_area/qso_input_area.h"
#include "ui/bottom_panel/qso_operation_area/qso_operation_area_cubit.h"

QsoOperationArea::QsoOperationArea(const AppSettings& settings, ContestInputHandler& input,
                                   ContestManager& manager, std::function<void()> showKeyTips,
                                   QWidget* parent)
    : QWidget(parent),
      cubit_(std::make_unique<QsoOperationAreaCubit>(input, manager)),
      contestType_(std::make_unique<ContestTypeCubit>(manager)),
      inputArea_(new QsoInputArea(*cubit_, *contestType_, this)),
      pad_(new FunctionKeysPad(
          settings, [this](OperationEvent event) { cubit_->handleOperationEvent(event); },
          std::move(showKeyTips), this)) {
  setObjectName(QStringLiteral("qsoOperationArea"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(15);
  layout->addWidget(inputArea_);
  layout->addWidget(pad_, 1);
}

// The input area goes first: it ends the holders' subscriptions as it goes.
QsoOperationArea::~QsoOperationArea() {
  delete inputArea_;
}
