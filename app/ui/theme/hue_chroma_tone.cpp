#include "theme/hue_chroma_tone.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

using Vector = std::array<double, 3>;
using Matrix = std::array<Vector, 3>;

Vector multiply(const Matrix& matrix, const Vector& vector) {
  Vector result{};
  for (std::size_t row = 0; row < 3; ++row) {
    for (std::size_t column = 0; column < 3; ++column) {
      result[row] += matrix[row][column] * vector[column];
    }
  }
  return result;
}

// The matrices that define Oklab: linear sRGB to cone responses, their cube
// roots to lightness and opponent axes, and the inverses of both.
constexpr Matrix kLinearToCone{{{0.4122214708, 0.5363325363, 0.0514459929},
                                {0.2119034982, 0.6806995451, 0.1073969566},
                                {0.0883024619, 0.2817188376, 0.6299787005}}};
constexpr Matrix kConeToLab{{{0.2104542553, 0.7936177850, -0.0040720468},
                             {1.9779984951, -2.4285922050, 0.4505937099},
                             {0.0259040371, 0.7827717662, -0.8086757660}}};
constexpr Matrix kLabToCone{{{1.0, 0.3963377774, 0.2158037573},
                             {1.0, -0.1055613458, -0.0638541728},
                             {1.0, -0.0894841775, -1.2914855480}}};
constexpr Matrix kConeToLinear{{{4.0767416621, -3.3077115913, 0.2309699292},
                                {-1.2684380046, 2.6097574011, -0.3413193965},
                                {-0.0041960863, -0.7034186147, 1.7076147010}}};

// Relative luminance (CIE Y, white = 1) of linear sRGB.
constexpr Vector kLuminance{0.2126729, 0.7151522, 0.0721750};

// CIE L* constants: the knee of the curve and the slope below it.
constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;

double linearized(int channel) {
  const double value = channel / 255.0;
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

int delinearized(double linear) {
  const double value =
      linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
  return std::clamp(static_cast<int>(std::lround(value * 255.0)), 0, 255);
}

double luminanceOf(const Vector& linear) {
  return kLuminance[0] * linear[0] + kLuminance[1] * linear[1] + kLuminance[2] * linear[2];
}

double toneFromLuminance(double y) {
  const double f = y > kEpsilon ? std::cbrt(y) : (kKappa * y + 16.0) / 116.0;
  return 116.0 * f - 16.0;
}

double luminanceFromTone(double tone) {
  const double f = (tone + 16.0) / 116.0;
  const double cube = f * f * f;
  return cube > kEpsilon ? cube : tone / kKappa;
}

Vector linearFromLab(const Vector& lab) {
  Vector cone = multiply(kLabToCone, lab);
  for (double& value : cone) value = value * value * value;
  return multiply(kConeToLinear, cone);
}

// The linear sRGB colour with opponent axes (a, b) whose luminance is `y`.
// Luminance grows with Oklab lightness along a fixed (a, b), so bisection finds
// the lightness.
Vector linearAtLuminance(double a, double b, double y) {
  double low = 0.0;
  double high = 1.5;
  for (int step = 0; step < 48; ++step) {
    const double middle = (low + high) / 2.0;
    (luminanceOf(linearFromLab({middle, a, b})) < y ? low : high) = middle;
  }
  return linearFromLab({(low + high) / 2.0, a, b});
}

bool inGamut(const Vector& linear) {
  constexpr double kTolerance = 1e-7;
  return std::ranges::all_of(
      linear, [](double value) { return value >= -kTolerance && value <= 1.0 + kTolerance; });
}

Vector linearAt(double hueRadians, double chroma, double y) {
  return linearAtLuminance(chroma * std::cos(hueRadians), chroma * std::sin(hueRadians), y);
}

}  // namespace

HueChromaTone hueChromaToneOf(QRgb rgb) {
  const Vector linear{linearized(qRed(rgb)), linearized(qGreen(rgb)), linearized(qBlue(rgb))};
  Vector cone = multiply(kLinearToCone, linear);
  for (double& value : cone) value = std::cbrt(value);
  const Vector lab = multiply(kConeToLab, cone);
  double hue = std::atan2(lab[2], lab[1]) * 180.0 / std::numbers::pi;
  if (hue < 0) hue += 360.0;
  return {hue, std::hypot(lab[1], lab[2]), toneFromLuminance(luminanceOf(linear))};
}

QRgb rgbFromHueChromaTone(double hue, double chroma, double tone) {
  if (tone <= 0.0) return qRgb(0, 0, 0);
  if (tone >= 100.0) return qRgb(255, 255, 255);
  const double hueRadians = hue * std::numbers::pi / 180.0;
  const double y = luminanceFromTone(tone);
  Vector linear = linearAt(hueRadians, chroma, y);
  if (!inGamut(linear)) {
    // The gamut's slice at one hue and tone holds every chroma from zero up to
    // its edge: bisect for the edge.
    double low = 0.0;
    double high = chroma;
    for (int step = 0; step < 32; ++step) {
      const double middle = (low + high) / 2.0;
      (inGamut(linearAt(hueRadians, middle, y)) ? low : high) = middle;
    }
    linear = linearAt(hueRadians, low, y);
  }
  return qRgb(delinearized(linear[0]), delinearized(linear[1]), delinearized(linear[2]));
}
