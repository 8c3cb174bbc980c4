#pragma once

#include "contest_run/session/station_services.h"
#include "main_app/main_app_cubit.h"

// The program's station services, created once for the application's life,
// with the start-up steps that open and load them.
class AppServices : public StationServices {
 public:
  StartupSteps startupSteps();
};
