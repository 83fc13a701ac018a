/*
 * Parses the command line, then either exits with its status or runs the game.
 */
#include <variant>

#include "app/command_line.h"
#include "app/game_runner.h"

int main(int argc, char** argv) {
  auto parsed = ParseCommandLine(argc, argv);
  if (auto* status = std::get_if<int>(&parsed)) return *status;
  return GameRunner(std::get<Options>(std::move(parsed))).Run();
}
