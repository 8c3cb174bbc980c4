#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "settings/app_settings.h"

class ContestInputHandler;
class ContestManager;
class ContestTypeCubit;
class FunctionKeysPad;
class QsoInputArea;
class QsoOperationAreaCubit;

// The three input fields above the function-key pad.
class QsoOperationArea : public QWidget {
 public:
  QsoOperationArea(const AppSettings& settings, ContestInputHandler& input, ContestManager& manager,
                   std::function<void()> showKeyTips, QWidget* parent = nullptr);
  ~QsoOperationArea() override;

  QsoInputArea& inputArea() const { return *inputArea_; }
  FunctionKeysPad& pad() const { return *pad_; }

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
