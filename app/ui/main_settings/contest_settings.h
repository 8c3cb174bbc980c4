#pragma once

#include <QWidget>

#include "common/subscription.h"

class ContestSettingCubit;
class CaptionedComboBox;
class OutlinedTextField;

// The contest's drop-down and what its exchange is.
class ContestSettings : public QWidget {
 public:
  ContestSettings(ContestSettingCubit& cubit, QWidget* parent = nullptr);

  void setLocked(bool locked);

 private:
  void display(const ContestSettingCubit& cubit);

  CaptionedComboBox* name_;
  OutlinedTextField* exchange_;
  Subscription contest_;
};
