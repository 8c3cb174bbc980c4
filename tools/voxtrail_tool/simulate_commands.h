#pragma once

#include <vector>

#include "command.h"

// simulate: a whole training run on a virtual clock with an automated operator.
std::vector<Command> simulateCommands();
