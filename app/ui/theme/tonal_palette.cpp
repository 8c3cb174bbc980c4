#include "theme/tonal_palette.h"

#include "theme/hue_chroma_tone.h"

QColor TonalPalette::tone(double tone) const {
  return QColor::fromRgb(rgbFromHueChromaTone(hue_, chroma_, tone));
}
