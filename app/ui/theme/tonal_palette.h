#pragma once

#include <QColor>

// Every tone of one hue at one chroma: the colours a scheme picks its roles
// from, so that roles from the same palette differ only in lightness.
class TonalPalette {
 public:
  TonalPalette(double hue, double chroma) : hue_(hue), chroma_(chroma) {}

  double hue() const { return hue_; }
  double chroma() const { return chroma_; }
  // Tone 0 is black, 100 white; the chroma is reduced where sRGB cannot show it.
  QColor tone(double tone) const;

 private:
  double hue_;
  double chroma_;
};
