#include "ui/main_app/main_app.h"

#include <QGridLayout>

#include "ui/common/circular_progress_indicator.h"

namespace {
// Primary colour of the application's theme.
const QColor kSeedColor = QColor::fromRgba(0xFF0059BA);
}  // namespace

MainApp::MainApp(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  auto* indicator = new CircularProgressIndicator(this);
  indicator->setObjectName(QStringLiteral("loadingIndicator"));
  indicator->setColor(kSeedColor);
  auto* layout = new QGridLayout(this);
  layout->addWidget(indicator, 0, 0, Qt::AlignCenter);
}
