#pragma once

#include <windows.h>

#include <string>

#include "dpi_scaling.h"

// The window class of the program's top-level windows.
inline constexpr wchar_t kHostWindowClassName[] = L"VoxtrailHostWindow";

// A plain top-level window. It owns its window class, registered when the
// first window is created and unregistered when the last object is gone, its
// DPI handling and its message dispatch.
class Win32Window {
 public:
  Win32Window();
  virtual ~Win32Window();

  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates the native window, not yet visible, with the origin and size in
  // logical pixels scaled to the DPI of the monitor nearest the origin. False
  // when the window or what `onCreated` adds could not be created.
  bool create(const std::wstring& title, LogicalPoint origin, LogicalSize size);
  void destroy();

  // Destroying the window then ends the thread's message loop.
  void setQuitOnClose(bool quitOnClose);

  HWND handle() const;
  RECT clientArea() const;

 protected:
  virtual LRESULT handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
  // Called once the native window exists.
  virtual bool onCreated();
  // Called when the native window is destroyed.
  virtual void onDestroyed();

  // Makes `content` the window's only child, over the whole client area and
  // with the keyboard focus.
  void setChildContent(HWND content);

 private:
  static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wparam,
                                          LPARAM lparam) noexcept;
  void moveChildContentOverClientArea() const;

  HWND window_ = nullptr;
  HWND childContent_ = nullptr;
  bool quitOnClose_ = false;
};
