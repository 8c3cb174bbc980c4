#pragma once

#include <QFont>

// The text styles of the screens, from the largest down, all in the
// application's proportional font with sizes in logical pixels.
struct TypeScale {
  QFont headlineSmall;
  QFont titleLarge;
  QFont titleMedium;
  QFont titleSmall;
  QFont bodyMedium;
  QFont bodySmall;
  QFont labelLarge;
};

TypeScale typeScaleFor(const QFont& base);

// The family name of the monospace font the input fields and the contact log
// draw callsigns and exchanges in.
inline constexpr char kMonospaceFamily[] = "Iosevka";

QFont monospaceFont(int pixelSize);
