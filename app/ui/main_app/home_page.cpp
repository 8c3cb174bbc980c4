#include "ui/main_app/home_page.h"

#include <QVBoxLayout>

#include "contest_run/session/contest_input_handler.h"
#include "contest_run/session/contest_manager.h"
#include "contest_run/session/station_services.h"
#include "ui/main_app/audio_boot.h"
#include "ui/main_page/main_page.h"

HomePage::HomePage(StationServices& services, std::shared_ptr<SettingsStore> prefs,
                   Scheduler& scheduler, QWidget* parent)
    : QWidget(parent),
      prefs_(std::move(prefs)),
      input_(std::make_unique<ContestInputHandler>()),
      manager_(std::make_unique<ContestManager>(
          services.runServices(AppSettings(*prefs_), *input_, scheduler))) {
  setObjectName(QStringLiteral("homePage"));
  setAutoFillBackground(true);
  mainPage_ = new MainPage({AppSettings(*prefs_), *manager_, *input_, services.dxccManager(),
                            services.database(), scheduler, reopenAudio, &soundOutput()},
                           this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(mainPage_);
}

// The page's panels let go of the run services before these go.
HomePage::~HomePage() {
  delete mainPage_;
}
