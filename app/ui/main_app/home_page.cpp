#include "ui/main_app/home_page.h"

HomePage::HomePage(std::shared_ptr<SettingsStore> prefs, QWidget* parent)
    : QWidget(parent), prefs_(std::move(prefs)) {
  setObjectName(QStringLiteral("homePage"));
  setAutoFillBackground(true);
}
