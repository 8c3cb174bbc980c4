#include "main_settings/settings_widgets.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "widgets/border_caption.h"

namespace {

constexpr int kTrackWidth = 40;
constexpr int kTrackHeight = 22;
constexpr int kSwitchGap = 12;

QString comboBoxStyle() {
  const ColorScheme& colors = appTheme().colors;
  return QStringLiteral(
             "QComboBox { border: 1px solid %1; border-radius: 4px; padding: 10px 10px 6px;"
             " background: %2; color: %3; combobox-popup: 0; }"
             "QComboBox::drop-down { border: none; width: 28px; }"
             "QComboBox:focus { border: 2px solid %4; padding: 9px 9px 5px; }"
             // Locked during a run: greyed, so that it does not look like it
             // could be changed.
             "QComboBox:disabled { color: %1; border: 1px dashed %6; }"
             // The entries of the open list with room to read and to aim at.
             "QComboBox QAbstractItemView::item { min-height: 30px; padding: 2px 10px; }")
      .arg(colors.outline.name(), colors.surface.name(), colors.onSurface.name(),
           colors.primary.name())
      .arg(colors.outlineVariant.name());
}

// A drop-down whose style sheet hides the platform's arrow draws its own.
class ArrowComboBox : public WheelWithFocus<QComboBox> {
 public:
  using WheelWithFocus::WheelWithFocus;

  std::function<void()> beforePopup;

  void showPopup() override {
    if (beforePopup) beforePopup();
    WheelWithFocus::showPopup();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    WheelWithFocus::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isEnabled() ? appTheme().colors.onSurface : appTheme().colors.outline);
    const QPointF centre(width() - 16, height() / 2.0);
    painter.drawPolygon(
        QPolygonF({centre + QPointF(-5, -2.5), centre + QPointF(5, -2.5), centre + QPointF(0, 3)}));
  }
};

}  // namespace

CaptionedComboBox::CaptionedComboBox(const QString& caption, QWidget* parent)
    : QWidget(parent), comboBox_(new ArrowComboBox(this)) {
  // The list drops below the field with every entry in view; the platform's
  // menu-like list, laid over the field, cut its last entry off.
  comboBox_->setAccessibleName(caption);
  comboBox_->setStyleSheet(comboBoxStyle());
  // A styled delegate, so that the style sheet's room for the entries holds.
  comboBox_->setItemDelegate(new QStyledItemDelegate(comboBox_));
  comboBox_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The caption sits on the border, as on the outlined text fields.
  placeWithBorderCaption(*this, comboBox_, caption);
}

SettingSwitch::SettingSwitch(const QString& title, const QString& subtitle, QWidget* parent)
    : QCheckBox(title, parent), subtitle_(subtitle) {
  setAccessibleName(title);
  setAccessibleDescription(subtitle);
  setCursor(Qt::PointingHandCursor);
}

void CaptionedComboBox::setBeforePopup(std::function<void()> beforePopup) {
  static_cast<ArrowComboBox*>(comboBox_)->beforePopup = std::move(beforePopup);
}

QSize SettingSwitch::sizeHint() const {
  const QFontMetrics title(font());
  const QFontMetrics subtitle(appTheme().text.bodySmall);
  return {title.horizontalAdvance(text()) + kSwitchGap + kTrackWidth + 8,
          title.height() + subtitle.height() + 12};
}

bool SettingSwitch::hitButton(const QPoint& position) const {
  return rect().contains(position);
}

void SettingSwitch::paintEvent(QPaintEvent* /*event*/) {
  const Theme& theme = appTheme();
  const ColorScheme& colors = theme.colors;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor text = isEnabled() ? colors.onSurface : colors.onSurfaceVariant;

  const QRect textArea = rect().adjusted(0, 4, -(kTrackWidth + kSwitchGap), -4);
  painter.setPen(text);
  painter.setFont(font());
  painter.drawText(textArea, Qt::AlignLeft | Qt::AlignTop, this->text());
  painter.setPen(colors.onSurfaceVariant);
  painter.setFont(theme.text.bodySmall);
  painter.drawText(textArea, Qt::AlignLeft | Qt::AlignBottom, subtitle_);

  const QRectF track(width() - kTrackWidth - 2, (height() - kTrackHeight) / 2.0, kTrackWidth,
                     kTrackHeight);
  QPainterPath trackPath;
  trackPath.addRoundedRect(track, kTrackHeight / 2.0, kTrackHeight / 2.0);
  if (isChecked()) {
    painter.fillPath(trackPath, isEnabled() ? colors.primary : colors.onSurfaceVariant);
  } else {
    painter.fillPath(trackPath, colors.surfaceContainerHighest);
    painter.strokePath(trackPath, QPen(colors.outline, 2));
  }
  const qreal knob = kTrackHeight - 8;
  const qreal knobX = isChecked() ? track.right() - 4 - knob : track.left() + 4;
  painter.setBrush(isChecked() ? colors.onPrimary : colors.outline);
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(QRectF(knobX, track.top() + 4, knob, knob));
  if (hasFocus()) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colors.primary, 2));
    painter.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 4, 4);
  }
}

QLabel* fieldHint(const QString& text, QWidget* parent) {
  auto* hint = new QLabel(text, parent);
  hint->setFont(appTheme().text.bodySmall);
  hint->setWordWrap(true);
  QPalette palette = hint->palette();
  palette.setColor(QPalette::WindowText, appTheme().colors.onSurfaceVariant);
  hint->setPalette(palette);
  return hint;
}
