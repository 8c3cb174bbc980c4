#include "widgets/dialog_parts.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <algorithm>

#include "theme/app_theme.h"

namespace {

// A line round the dialog's edge, drawn over its content and blind to the
// mouse: without a window manager's frame the dialog still stands apart from
// the page behind it.
class DialogBorder : public QWidget {
 public:
  explicit DialogBorder(QDialog& dialog) : QWidget(&dialog) {
    setObjectName(QStringLiteral("dialogBorder"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    dialog.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
      setGeometry(parentWidget()->rect());
      raise();
    }
    return false;
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(QPen(appTheme().colors.outline, kWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(
        QRectF(rect()).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
  }

 private:
  static constexpr int kWidth = 2;
};

}  // namespace

QLabel* dialogHeading(QDialog& dialog, const QString& title) {
  dialog.setWindowTitle(title);
  new DialogBorder(dialog);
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
