#pragma once

// Crashes the program on purpose when VOXTRAIL_TEST_CRASH asks, for the tests
// of what a crash leaves behind: "segv" (a segmentation fault), "abort",
// "terminate" (an exception nobody catches), or "exception" (an exception
// thrown from an event handler, which the crash page reports while the
// program goes on). Anything else does nothing.
void crashIfTestAsks();
