#include "main.h"

#include <QVBoxLayout>
#include <QWidget>

#include "ui/main_app/main_app.h"

int runApp(QWidget* window, const QStringList& arguments) {
  Q_UNUSED(arguments);
  if (window == nullptr) {
    return 1;
  }
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new MainApp(window));
  return 0;
}
