#pragma once

// How the module exports its symbols.
#if defined(_WIN32)
#define VOXTRAIL_APP_EXPORT __declspec(dllexport)
#else
#define VOXTRAIL_APP_EXPORT __attribute__((visibility("default")))
#endif

// The symbols the logic module exports. The host calls the entry point once,
// on the UI thread, after creating the application object and the top-level window.
// `argv` holds the program's arguments without the program name, in UTF-8.
// Returns 0 when the root view has been installed into `window`; anything else
// when the logic did not start, having told the user why itself.
class QEvent;
class QObject;
class QWidget;

extern "C" {
using VoxtrailAppEntryPoint = int (*)(QWidget* window, int argc, const char* const* argv);
// Called by the host inside the handler that caught an exception escaping the
// delivery of `event` to `receiver`; the logic reports it as a crash and the
// program goes on.
using VoxtrailEscapedErrorHandler = void (*)(QObject* receiver, QEvent* event);
}

inline constexpr const char kVoxtrailAppEntryPointName[] = "voxtrail_app_main";
inline constexpr const char kVoxtrailEscapedErrorHandlerName[] = "voxtrail_app_escaped_error";
