#include "widgets/border_caption.h"

#include <QLabel>
#include <QVBoxLayout>

#include "theme/app_theme.h"

namespace {

constexpr int kCaptionOverlap = 8;

}  // namespace

QLabel* placeWithBorderCaption(QWidget& frame, QWidget* field, const QString& caption) {
  const Theme& theme = appTheme();
  auto* layout = new QVBoxLayout(&frame);
  layout->setContentsMargins(0, kCaptionOverlap, 0, 0);
  layout->addWidget(field);

  auto* label = new QLabel(caption, &frame);
  label->setFont(theme.text.bodySmall);
  label->setAutoFillBackground(true);
  label->setContentsMargins(4, 0, 4, 0);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, theme.colors.surface);
  palette.setColor(QPalette::WindowText, theme.colors.onSurfaceVariant);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, theme.colors.outline);
  label->setPalette(palette);
  label->raise();
  label->move(10, 0);
  label->adjustSize();
  return label;
}
