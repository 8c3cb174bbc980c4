#pragma once

#include <QColor>
#include <QString>

class QPushButton;
class QWidget;

// The style sheet of a push button filled with `background`, its text in
// `foreground`, with rounded corners; it darkens when hovered and pressed and
// is ringed in a deep shade of `background` while it has the keyboard focus.
QString filledButtonStyle(const QColor& background, const QColor& foreground, int radius);

// A button drawn as its text alone, aligned left, in the primary colour.
QPushButton* textButton(const QString& text, QWidget* parent);
// A button drawn as its text in an outline, centred.
QPushButton* outlinedButton(const QString& text, QWidget* parent);
