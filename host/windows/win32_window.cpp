#include "win32_window.h"

#include <shellscalingapi.h>

#include "resources/resource_ids.h"
#include "system_theme.h"

namespace {

// Process-wide: the window class is shared by every window of the program.
bool windowClassRegistered = false;
int liveWindowObjects = 0;

HINSTANCE programInstance() {
  return GetModuleHandleW(nullptr);
}

void registerWindowClass(WNDPROC procedure) {
  if (windowClassRegistered) return;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = programInstance();
  windowClass.hIcon = LoadIconW(programInstance(), MAKEINTRESOURCEW(VOXTRAIL_ICON_ID));
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = nullptr;  // the child content paints everything
  windowClass.lpszMenuName = nullptr;
  windowClass.lpszClassName = kHostWindowClassName;
  RegisterClassExW(&windowClass);
  windowClassRegistered = true;
}

void unregisterWindowClass() {
  if (!windowClassRegistered) return;
  UnregisterClassW(kHostWindowClassName, programInstance());
  windowClassRegistered = false;
}

unsigned dpiOfMonitorNearest(LogicalPoint point) {
  const HMONITOR monitor = MonitorFromPoint(POINT{point.x, point.y}, MONITOR_DEFAULTTONEAREST);
  UINT dpiX = USER_DEFAULT_SCREEN_DPI;
  UINT dpiY = USER_DEFAULT_SCREEN_DPI;
  if (FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY))) {
    return USER_DEFAULT_SCREEN_DPI;
  }
  return dpiX;
}

// Scales the title bar and borders with the monitor's DPI on the systems that
// offer it; looked up at run time, since older ones do not.
void enableNonClientDpiScaling(HWND window) {
  HMODULE user32 = LoadLibraryW(L"User32.dll");
  if (user32 == nullptr) return;
  using EnableFunction = BOOL(WINAPI*)(HWND);
  // Through a generic function pointer, which the compiler accepts as a
  // conversion between unrelated function types.
  const auto enable = reinterpret_cast<EnableFunction>(
      reinterpret_cast<void (*)()>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
  if (enable != nullptr) enable(window);
  FreeLibrary(user32);
}

constexpr DWORD kWindowStyle = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;

}  // namespace

Win32Window::Win32Window() {
  ++liveWindowObjects;
}

// A window class cannot be unregistered while a window of it exists, so the
// last object unregisters it once its own window is gone.
Win32Window::~Win32Window() {
  --liveWindowObjects;
  destroy();
  if (liveWindowObjects == 0) unregisterWindowClass();
}

bool Win32Window::create(const std::wstring& title, LogicalPoint origin, LogicalSize size) {
  destroy();
  registerWindowClass(windowProcedure);
  const PhysicalRect rect = scaleToDpi(origin, size, dpiOfMonitorNearest(origin));
  const HWND created =
      CreateWindowExW(0, kHostWindowClassName, title.c_str(), kWindowStyle, rect.x, rect.y,
                      rect.width, rect.height, nullptr, nullptr, programInstance(), this);
  if (created == nullptr) {
    window_ = nullptr;
    return false;
  }
  applySystemTheme(window_);
  return onCreated();
}

void Win32Window::destroy() {
  if (window_ != nullptr) DestroyWindow(window_);
  window_ = nullptr;
}

void Win32Window::setQuitOnClose(bool quitOnClose) {
  quitOnClose_ = quitOnClose;
}

HWND Win32Window::handle() const {
  return window_;
}

RECT Win32Window::clientArea() const {
  RECT area{};
  GetClientRect(window_, &area);
  return area;
}

bool Win32Window::onCreated() {
  return true;
}

void Win32Window::onDestroyed() {}

void Win32Window::setChildContent(HWND content) {
  childContent_ = content;
  SetParent(content, window_);
  moveChildContentOverClientArea();
  SetFocus(content);
}

void Win32Window::moveChildContentOverClientArea() const {
  if (childContent_ == nullptr) return;
  const RECT area = clientArea();
  MoveWindow(childContent_, area.left, area.top, area.right - area.left, area.bottom - area.top,
             TRUE);
}

LRESULT CALLBACK Win32Window::windowProcedure(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam) noexcept {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    auto* object = static_cast<Win32Window*>(creation->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
    enableNonClientDpiScaling(window);
    object->window_ = window;
    return DefWindowProcW(window, message, wparam, lparam);
  }
  if (auto* object = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
    return object->handleMessage(window, message, wparam, lparam);
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::handleMessage(HWND window, UINT message, WPARAM wparam,
                                   LPARAM lparam) noexcept {
  switch (message) {
    case WM_DESTROY:
      window_ = nullptr;
      childContent_ = nullptr;
      onDestroyed();
      if (quitOnClose_) PostQuitMessage(0);
      return 0;
    case WM_SIZE:
      moveChildContentOverClientArea();
      return 0;
    case WM_ACTIVATE:
      if (childContent_ != nullptr) SetFocus(childContent_);
      return 0;
    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DWMCOLORIZATIONCOLORCHANGED:
      applySystemTheme(window);
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}
