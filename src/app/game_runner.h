#pragma once
// Runs the game: sets up the data directory, the store, the trace and the device facts from the
// options, starts the first scene and steps frames until the time is up or the game quits; then
// writes the summary line. Headless runs use the fixed frame step, so a run repeats exactly; a
// window runs on the real clock, and a window that cannot be opened leaves the run headless.
#include <memory>
#include <optional>
#include <string>

#include "app/command_line.h"

class Bot;
class InputScript;
class FrontEnd;
class World;
struct RecordSetup;

class GameRunner {
 public:
  explicit GameRunner(Options options);
  ~GameRunner();  // where the parts held by pointer are complete
  int Run();  // the process exit status; 128 + the signal for a run SIGINT or SIGTERM ended (after saving)
  // Run in parts, for a host that owns the frame loop (the browser calls Step once a frame):
  // Start (false: refused, status() says how), Step until it returns false, then End's status.
  bool Start();
  bool Step();
  int End();
  int status() const { return status_; }
  // The run ended but the store did not take every write: the progress it reported is not saved.
  static constexpr int kExitWritesLost = 3;

 private:
  std::optional<std::string> Setup();
  std::optional<std::string> CheckOptions();
  std::optional<std::string> CheckRecordFile() const;
  std::optional<std::string> PrepareDataDirectory();
  std::optional<std::string> ApplyServiceOptions() const;
  void ApplyPrefSettings() const;
  void ApplyRecordedSetup(const RecordSetup& setup);
  std::optional<std::string> StartRecording() const;
  int FirstScene() const;
  void OpenWindow();
  void RetrySaving();
  int Finish();  // the number of values the store did not take
  std::string StorePath() const;
  std::string TraceError() const;

  Options options_;
  std::unique_ptr<World> world_;  // the game's world: scenes, frame loop, physics, navigation, tweens
  std::string dataDir_;
  std::unique_ptr<InputScript> script_;
  bool useScript_ = false;
  bool useBot_ = false;
  double nextSaveRetry_ = 0;
  std::unique_ptr<Bot> bot_;
  float lastStep_ = 0;  // the last frame's step: a recording ends one step after the last frame
  std::optional<std::string> error_;  // what stopped the frames, reported by End
  int status_ = 0;  // a refused start's status
  std::unique_ptr<FrontEnd> window_;  // none headless; the window module's when a window is open
};
