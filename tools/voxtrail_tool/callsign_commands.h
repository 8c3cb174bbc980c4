#pragma once

#include <vector>

#include "command.h"

// prefix and normalize: the callsign helpers applied to each argument.
std::vector<Command> callsignCommands();
