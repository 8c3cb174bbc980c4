#pragma once

#include <functional>

#include "widgets/scrim_backdrop.h"

// The keyboard reference: the fixed editing and sending keys on a panel over
// a dimmed page. Only its Close button hides it.
class KeyTips : public ScrimBackdrop {
 public:
  explicit KeyTips(std::function<void()> onClose, QWidget* parent = nullptr);
};
