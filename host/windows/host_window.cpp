#include "host_window.h"

#include <utility>

HostWindow::HostWindow(Project project, ViewFactory createView)
    : project_(std::move(project)), createView_(std::move(createView)) {}

// The view goes first; the base then destroys the emptied window.
HostWindow::~HostWindow() {
  view_.reset();
}

bool HostWindow::onCreated() {
  if (!Win32Window::onCreated()) return false;
  const RECT area = clientArea();
  view_ = createView_(area.right - area.left, area.bottom - area.top, project_);
  if (view_ == nullptr || view_->nativeWindow() == nullptr) return false;
  setChildContent(view_->nativeWindow());
  view_->setNextFrameCallback([window = handle()] { ShowWindow(window, SW_SHOWNORMAL); });
  view_->forceRedraw();
  return true;
}

void HostWindow::onDestroyed() {
  view_.reset();
}

LRESULT HostWindow::handleMessage(HWND window, UINT message, WPARAM wparam,
                                  LPARAM lparam) noexcept {
  if (view_ != nullptr) {
    if (const auto result = view_->handleTopLevelMessage(window, message, wparam, lparam)) {
      return *result;
    }
    if (message == WM_FONTCHANGE) view_->reloadSystemFonts();
  }
  return Win32Window::handleMessage(window, message, wparam, lparam);
}
