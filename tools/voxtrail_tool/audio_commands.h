#pragma once

#include <vector>

#include "command.h"

// speak, pileup, noise-bed: the program's audio written to WAV files.
std::vector<Command> audioCommands();
