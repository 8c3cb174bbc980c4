#include "dpi_scaling.h"

PhysicalRect scaleToDpi(LogicalPoint origin, LogicalSize size, unsigned dpi) {
  const double scale = dpi / 96.0;
  return PhysicalRect{static_cast<int>(origin.x * scale), static_cast<int>(origin.y * scale),
                      static_cast<int>(size.width * scale), static_cast<int>(size.height * scale)};
}
