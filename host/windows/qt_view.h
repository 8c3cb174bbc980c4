#pragma once

#include "view.h"

// The view of the Windows program: the Qt root widget of the logic module,
// started in it through the module's entry point. Nothing when the module or
// its entry point cannot be loaded or the logic does not start.
std::unique_ptr<View> createQtView(int width, int height, const Project& project);
