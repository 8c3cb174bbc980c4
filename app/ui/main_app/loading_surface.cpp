#include "main_app/loading_surface.h"

#include <QGridLayout>

#include "theme/app_theme.h"
#include "widgets/circular_progress_indicator.h"

LoadingSurface::LoadingSurface(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("loadingSurface"));
  auto* indicator = new CircularProgressIndicator(this);
  indicator->setObjectName(QStringLiteral("loadingIndicator"));
  indicator->setColor(appTheme().colors.primary);
  auto* layout = new QGridLayout(this);
  layout->addWidget(indicator, 0, 0, Qt::AlignCenter);
}
