#pragma once

#include <memory>

#include "view.h"
#include "win32_window.h"

// The program's window: its only child is the view of the logic, which sees
// every message of the window first.
class HostWindow : public Win32Window {
 public:
  HostWindow(Project project, ViewFactory createView);
  ~HostWindow() override;

 protected:
  LRESULT handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept override;
  // Creates the view over the client area and embeds it; the window is shown
  // when the view has drawn its first frame.
  bool onCreated() override;
  void onDestroyed() override;

 private:
  Project project_;
  ViewFactory createView_;
  std::unique_ptr<View> view_;
};
