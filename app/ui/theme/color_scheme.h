#pragma once

#include <QColor>
#include <QRgb>

enum class Brightness { light, dark };

// The colour roles the screens use. An "on" role is the colour of text and
// icons drawn over the role it names.
struct ColorScheme {
  Brightness brightness = Brightness::light;

  QColor primary;
  QColor onPrimary;
  QColor primaryContainer;
  QColor onPrimaryContainer;
  QColor inversePrimary;
  QColor secondary;
  QColor onSecondary;
  QColor secondaryContainer;
  QColor onSecondaryContainer;
  QColor tertiary;
  QColor onTertiary;
  QColor tertiaryContainer;
  QColor onTertiaryContainer;
  QColor error;
  QColor onError;
  QColor errorContainer;
  QColor onErrorContainer;
  QColor surface;
  QColor onSurface;
  QColor onSurfaceVariant;
  QColor surfaceContainerLowest;
  QColor surfaceContainerLow;
  QColor surfaceContainer;
  QColor surfaceContainerHigh;
  QColor surfaceContainerHighest;
  QColor inverseSurface;
  QColor onInverseSurface;
  QColor outline;
  QColor outlineVariant;
  QColor shadow;
  QColor scrim;
  // Accents of success and warning messages, readable on the surface.
  QColor success;
  QColor warning;
};

// The scheme generated from one seed colour: six tonal palettes (primary,
// secondary and tertiary, neutral and neutral variant from the seed's hue,
// error from red), each role a fixed tone of one of them. The light scheme's
// primary is the seed's hue and chroma at tone 40.
ColorScheme colorSchemeFromSeed(QRgb seed, Brightness brightness);
