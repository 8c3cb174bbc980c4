#pragma once

#include <vector>

#include "command.h"

// answers: the callers a live run would get, drawn from the shipped callsign pool.
std::vector<Command> answersCommands();
