#pragma once

#include <QWidget>

// The root view of the application. While the application starts it shows the
// loading surface: a plain background with a centred progress indicator.
class MainApp : public QWidget {
  Q_OBJECT

 public:
  explicit MainApp(QWidget* parent = nullptr);
};
