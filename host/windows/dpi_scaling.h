#pragma once

// Positions and sizes in logical pixels, which are physical pixels at 96 DPI.
struct LogicalPoint {
  int x;
  int y;
};

struct LogicalSize {
  int width;
  int height;
};

struct PhysicalRect {
  int x;
  int y;
  int width;
  int height;

  bool operator==(const PhysicalRect&) const = default;
};

// `origin` and `size` in the physical pixels of a monitor at `dpi`, each
// product truncated.
PhysicalRect scaleToDpi(LogicalPoint origin, LogicalSize size, unsigned dpi);
