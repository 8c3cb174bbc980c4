#include "main_page/key_tips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "widgets/rounded_box.h"

namespace {

constexpr int kBackdropAlpha = 125;

struct KeyTip {
  QStringList keys;
  QString description;
};

const QList<KeyTip>& keyTipRows() {
  static const QList<KeyTip> rows = {
      {{QStringLiteral("Tab")}, QStringLiteral("move cursor to next input")},
      {{QStringLiteral("Shift"), QStringLiteral("Tab")},
       QStringLiteral("move cursor to previous input")},
      {{QStringLiteral("Space")}, QStringLiteral("toggle between CALL and Exchange")},
      {{QStringLiteral(";")}, QStringLiteral("send his call and exchange (F2 + F5)")},
      {{QStringLiteral("Enter")}, QStringLiteral("submit your record")},
      {{QStringLiteral("Alt"), QStringLiteral("W")}, QStringLiteral("wipe Call, RST and Exchange")},
      {{QStringLiteral("Esc")}, QStringLiteral("stop what is being sent")},
      {{QStringLiteral("?")}, QStringLiteral("after part of a call (K5?): who fits calls again")},
  };
  return rows;
}

// One key cap.
QWidget* keyboardKey(const QString& label, QWidget* parent) {
  const ColorScheme& colors = appTheme().colors;
  auto* cap = new RoundedBox(colors.surface, 8, parent);
  cap->setBorder(colors.outlineVariant, 1);
  auto* text = new QLabel(label, cap);
  text->setFont(appTheme().text.labelLarge);
  auto* layout = new QHBoxLayout(cap);
  layout->setContentsMargins(10, 4, 10, 4);
  layout->addWidget(text);
  return cap;
}

}  // namespace

KeyTips::KeyTips(std::function<void()> onClose, QWidget* parent)
    : ScrimBackdrop(kBackdropAlpha, parent) {
  setObjectName(QStringLiteral("keyTips"));
  const ColorScheme& colors = appTheme().colors;
  auto* panel = new RoundedBox(colors.surface, 28, this);
  panel->setObjectName(QStringLiteral("keyTipsPanel"));
  panel->setAccessibleName(QStringLiteral("Keyboard reference dialog"));
  panel->setFixedSize(560, 430);

  auto* list = new QGridLayout;
  list->setHorizontalSpacing(24);
  list->setVerticalSpacing(10);
  QFont descriptionFont = font();
  descriptionFont.setPixelSize(14);
  int row = 0;
  for (const KeyTip& tip : keyTipRows()) {
    auto* keys = new QHBoxLayout;
    keys->setSpacing(6);
    for (qsizetype index = 0; index < tip.keys.size(); ++index) {
      if (index > 0) keys->addWidget(new QLabel(QStringLiteral("+"), panel));
      keys->addWidget(keyboardKey(tip.keys[index], panel));
    }
    keys->addStretch(1);
    auto* description = new QLabel(tip.description, panel);
    description->setFont(descriptionFont);
    list->addLayout(keys, row, 0);
    list->addWidget(description, row, 1);
    ++row;
  }

  auto* close = new QPushButton(QStringLiteral("Close"), panel);
  close->setObjectName(QStringLiteral("keyTipsClose"));
  close->setFlat(true);
  close->setFocusPolicy(Qt::NoFocus);
  close->setCursor(Qt::PointingHandCursor);
  connect(close, &QPushButton::clicked, this, [onClose = std::move(onClose)] { onClose(); });

  auto* content = new QVBoxLayout(panel);
  content->setContentsMargins(24, 24, 24, 16);
  content->addLayout(list);
  content->addStretch(1);
  content->addWidget(close, 0, Qt::AlignRight);

  auto* layout = new QGridLayout(this);
  layout->addWidget(panel, 0, 0, Qt::AlignCenter);
}
