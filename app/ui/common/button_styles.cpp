#include "ui/common/button_styles.h"

QString filledButtonStyle(const QColor& background, const QColor& foreground, int radius) {
  // Hover and press lay the text colour over the fill at 8 % and 12 %; the
  // keyboard focus rings the button in its text colour.
  const auto overlay = [&](double amount) {
    const auto mix = [amount](int under, int over) {
      return static_cast<int>(under + (over - under) * amount);
    };
    return QColor(mix(background.red(), foreground.red()),
                  mix(background.green(), foreground.green()),
                  mix(background.blue(), foreground.blue()))
        .name();
  };
  return QStringLiteral(
             "QPushButton { background: %1; color: %2; border: none; border-radius: %3px;"
             " padding: 4px 8px; }"
             "QPushButton:hover { background: %4; }"
             "QPushButton:pressed { background: %5; }"
             "QPushButton:focus { border: 2px solid %2; }")
      .arg(background.name(), foreground.name())
      .arg(radius)
      .arg(overlay(0.08), overlay(0.12));
}
