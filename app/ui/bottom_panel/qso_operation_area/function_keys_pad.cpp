#include "bottom_panel/qso_operation_area/function_keys_pad.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "contest_run/key_event_handler.h"
#include "theme/app_theme.h"
#include "widgets/button_styles.h"

namespace {

constexpr int kKeysPerRow = 4;
constexpr int kSpacing = 16;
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

}  // namespace

QList<FunctionKeyLabel> functionKeyLabels(const AppSettings& settings) {
  const FunctionKeys keys = functionKeysFromSettings(settings);
  // The map's order is the order in which the actions first bound each key.
  QList<LogicalKey> ordered;
  for (const OperationAction& action : kOperationActions) {
    const std::optional<LogicalKey> key =
        logicalFunctionKey(settings.keyBinding(action.settingsId).get());
    if (key && keys.contains(*key) && !ordered.contains(*key)) ordered.append(*key);
  }
  if (ordered.isEmpty()) {
    ordered = keys.keys();
    std::sort(ordered.begin(), ordered.end());
  }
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
    row->setSpacing(kSpacing);
    QList<QPushButton*> buttons;
    for (const FunctionKeyLabel& key : labels.mid(first, kKeysPerRow)) {
      auto* button = new QPushButton(key.label, this);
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
