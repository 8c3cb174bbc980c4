#include "ui/common/outlined_text_field.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/common/filtered_line_edit.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/monospace_font.h"

namespace {

constexpr int kFieldFontSize = 20;
constexpr int kLabelOverlap = 8;

}  // namespace

OutlinedTextField::OutlinedTextField(const QString& label, QWidget* parent)
    : QWidget(parent), label_(new QLabel(label, this)), edit_(new FilteredLineEdit(this)) {
  const Theme& theme = appTheme();
  edit_->setFont(monospaceFont(kFieldFontSize));
  edit_->setAccessibleName(label);
  edit_->setStyleSheet(
      QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 4px; padding: 10px 10px 6px;"
                     " background: %2; color: %3; }"
                     "QLineEdit:focus { border: 2px solid %4; padding: 9px 9px 5px; }"
                     "QLineEdit:read-only { color: %5; }"
                     "QLineEdit:disabled { color: %5; border-color: %6; }")
          .arg(theme.colors.outline.name(), theme.colors.surface.name(),
               theme.colors.onSurface.name(), theme.colors.primary.name(),
               theme.colors.onSurfaceVariant.name(), theme.colors.outlineVariant.name()));

  // The label sits on the border, over the field's top edge.
  label_->setFont(theme.text.bodySmall);
  label_->setAutoFillBackground(true);
  label_->setContentsMargins(4, 0, 4, 0);
  QPalette palette = label_->palette();
  palette.setColor(QPalette::Window, theme.colors.surface);
  palette.setColor(QPalette::WindowText, theme.colors.onSurfaceVariant);
  label_->setPalette(palette);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, kLabelOverlap, 0, 0);
  layout->addWidget(edit_);
  label_->raise();
  label_->move(10, 0);
  label_->adjustSize();
}
