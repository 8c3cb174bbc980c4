#include "console.h"

#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>

namespace {

// Points `stream` at the console; when that fails, descriptor `descriptor`
// becomes a copy of standard output's.
void reopenOnConsole(FILE* stream, int descriptor) {
  FILE* reopened = nullptr;
  if (freopen_s(&reopened, "CONOUT$", "w", stream) != 0) {
    _dup2(_fileno(stdout), descriptor);
  }
}

void openOwnConsole() {
  if (!AllocConsole()) return;
  reopenOnConsole(stdout, 1);
  reopenOnConsole(stderr, 2);
  // The C++ streams follow the reopened C streams.
  std::ios::sync_with_stdio(true);
  std::cout.clear();
  std::cerr.clear();
}

}  // namespace

void attachToConsole() {
  if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent()) {
    openOwnConsole();
  }
}
