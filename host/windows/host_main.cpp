#include "host_main.h"

#include <objbase.h>

#include <memory>

#include "command_line.h"
#include "console.h"
#include "host_window.h"

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;

}  // namespace

int runHost(const ViewFactory& createView) {
  attachToConsole();
  const bool comInitialised = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  auto window = std::make_unique<HostWindow>(
      projectFrom(L"data", argumentsAfterProgramName(GetCommandLineW())), createView);
  if (!window->create(L"Voxtrail", LogicalPoint{10, 10}, LogicalSize{1280, 720})) {
    window.reset();
    if (comInitialised) CoUninitialize();
    return kExitFailure;
  }
  window->setQuitOnClose(true);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (comInitialised) CoUninitialize();
  window.reset();
  return kExitSuccess;
}
