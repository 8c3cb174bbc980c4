#include "theme/color_scheme.h"

#include <array>
#include <cmath>

#include "theme/hue_chroma_tone.h"
#include "theme/tonal_palette.h"

namespace {

// The fixed hues (Oklab degrees) and chromas of the palettes that do not
// follow the seed. Error is a red whatever the seed; success and warning are a
// green and an amber.
constexpr double kErrorHue = 27.0;
constexpr double kErrorChroma = 0.20;
constexpr double kSuccessHue = 145.0;
constexpr double kWarningHue = 70.0;
constexpr double kAccentChroma = 0.15;
constexpr double kTertiaryHueShift = 60.0;

struct Palettes {
  TonalPalette primary;
  TonalPalette secondary;
  TonalPalette tertiary;
  TonalPalette neutral;
  TonalPalette neutralVariant;
  TonalPalette error;
  TonalPalette success;
  TonalPalette warning;
};

Palettes palettesFromSeed(QRgb seed) {
  const HueChromaTone source = hueChromaToneOf(seed);
  const double hue = source.hue;
  const double chroma = source.chroma;
  return {
      TonalPalette(hue, chroma),
      TonalPalette(hue, chroma / 6.0),
      TonalPalette(std::fmod(hue + kTertiaryHueShift, 360.0), chroma / 3.0),
      TonalPalette(hue, chroma / 24.0),
      TonalPalette(hue, chroma / 12.0),
      TonalPalette(kErrorHue, kErrorChroma),
      TonalPalette(kSuccessHue, kAccentChroma),
      TonalPalette(kWarningHue, kAccentChroma),
  };
}

struct RoleTone {
  QColor ColorScheme::*role;
  TonalPalette Palettes::*palette;
  double light;
  double dark;
};

using S = ColorScheme;
using P = Palettes;

constexpr std::array kRoleTones{
    RoleTone{&S::primary, &P::primary, 40, 80},
    RoleTone{&S::onPrimary, &P::primary, 100, 20},
    RoleTone{&S::primaryContainer, &P::primary, 90, 30},
    RoleTone{&S::onPrimaryContainer, &P::primary, 10, 90},
    RoleTone{&S::inversePrimary, &P::primary, 80, 40},
    RoleTone{&S::secondary, &P::secondary, 40, 80},
    RoleTone{&S::onSecondary, &P::secondary, 100, 20},
    RoleTone{&S::secondaryContainer, &P::secondary, 90, 30},
    RoleTone{&S::onSecondaryContainer, &P::secondary, 10, 90},
    RoleTone{&S::tertiary, &P::tertiary, 40, 80},
    RoleTone{&S::onTertiary, &P::tertiary, 100, 20},
    RoleTone{&S::tertiaryContainer, &P::tertiary, 90, 30},
    RoleTone{&S::onTertiaryContainer, &P::tertiary, 10, 90},
    RoleTone{&S::error, &P::error, 40, 80},
    RoleTone{&S::onError, &P::error, 100, 20},
    RoleTone{&S::errorContainer, &P::error, 90, 30},
    RoleTone{&S::onErrorContainer, &P::error, 10, 90},
    RoleTone{&S::surface, &P::neutral, 98, 6},
    RoleTone{&S::onSurface, &P::neutral, 10, 90},
    RoleTone{&S::onSurfaceVariant, &P::neutralVariant, 30, 80},
    RoleTone{&S::surfaceContainerLowest, &P::neutral, 100, 4},
    RoleTone{&S::surfaceContainerLow, &P::neutral, 96, 10},
    RoleTone{&S::surfaceContainer, &P::neutral, 94, 12},
    RoleTone{&S::surfaceContainerHigh, &P::neutral, 92, 17},
    RoleTone{&S::surfaceContainerHighest, &P::neutral, 90, 22},
    RoleTone{&S::inverseSurface, &P::neutral, 20, 90},
    RoleTone{&S::onInverseSurface, &P::neutral, 95, 20},
    RoleTone{&S::outline, &P::neutralVariant, 50, 60},
    RoleTone{&S::outlineVariant, &P::neutralVariant, 80, 30},
    RoleTone{&S::shadow, &P::neutral, 0, 0},
    RoleTone{&S::scrim, &P::neutral, 0, 0},
    RoleTone{&S::success, &P::success, 40, 80},
    RoleTone{&S::warning, &P::warning, 40, 80},
};

}  // namespace

ColorScheme colorSchemeFromSeed(QRgb seed, Brightness brightness) {
  const Palettes palettes = palettesFromSeed(seed);
  ColorScheme scheme;
  scheme.brightness = brightness;
  for (const RoleTone& entry : kRoleTones) {
    const double tone = brightness == Brightness::light ? entry.light : entry.dark;
    scheme.*entry.role = (palettes.*entry.palette).tone(tone);
  }
  return scheme;
}
