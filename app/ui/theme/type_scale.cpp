#include "theme/type_scale.h"

namespace {

// The emphasised styles. A medium weight falls back to regular on desktop
// fonts without a medium face, which loses the emphasis: demibold falls back
// to bold there.
constexpr QFont::Weight kEmphasis = QFont::DemiBold;

QFont style(const QFont& base, int pixelSize, QFont::Weight weight, double letterSpacing) {
  QFont font = base;
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  return font;
}

}  // namespace

TypeScale typeScaleFor(const QFont& base) {
  return {
      .headlineSmall = style(base, 24, QFont::Normal, 0.0),
      .titleLarge = style(base, 22, QFont::Normal, 0.0),
      .titleMedium = style(base, 16, kEmphasis, 0.15),
      .titleSmall = style(base, 14, kEmphasis, 0.1),
      .bodyMedium = style(base, 14, QFont::Normal, 0.25),
      .bodySmall = style(base, 12, QFont::Normal, 0.4),
      .labelLarge = style(base, 14, kEmphasis, 0.1),
  };
}

QFont monospaceFont(int pixelSize) {
  QFont font(QString::fromLatin1(kMonospaceFamily));
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(pixelSize);
  return font;
}
