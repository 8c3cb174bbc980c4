#pragma once

#include <QWidget>

// What shows while the application starts: a plain surface with a centred
// circular progress indicator.
class LoadingSurface : public QWidget {
 public:
  explicit LoadingSurface(QWidget* parent = nullptr);
};
