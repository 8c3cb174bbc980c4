#include "widgets/button_styles.h"

#include <QPushButton>

#include "theme/app_theme.h"

namespace {

QString buttonStyle(bool outlined) {
  const ColorScheme& colors = appTheme().colors;
  QColor hover = colors.primary;
  hover.setAlpha(20);
  return QStringLiteral(
             "QPushButton { color: %1; background: transparent; border: %2; border-radius: 16px;"
             " padding: 8px 12px; text-align: %3; }"
             "QPushButton:hover { background: %4; }"
             "QPushButton:focus { border: 2px solid %1; padding: %5; }"
             "QPushButton:disabled { color: %6; }")
      .arg(colors.primary.name(),
           outlined ? QStringLiteral("1px solid ") + colors.outline.name() : QStringLiteral("none"),
           outlined ? QStringLiteral("center") : QStringLiteral("left"),
           hover.name(QColor::HexArgb),
           outlined ? QStringLiteral("7px 11px") : QStringLiteral("6px 10px"),
           colors.onSurfaceVariant.name());
}

QPushButton* styledButton(const QString& text, bool outlined, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setStyleSheet(buttonStyle(outlined));
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

QString filledButtonStyle(const QColor& background, const QColor& foreground, int radius) {
  // Hover and press lay the text colour over the fill at 8 % and 12 %; the
  // keyboard focus rings the button in a deep shade of its fill, which stands
  // out from the fill and from the page around it. The ring's room is kept in
  // the fill's colour, so that the focus never moves the text.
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
             "QPushButton { background: %1; color: %2; border: 3px solid %1; border-radius: %3px;"
             " padding: 1px 5px; }"
             "QPushButton:hover { background: %4; border-color: %4; }"
             "QPushButton:pressed { background: %5; border-color: %5; }"
             "QPushButton:focus { border-color: %6; }")
      .arg(background.name(), foreground.name())
      .arg(radius)
      .arg(overlay(0.08), overlay(0.12), background.darker(180).name());
}

QPushButton* textButton(const QString& text, QWidget* parent) {
  return styledButton(text, false, parent);
}

QPushButton* outlinedButton(const QString& text, QWidget* parent) {
  return styledButton(text, true, parent);
}
