#pragma once

#include <vector>

#include "command.h"

// export: a stored run's contacts as a contest log.
std::vector<Command> exportCommands();
