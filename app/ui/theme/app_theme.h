#pragma once

#include <QPalette>
#include <QRgb>

#include "theme/color_scheme.h"
#include "theme/type_scale.h"

// The colour every role of the application's theme is generated from.
inline constexpr QRgb kThemeSeed = 0xFF0059BA;

struct Theme {
  ColorScheme colors;
  TypeScale text;
};

// The application's theme: the light scheme until applyAppTheme chose one.
const Theme& appTheme();

// Makes the scheme of `brightness` the application's theme and its palette,
// so that plain widgets draw in the theme's colours too.
void applyAppTheme(Brightness brightness);

// Standard widgets' colours from the scheme's roles.
QPalette paletteFor(const ColorScheme& scheme);
