#pragma once

#include <vector>

#include "command.h"

// derive: the seeds of a run's random streams.
std::vector<Command> randomCommands();
