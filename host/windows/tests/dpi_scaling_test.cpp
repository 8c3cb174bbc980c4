#include "dpi_scaling.h"

#include <gtest/gtest.h>

namespace {

struct ScalingCase {
  unsigned dpi;
  PhysicalRect expected;
};

TEST(DpiScaling, ScalesTheWindowRectangleFromNinetySixDpiTruncating) {
  const ScalingCase cases[] = {
      {96, {10, 10, 1280, 720}},
      {120, {12, 12, 1600, 900}},
      {144, {15, 15, 1920, 1080}},
      {192, {20, 20, 2560, 1440}},
      // 10.41…, 1333.33… and 750 at 100 DPI: the fractions are dropped.
      {100, {10, 10, 1333, 750}},
      {72, {7, 7, 960, 540}},
  };
  for (const ScalingCase& testCase : cases) {
    EXPECT_EQ(scaleToDpi(LogicalPoint{10, 10}, LogicalSize{1280, 720}, testCase.dpi),
              testCase.expected)
        << testCase.dpi << " DPI";
  }
}

}  // namespace
