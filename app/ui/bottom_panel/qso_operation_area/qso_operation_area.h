#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "bottom_panel/qso_operation_area/qso_operation_area_cubit.h"
#include "settings/app_settings.h"

class ContestInputHandler;
class ContestManager;
class ContestTypeCubit;
class FunctionKeysPad;
class QsoInputArea;

// The three input fields above the function-key pad.
class QsoOperationArea : public QWidget {
 public:
  QsoOperationArea(const AppSettings& settings, ContestInputHandler& input, ContestManager& manager,
                   std::function<void()> showKeyTips, QWidget* parent = nullptr);
  ~QsoOperationArea() override;

  QsoInputArea& inputArea() const { return *inputArea_; }
  FunctionKeysPad& pad() const { return *pad_; }
  // What CALL and Exchange hold as far as the run is concerned.
  const TypedFields& typed() const { return cubit_->typed(); }

  // Builds the pad again from the stored key bindings, after they changed.
  void reloadFunctionKeys();

 private:
  FunctionKeysPad* makePad();

  AppSettings settings_;
  std::function<void()> showKeyTips_;
  std::unique_ptr<QsoOperationAreaCubit> cubit_;
  std::unique_ptr<ContestTypeCubit> contestType_;
  QsoInputArea* inputArea_;
  FunctionKeysPad* pad_;
};
