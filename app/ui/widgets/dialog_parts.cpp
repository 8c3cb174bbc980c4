#include "widgets/dialog_parts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <algorithm>

#include "theme/app_theme.h"

QLabel* dialogHeading(QDialog& dialog, const QString& title) {
  dialog.setWindowTitle(title);
  auto* heading = new QLabel(title, &dialog);
  heading->setObjectName(QStringLiteral("dialogHeading"));
  heading->setFont(appTheme().text.headlineSmall);
  return heading;
}

QScrollArea* dialogScrollArea(QWidget* content, QWidget* parent, int maxHeight) {
  auto* scroll = new QScrollArea(parent);
  scroll->setWidget(content);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setMinimumHeight(std::min(content->sizeHint().height(), maxHeight));
  return scroll;
}

QHBoxLayout* dialogActions(const QList<QWidget*>& leading, const QList<QWidget*>& trailing) {
  auto* actions = new QHBoxLayout;
  for (QWidget* button : leading) actions->addWidget(button);
  actions->addStretch(1);
  for (QWidget* button : trailing) actions->addWidget(button);
  return actions;
}
