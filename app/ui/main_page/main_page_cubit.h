#pragma once

#include "common/state_holder.h"

// Whether the keyboard reference is shown over the main page.
class MainPageCubit : public StateHolder<bool> {
 public:
  MainPageCubit() : StateHolder(false) {}
  void showKeyTips() { emit(true); }
  void hideKeyTips() { emit(false); }
};
