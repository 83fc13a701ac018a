#pragma once
// Runs the game: sets up the data directory, the store, the trace and the device facts from the
// options, starts the first scene and steps frames until the time is up or the game quits; then
// writes the summary line. Headless runs use the fixed frame step, so a run repeats exactly.
#include <optional>
#include <string>

#include "app/bot.h"
#include "app/command_line.h"
#include "app/input_script.h"

class GameRunner {
 public:
  explicit GameRunner(Options options) : options_(std::move(options)) {}
  int Run();  // the process exit status

 private:
  std::optional<std::string> Setup();
  std::optional<std::string> PrepareDataDirectory();
  std::optional<std::string> ApplyServiceOptions() const;
  void ApplyPrefSettings() const;
  std::optional<std::string> StartFirstScene() const;
  std::optional<std::string> Loop();
  void Finish();

  Options options_;
  std::string dataDir_;
  InputScript script_;
  bool useScript_ = false;
  bool useBot_ = false;
  Bot bot_;
};
