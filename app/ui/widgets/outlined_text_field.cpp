#include "widgets/outlined_text_field.h"

#include "theme/app_theme.h"
#include "theme/monospace_font.h"
#include "widgets/border_caption.h"
#include "widgets/filtered_line_edit.h"

namespace {

constexpr int kFieldFontSize = 20;

}  // namespace

OutlinedTextField::OutlinedTextField(const QString& label, QWidget* parent)
    : QWidget(parent), edit_(new FilteredLineEdit(this)) {
  const Theme& theme = appTheme();
  edit_->setFont(monospaceFont(kFieldFontSize));
  edit_->setAccessibleName(label);
  edit_->setStyleSheet(
      QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 4px; padding: 10px 10px 6px;"
                     " background: %2; color: %3; }"
                     "QLineEdit:focus { border: 2px solid %4; padding: 9px 9px 5px; }"
                     "QLineEdit:read-only { color: %5; }"
                     "QLineEdit:disabled { color: %1; border: 1px dashed %6; }")
          .arg(theme.colors.outline.name(), theme.colors.surface.name(),
               theme.colors.onSurface.name(), theme.colors.primary.name(),
               theme.colors.onSurfaceVariant.name(), theme.colors.outlineVariant.name()));

  placeWithBorderCaption(*this, edit_, label);
}
