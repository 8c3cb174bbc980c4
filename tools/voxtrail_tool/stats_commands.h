#pragma once

#include <vector>

#include "command.h"

// stats: what the operator copies wrong, per letter and digit, over every
// contact of a database.
std::vector<Command> statsCommands();
