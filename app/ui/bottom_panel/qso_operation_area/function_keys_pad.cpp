#include "bottom_panel/qso_operation_area/function_keys_pad.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "contest_run/key_event_handler.h"
#include "theme/app_theme.h"
#include "widgets/button_styles.h"

namespace {

constexpr int kKeysPerRow = 4;
constexpr int kSpacing = 16;
// Between the keys of a row: a little closer than the rows, so that four
// labels fit whole on the narrowest window.
constexpr int kKeySpacing = 12;
constexpr int kInformationSide = 56;

// The function key's name, "F1" to "F8".
QString functionKeyName(LogicalKey key) {
  return QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
}

// An outlined circle with an "i": the information icon.
QIcon informationIcon(const QColor& color) {
  constexpr int kSide = 24;
  QPixmap pixmap(kSide * 2, kSide * 2);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color, 2));
  painter.drawEllipse(QRectF(3, 3, kSide - 6, kSide - 6));
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawEllipse(QRectF(kSide / 2.0 - 1.25, 7, 2.5, 2.5));
  painter.drawRoundedRect(QRectF(kSide / 2.0 - 1, 11, 2, 6.5), 1, 1);
  return QIcon(pixmap);
}

// A key's label, "F2 EXCH", on one line where it fits whole and otherwise on
// two, the key's name over its message: never cut.
class FunctionKeyButton : public QPushButton {
 public:
  FunctionKeyButton(const QString& label, QWidget* parent) : QPushButton(label, parent) {
    label_ = label;
  }

  QSize minimumSizeHint() const override {
    const QFontMetrics metrics(font());
    int widest = 0;
    for (const QString& line : label_.split(u' ')) {
      widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return {widest + kTextMargin, 2 * metrics.height() + kTextMargin / 2};
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QPushButton::resizeEvent(event);
    const bool fits =
        QFontMetrics(font()).horizontalAdvance(label_) + kTextMargin <= event->size().width();
    setText(fits ? label_ : QString(label_).replace(u' ', u'\n'));
  }

 private:
  // The fill's border and a little air on either side of the text.
  static constexpr int kTextMargin = 18;
  QString label_;
};

}  // namespace

QList<FunctionKeyLabel> functionKeyLabels(const AppSettings& settings) {
  const FunctionKeys keys = functionKeysFromSettings(settings);
  // In the order of the keys, F1 first, as they lie on the keyboard.
  QList<LogicalKey> ordered = keys.keys();
  std::sort(ordered.begin(), ordered.end());
  QList<FunctionKeyLabel> labels;
  for (const LogicalKey key : ordered) {
    const OperationEvent event = keys.value(key);
    labels.append({functionKeyName(key) + u' ' + operationEventLabel(event), event});
  }
  return labels;
}

FunctionKeysPad::FunctionKeysPad(const AppSettings& settings,
                                 std::function<void(OperationEvent)> onKey,
                                 std::function<void()> onInformation, QWidget* parent)
    : QWidget(parent), information_(new QPushButton(this)) {
  setObjectName(QStringLiteral("functionKeysPad"));
  const ColorScheme& colors = appTheme().colors;
  const QString keyStyle = filledButtonStyle(colors.surfaceContainerLow, colors.primary, 16);

  auto* grid = new QVBoxLayout;
  grid->setSpacing(kSpacing);
  const QList<FunctionKeyLabel> labels = functionKeyLabels(settings);
  for (qsizetype first = 0; first < labels.size(); first += kKeysPerRow) {
    auto* row = new QHBoxLayout;
    row->setSpacing(kKeySpacing);
    QList<QPushButton*> buttons;
    for (const FunctionKeyLabel& key : labels.mid(first, kKeysPerRow)) {
      auto* button = new FunctionKeyButton(key.label, this);
      button->setFocusPolicy(Qt::NoFocus);
      button->setToolTip(QStringLiteral("Send ") + key.label);
      button->setStyleSheet(keyStyle);
      button->setFont(appTheme().text.labelLarge);
      button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
      connect(button, &QPushButton::clicked, this, [onKey, event = key.event] { onKey(event); });
      row->addWidget(button, 1);
      buttons.append(button);
    }
    grid->addLayout(row, 1);
    rows_.append(buttons);
  }

  information_->setObjectName(QStringLiteral("keyboardReferenceButton"));
  information_->setFocusPolicy(Qt::NoFocus);
  information_->setToolTip(QStringLiteral("Keyboard reference"));
  information_->setAccessibleName(QStringLiteral("Keyboard reference"));
  information_->setFixedSize(kInformationSide, kInformationSide);
  information_->setIcon(informationIcon(colors.onSecondaryContainer));
  information_->setIconSize(QSize(24, 24));
  information_->setStyleSheet(
      filledButtonStyle(colors.secondaryContainer, colors.onSecondaryContainer, 16));
  connect(information_, &QPushButton::clicked, this, [onInformation] { onInformation(); });

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(kSpacing);
  layout->addLayout(grid, 1);
  layout->addWidget(information_, 0, Qt::AlignTop);
}
