#include "theme/app_theme.h"

#include <QApplication>

namespace {

Theme themeFor(Brightness brightness) {
  return {colorSchemeFromSeed(kThemeSeed, brightness), typeScaleFor(QApplication::font())};
}

Theme& current() {
  static Theme theme = themeFor(Brightness::light);
  return theme;
}

QColor withAlpha(QColor color, double alpha) {
  color.setAlphaF(static_cast<float>(alpha));
  return color;
}

}  // namespace

const Theme& appTheme() {
  return current();
}

void applyAppTheme(Brightness brightness) {
  current() = themeFor(brightness);
  QApplication::setPalette(paletteFor(current().colors));
}

QPalette paletteFor(const ColorScheme& scheme) {
  QPalette palette;
  palette.setColor(QPalette::Window, scheme.surface);
  palette.setColor(QPalette::WindowText, scheme.onSurface);
  palette.setColor(QPalette::Base, scheme.surfaceContainerLowest);
  palette.setColor(QPalette::AlternateBase, scheme.surfaceContainerHighest);
  palette.setColor(QPalette::Text, scheme.onSurface);
  palette.setColor(QPalette::PlaceholderText, scheme.onSurfaceVariant);
  palette.setColor(QPalette::Button, scheme.surfaceContainerLow);
  palette.setColor(QPalette::ButtonText, scheme.primary);
  palette.setColor(QPalette::BrightText, scheme.error);
  palette.setColor(QPalette::Highlight, scheme.primary);
  palette.setColor(QPalette::HighlightedText, scheme.onPrimary);
  palette.setColor(QPalette::Link, scheme.primary);
  palette.setColor(QPalette::LinkVisited, scheme.tertiary);
  palette.setColor(QPalette::ToolTipBase, scheme.inverseSurface);
  palette.setColor(QPalette::ToolTipText, scheme.onInverseSurface);
  palette.setColor(QPalette::Light, scheme.surfaceContainerLowest);
  palette.setColor(QPalette::Midlight, scheme.outlineVariant);
  palette.setColor(QPalette::Mid, scheme.outline);
  palette.setColor(QPalette::Dark, scheme.outline);
  palette.setColor(QPalette::Shadow, scheme.shadow);
  // Disabled controls: their text at 38 % and their fill at 12 % of the text colour.
  const QColor disabledText = withAlpha(scheme.onSurface, 0.38);
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText}) {
    palette.setColor(QPalette::Disabled, role, disabledText);
  }
  palette.setColor(QPalette::Disabled, QPalette::Button, withAlpha(scheme.onSurface, 0.12));
  return palette;
}
