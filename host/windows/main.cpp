// The voxtrail program on Windows: the host window with the logic's Qt view.
#include <windows.h>

#include "host_main.h"
#include "qt_view.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return runHost(createQtView);
}
