#pragma once

#include <QColor>
#include <QWidget>

// Primary colour of the application's theme.
inline const QColor kThemeSeedColor = QColor::fromRgba(0xFF0059BA);

// What shows while the application starts: a plain surface with a centred
// circular progress indicator.
class LoadingSurface : public QWidget {
 public:
  explicit LoadingSurface(QWidget* parent = nullptr);
};
