/*
 * Checks the colour schemes derived from the theme's seed colour, in light and dark. The scheme's
 * colours are converted back to hue, chroma and tone and compared with the seed, with fixed values
 * or with each other, so the tests state relations between roles and not exact RGB values.
 * Readability is measured separately, through a contrast ratio computed here from the colour
 * channels. The helpers keep no state, and each test builds the schemes it needs.
 */
#include "theme/color_scheme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "theme/app_theme.h"
#include "theme/hue_chroma_tone.h"

namespace {

// Tone runs from 0 for black to 100 for white.
double toneOf(const QColor& color) {
  return hueChromaToneOf(color.rgb()).tone;
}

// Hues lie on a circle, so the shorter way round counts: 350 and 10 differ by 340, and 360 - 340
// gives 20. The fmod lets a caller pass a hue beyond 360, such as a seed hue with 60 added.
double hueDistance(double a, double b) {
  const double difference = std::fmod(std::abs(a - b), 360.0);
  return std::min(difference, 360.0 - difference);
}

// The contrast ratio of two colours as accessibility guidelines define it,
// from their relative luminance.
double contrastRatio(const QColor& a, const QColor& b) {
  // The channels are gamma encoded, so each is made linear before the weighted sum. The weights
  // add up to 1, which gives white a luminance of 1 and black 0.
  const auto luminance = [](const QColor& color) {
    const auto linear = [](double value) {
      return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
  };
  const double first = luminance(a);
  const double second = luminance(b);
  // Taking the larger luminance as the numerator makes the order of the arguments irrelevant.
  // White and black give 1.05 / 0.05 = 21, two equal colours give 1.
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

TEST(ColorSchemeTest, LightPrimaryIsTheSeedsHueAtToneForty) {
  const ColorScheme light = colorSchemeFromSeed(kThemeSeed, Brightness::light);
  const HueChromaTone seed = hueChromaToneOf(kThemeSeed);
  const HueChromaTone primary = hueChromaToneOf(light.primary.rgb());
  // The tolerances are needed because the colour is read back from eight bits per channel, which
  // rounds it.
  EXPECT_NEAR(primary.tone, 40.0, 0.5);
  EXPECT_LT(hueDistance(primary.hue, seed.hue), 1.0);
  // The light primary keeps the seed's chroma as well; for the dark one just tone and hue are
  // checked, the hue with a wider tolerance.
  EXPECT_NEAR(primary.chroma, seed.chroma, 0.01);
  const ColorScheme dark = colorSchemeFromSeed(kThemeSeed, Brightness::dark);
  EXPECT_NEAR(toneOf(dark.primary), 80.0, 0.5);
  EXPECT_LT(hueDistance(hueChromaToneOf(dark.primary.rgb()).hue, seed.hue), 3.0);
}

TEST(ColorSchemeTest, PalettesTakeTheirHuesFromTheSeedExceptError) {
  const ColorScheme scheme = colorSchemeFromSeed(kThemeSeed, Brightness::light);
  const double seedHue = hueChromaToneOf(kThemeSeed).hue;
  EXPECT_LT(hueDistance(hueChromaToneOf(scheme.secondaryContainer.rgb()).hue, seedHue), 5.0);
  // The sum may pass 360, which hueDistance wraps.
  EXPECT_LT(hueDistance(hueChromaToneOf(scheme.tertiary.rgb()).hue, seedHue + 60.0), 3.0);
  EXPECT_LT(hueDistance(hueChromaToneOf(scheme.surfaceContainerHighest.rgb()).hue, seedHue), 10.0);
  // The error hue is compared with a fixed value, so a new seed must not move it.
  EXPECT_LT(hueDistance(hueChromaToneOf(scheme.error.rgb()).hue, 27.0), 3.0);
}

// Neutral roles carry only a tint of the seed, secondary ones more, primary
// ones most, also where the gamut is narrow (the light containers).
TEST(ColorSchemeTest, PaletteChromasAreOrderedFromPrimaryToNeutral) {
  const auto chroma = [](const QColor& color) { return hueChromaToneOf(color.rgb()).chroma; };
  for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
    SCOPED_TRACE(brightness == Brightness::light ? "light" : "dark");
    const ColorScheme s = colorSchemeFromSeed(kThemeSeed, brightness);
    // The added margins demand a clear step between the roles, so a difference that comes from
    // rounding alone does not pass.
    EXPECT_GT(chroma(s.primaryContainer), chroma(s.secondaryContainer) + 0.01);
    EXPECT_GT(chroma(s.primary), chroma(s.secondary) + 0.01);
    EXPECT_GT(chroma(s.secondaryContainer), chroma(s.surfaceContainerHighest) + 0.005);
    EXPECT_LT(chroma(s.surface), 0.02);
  }
}

// Text drawn on a role stays readable (4.5:1) in both schemes, including the
// error and message colours on the surfaces and rows they are drawn on.
TEST(ColorSchemeTest, ForegroundRolesContrastWithTheirBackgrounds) {
  for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
    const ColorScheme s = colorSchemeFromSeed(kThemeSeed, brightness);
    SCOPED_TRACE(brightness == Brightness::light ? "light" : "dark");
    // Background and foreground may stand in either order, as contrastRatio is symmetric. A
    // failure names the pair by its index from zero, so pair 6 is the error colour on the surface;
    // inserting a pair shifts the later numbers.
    const std::pair<QColor, QColor> pairs[] = {
        {s.primary, s.onPrimary},
        {s.primaryContainer, s.onPrimaryContainer},
        {s.secondaryContainer, s.onSecondaryContainer},
        {s.error, s.onError},
        {s.surface, s.onSurface},
        {s.surface, s.primary},
        {s.surface, s.error},
        {s.surfaceContainerHighest, s.onSurface},
        {s.surfaceContainerHighest, s.error},
        {s.surfaceContainerHigh, s.success},
        {s.surfaceContainerHigh, s.warning},
        {s.inverseSurface, s.onInverseSurface},
    };
    for (std::size_t index = 0; index < std::size(pairs); ++index) {
      EXPECT_GE(contrastRatio(pairs[index].first, pairs[index].second), 4.5) << "pair " << index;
    }
  }
}

// The container levels step away from the surface: darker in the light scheme,
// lighter in the dark one; the inverse surface is on the other side.
TEST(ColorSchemeTest, SurfaceContainerLevelsAreOrderedByElevation) {
  const ColorScheme light = colorSchemeFromSeed(kThemeSeed, Brightness::light);
  const double lightTones[] = {toneOf(light.surfaceContainerLowest),
                               toneOf(light.surfaceContainerLow), toneOf(light.surfaceContainer),
                               toneOf(light.surfaceContainerHigh),
                               toneOf(light.surfaceContainerHighest)};
  // With std::greater the range counts as sorted when no tone is higher than the one before it.
  // Equal neighbours pass, so two levels may share a tone.
  EXPECT_TRUE(std::ranges::is_sorted(lightTones, std::greater<>()));
  EXPECT_LT(toneOf(light.inverseSurface), 30.0);

  const ColorScheme dark = colorSchemeFromSeed(kThemeSeed, Brightness::dark);
  const double darkTones[] = {toneOf(dark.surfaceContainerLowest), toneOf(dark.surfaceContainerLow),
                              toneOf(dark.surfaceContainer), toneOf(dark.surfaceContainerHigh),
                              toneOf(dark.surfaceContainerHighest)};
  EXPECT_TRUE(std::ranges::is_sorted(darkTones));
  EXPECT_LT(toneOf(dark.surface), 10.0);
  EXPECT_GT(toneOf(dark.inverseSurface), 80.0);

  for (const ColorScheme* scheme : {&light, &dark}) {
    EXPECT_EQ(scheme->shadow, QColor(Qt::black));
    EXPECT_EQ(scheme->scrim, QColor(Qt::black));
    // The absolute difference serves both schemes, whether the outline is darker or lighter than
    // the surface.
    EXPECT_GT(std::abs(toneOf(scheme->outlineVariant) - toneOf(scheme->surface)), 15.0);
  }
}

}  // namespace
