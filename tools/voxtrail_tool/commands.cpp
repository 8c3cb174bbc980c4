#include "answers_commands.h"
#include "audio_commands.h"
#include "callsign_commands.h"
#include "command.h"
#include "dxcc_commands.h"
#include "export_commands.h"
#include "random_commands.h"
#include "simulate_commands.h"
#include "stats_commands.h"

const std::vector<Command>& allCommands() {
  static const std::vector<Command> commands = [] {
    std::vector<Command> all;
    for (const std::vector<Command>& group :
         {answersCommands(), audioCommands(), callsignCommands(), dxccCommands(), exportCommands(),
          randomCommands(), simulateCommands(), statsCommands()}) {
      all.insert(all.end(), group.begin(), group.end());
    }
    return all;
  }();
  return commands;
}
