#pragma once

#include <QColor>
#include <QString>

// The style sheet of a push button filled with `background`, its text in
// `foreground`, with rounded corners; it darkens when hovered and pressed and
// is ringed in `foreground` while it has the keyboard focus.
QString filledButtonStyle(const QColor& background, const QColor& foreground, int radius);
