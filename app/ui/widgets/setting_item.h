#pragma once

#include "widgets/rounded_box.h"

// A titled card of the settings column: its title above its content, on the
// theme's highest surface-container colour.
class SettingItem : public RoundedBox {
 public:
  SettingItem(const QString& title, QWidget* content, QWidget* parent = nullptr);
};
