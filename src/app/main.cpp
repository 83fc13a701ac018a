/*
 * Runs the game once from its command line.
 */
#include <variant>

#include "app/command_line.h"
#include "app/game_runner.h"
#include "app/stop_signals.h"

int main(int argc, char** argv) {
  auto parsed = ParseCommandLine(argc, argv);
  if (auto* status = std::get_if<int>(&parsed)) return *status;
  // Installed first, so a signal during the runner's construction is kept.
  StopSignals::Install();
  return GameRunner(std::get<Options>(std::move(parsed))).Run();
}
