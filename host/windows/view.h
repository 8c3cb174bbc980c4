#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the view starts the logic with.
struct Project {
  // The logic module, relative to the executable's folder.
  std::wstring logicLibrary;
  // The program's arguments without the program name, in UTF-8.
  std::vector<std::string> arguments;
};

// The logic module beside the program, in `dataFolder`, with the arguments.
Project projectFrom(const std::wstring& dataFolder, std::vector<std::string> arguments);

// The content of the host window: the logic's user interface in a native
// window, which the host makes the only child of its top-level window.
class View {
 public:
  virtual ~View() = default;

  virtual HWND nativeWindow() const = 0;
  // Every message of the top-level window is offered here before the host
  // handles it; a result means the view consumed the message.
  virtual std::optional<LRESULT> handleTopLevelMessage(HWND window, UINT message, WPARAM wparam,
                                                       LPARAM lparam) = 0;
  // `callback` runs once, when the view has drawn its next frame.
  virtual void setNextFrameCallback(std::function<void()> callback) = 0;
  virtual void forceRedraw() = 0;
  virtual void reloadSystemFonts() = 0;
};

// Creates the view at a size in physical pixels, or nothing when the logic or
// its view could not be started.
using ViewFactory =
    std::function<std::unique_ptr<View>(int width, int height, const Project& project)>;
