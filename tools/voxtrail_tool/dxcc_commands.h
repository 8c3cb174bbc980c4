#pragma once

#include <vector>

#include "command.h"

// dxcc: entity, continent and zones of each callsign from the built-in prefix table.
std::vector<Command> dxccCommands();
