/*
 * Holds the program's single start-up trace, created on first use.
 */
#include "logging/boot_trace.h"

BootTrace& boot() {
  static BootTrace trace;
  return trace;
}
