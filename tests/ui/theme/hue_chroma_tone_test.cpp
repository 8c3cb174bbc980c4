/*
 * Checks the conversion between RGB and hue, chroma and tone in both directions. Known colours pin
 * down the forward conversion, and a grid over the RGB cube shows that the way back undoes it. The
 * remaining tests cover input that no RGB colour has: a chroma that is too strong, and a tone at
 * or beyond the ends.
 */
#include "theme/hue_chroma_tone.h"

#include <gtest/gtest.h>

#include <QString>
#include <cstdlib>

namespace {

// A negative hue marks a grey, which has no meaningful hue to compare.
struct Golden {
  QRgb rgb;
  double hue;
  double chroma;
  double tone;
};

// Oklab hue and chroma and CIE L* of the sRGB primaries and greys.
TEST(HueChromaToneTest, KnownColoursHaveTheirPublishedCoordinates) {
  const Golden goldens[] = {
      {qRgb(255, 0, 0), 29.234, 0.25768, 53.241},  {qRgb(0, 255, 0), 142.495, 0.29483, 87.735},
      {qRgb(0, 0, 255), 264.052, 0.31321, 32.297}, {qRgb(255, 255, 255), -1, 0, 100.0},
      {qRgb(128, 128, 128), -1, 0, 53.585},        {qRgb(0, 0, 0), -1, 0, 0.0},
  };
  for (const Golden& golden : goldens) {
    SCOPED_TRACE(QString::number(golden.rgb, 16).toStdString());
    const HueChromaTone actual = hueChromaToneOf(golden.rgb);
    if (golden.hue >= 0) {
      EXPECT_NEAR(actual.hue, golden.hue, 0.01);
    }
    EXPECT_NEAR(actual.chroma, golden.chroma, 1e-4);
    EXPECT_NEAR(actual.tone, golden.tone, 0.01);
  }
}

TEST(HueChromaToneTest, EverySrgbColourSurvivesTheRoundTrip) {
  // Steps of 15 reach both 0 and 255, as 17 * 15 = 255. That is 18 values per channel and 18 * 18
  // * 18 = 5832 colours.
  for (int red = 0; red < 256; red += 15) {
    for (int green = 0; green < 256; green += 15) {
      for (int blue = 0; blue < 256; blue += 15) {
        const HueChromaTone hct = hueChromaToneOf(qRgb(red, green, blue));
        const QRgb back = rgbFromHueChromaTone(hct.hue, hct.chroma, hct.tone);
        // One step per channel is allowed for rounding.
        ASSERT_LE(std::abs(qRed(back) - red), 1) << red << ' ' << green << ' ' << blue;
        ASSERT_LE(std::abs(qGreen(back) - green), 1) << red << ' ' << green << ' ' << blue;
        ASSERT_LE(std::abs(qBlue(back) - blue), 1) << red << ' ' << green << ' ' << blue;
      }
    }
  }
}

// A chroma sRGB cannot show at that hue and tone gives the most colourful
// colour it can show there: the tone and hue stay.
TEST(HueChromaToneTest, ChromaBeyondTheGamutIsReducedKeepingHueAndTone) {
  for (const double hue : {27.0, 145.0, 258.0}) {
    for (const double tone : {10.0, 40.0, 90.0}) {
      SCOPED_TRACE(testing::Message() << "hue " << hue << " tone " << tone);
      // A chroma of 1.0 is about three times that of pure blue, 0.31321 in the table above, so
      // each combination here has to be reduced.
      const HueChromaTone actual = hueChromaToneOf(rgbFromHueChromaTone(hue, 1.0, tone));
      EXPECT_NEAR(actual.tone, tone, 0.5);
      EXPECT_NEAR(actual.hue, hue, 2.0);
      // The lower bound catches a reduction that falls all the way to grey.
      EXPECT_GT(actual.chroma, 0.03);
      EXPECT_LT(actual.chroma, 0.33);
    }
  }
}

TEST(HueChromaToneTest, ToneOutsideItsRangeIsBlackOrWhite) {
  // At both ends the tone decides alone: hue and chroma are given but must not tint the result.
  EXPECT_EQ(rgbFromHueChromaTone(258, 0.2, -3), qRgb(0, 0, 0));
  EXPECT_EQ(rgbFromHueChromaTone(258, 0.2, 0), qRgb(0, 0, 0));
  EXPECT_EQ(rgbFromHueChromaTone(258, 0.2, 100), qRgb(255, 255, 255));
}

}  // namespace
