#pragma once

// The one symbol the logic module exports. The host calls it once, on the UI
// thread, after creating the application object and the top-level window.
// `argv` holds the program's arguments without the program name, in UTF-8.
// Returns 0 when the root view has been installed into `window`; anything else
// when the logic did not start, having told the user why itself.
class QWidget;

extern "C" {
using VoxtrailAppEntryPoint = int (*)(QWidget* window, int argc, const char* const* argv);
}

inline constexpr const char kVoxtrailAppEntryPointName[] = "voxtrail_app_main";
