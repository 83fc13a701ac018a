#pragma once
// Runs the built game (BRAKVOLD_BIN) headless in a temporary directory and reads its trace back.
#include <nlohmann/json.hpp>
#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/log/event_trace.h"

struct GameRun {
  int status = -1;
  std::string stderrText;
  std::vector<Json> trace;

  std::vector<Json> Events(const std::string& kind) const;
  // The spawn or death events of enemies: those without a "kind" (vehicles and the population's
  // characters and boss carry one).
  std::vector<Json> EnemyEvents(const std::string& kind) const;
  // The spawn or death events of one kind of thing ("vehicle", "character", "boss").
  std::vector<Json> EventsOfKind(const std::string& kind, const std::string& thing) const;
  // Index of the first event of the kind whose fields include every member of match; npos if none.
  std::size_t IndexOf(const std::string& kind, const Json& match, std::size_t from = 0) const;
  bool Has(const std::string& kind, const Json& match) const { return IndexOf(kind, match) != std::string::npos; }
};

// The status, standard error and trace of a run, for a failed expectation's message.
std::string Dump(const GameRun& run);

class GameProcess {
 public:
  GameProcess();
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // Adds --headless, --trace and --data-dir; a non-empty script is written to a file and passed.
  GameRun Run(std::vector<std::string> args, const std::string& script = "") const;
  // Runs the game with exactly these arguments and reads only its status and standard error.
  GameRun RunBare(const std::vector<std::string>& args) const;
  // Prepended to the command line (a program that runs the game as another user); empty: none.
  std::vector<std::string> launcher;
  std::string binary;  // the game to run; empty: the build's (BRAKVOLD_BIN)
  std::string dataDir() const { return dir_ + "/data"; }
  std::string dir() const { return dir_; }

 private:
  std::string dir_;
};

// The built game running headless with its trace on a pipe, for tests that act while it plays (a
// signal, a closed pipe, a disk that fills or empties). The game can run only a pipe's buffer
// ahead of what the test has read, so acting on a trace line acts close to that point of play,
// without a sleep.
class LiveGame {
 public:
  // Adds --headless, --trace - and --data-dir; the process's launcher is put before the game.
  LiveGame(const GameProcess& game, std::vector<std::string> args);
  ~LiveGame();  // a game still running is killed
  LiveGame(const LiveGame&) = delete;
  LiveGame& operator=(const LiveGame&) = delete;

  // Reads on to the first line of the kind whose fields include every member of match; false at
  // the end of the trace. Every line read is kept in the run Wait returns.
  bool ReadUntil(const std::string& kind, const Json& match = Json::object());
  void Signal(int signal) const;
  void CloseTrace();  // the reading end: the game's next trace line meets a closed pipe
  // Reads the rest of the trace, waits for the game to end and returns its status (-1 when a
  // signal ended it), standard error and trace.
  GameRun Wait();

 private:
  pid_t pid_ = -1;
  std::FILE* trace_ = nullptr;
  std::string errPath_;
  GameRun run_;
};

