#pragma once

#include <QRgb>

// A colour described the way the theme builds colours: hue and chroma from the
// Oklab perceptual space (hue in degrees, chroma in Oklab units, 0 for greys,
// about 0.32 at its highest for saturated sRGB blue), and tone, the CIE L*
// lightness from 0 (black) to 100 (white). Tone alone decides contrast: two
// colours whose tones differ by 40 or more have a contrast ratio of at least
// 3:1, by 50 or more at least 4.5:1.
struct HueChromaTone {
  double hue = 0;
  double chroma = 0;
  double tone = 0;
};

HueChromaTone hueChromaToneOf(QRgb rgb);

// The sRGB colour of this hue and tone with the requested chroma, or with the
// highest chroma sRGB can show at this hue and tone when it cannot show the
// requested one. Tone is always kept; hue is kept up to rounding.
QRgb rgbFromHueChromaTone(double hue, double chroma, double tone);
