#pragma once

#include "view.h"

// The program: the window "Voxtrail" with the view that `createView` makes,
// and the message loop until the window is closed. Returns the exit code: 0
// after the window was closed, 1 when it could not be created.
int runHost(const ViewFactory& createView);
