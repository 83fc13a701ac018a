/*
 * Starts the game as a child process and turns the JSON lines it traces into a GameRun that tests
 * can query. A GameProcess owns one temporary directory, so runs made through the same object
 * share a data directory and can build on each other's stored progress. Run goes through RunBare,
 * which blocks until the game has ended, and reads the trace file after that. LiveGame spawns the
 * game with its trace on a pipe instead, so a test can act between two lines. The queries scan the
 * trace in order and leave it unchanged.
 */
#include "acceptance/game_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// Nothing is expanded by the shell inside single quotes. A quote in the text is closed, escaped
// and reopened: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

std::string Dump(const GameRun& run) {
  std::string out = "status " + std::to_string(run.status) + "\nstderr: " + run.stderrText + "\n";
  for (const Json& line : run.trace) {
    // The loading percentage, a line a frame, would bury the rest.
    if (line["ev"] != "text" || line["object"] != "Canvas/LoadingScript/loadingScreen/loadingText") out += line.dump() + "\n";
  }
  return out;
}

std::vector<Json> GameRun::Events(const std::string& kind) const {
  std::vector<Json> out;
  for (const Json& line : trace) {
    if (line.value("ev", "") == kind) out.push_back(line);
  }
  return out;
}

std::vector<Json> GameRun::EnemyEvents(const std::string& kind) const {
  std::vector<Json> out;
  for (const Json& line : Events(kind)) {
    if (!line.contains("kind")) out.push_back(line);
  }
  return out;
}

std::vector<Json> GameRun::EventsOfKind(const std::string& kind, const std::string& thing) const {
  std::vector<Json> out;
  for (const Json& line : Events(kind)) {
    if (line.value("kind", "") == thing) out.push_back(line);
  }
  return out;
}

// An empty match accepts the first event of the kind. A search that starts at npos finds nothing
// and returns npos again, so in a chain of searches a check of the last index also covers the
// earlier ones.
std::size_t GameRun::IndexOf(const std::string& kind, const Json& match, std::size_t from) const {
  for (std::size_t i = from; i < trace.size(); ++i) {
    const Json& line = trace[i];
    if (line.value("ev", "") != kind) continue;
    bool all = true;
    for (const auto& [key, value] : match.items()) all = all && line.contains(key) && line[key] == value;
    if (all) return i;
  }
  return std::string::npos;
}

GameProcess::GameProcess() {
  std::string pattern = (fs::temp_directory_path() / "brakvold-run-XXXXXX").string();
  // mkdtemp writes the final name over the X's, so it needs the string's own writable buffer.
  dir_ = mkdtemp(pattern.data());
}

GameProcess::~GameProcess() {
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

GameRun GameProcess::RunBare(const std::vector<std::string>& args) const {
  const char* bin = binary.empty() ? std::getenv("BRAKVOLD_BIN") : binary.c_str();
  GameRun run;
  if (bin == nullptr) {
    run.stderrText = "BRAKVOLD_BIN is not set";
    return run;
  }
  const std::string errPath = dir_ + "/stderr.txt";
  std::string command;
  for (const auto& a : launcher) command += Quote(a) + " ";
  command += Quote(bin);
  for (const auto& a : args) command += " " + Quote(a);
  command += " >/dev/null 2>" + Quote(errPath);
  const int raw = std::system(command.c_str());
  // std::system returns a wait status, not an exit code, so the code has to be unpacked before a
  // test can compare it with 0 or 2.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.stderrText = ReadFile(errPath);
  return run;
}

GameRun GameProcess::Run(std::vector<std::string> args, const std::string& script) const {
  const std::string tracePath = dir_ + "/trace.jsonl";
  // Without this, a game that stops before it opens its trace would hand back the lines of the
  // previous run.
  fs::remove(tracePath);
  if (!script.empty()) {
    std::ofstream(dir_ + "/script.jsonl") << script;
    args.insert(args.end(), {"--script", dir_ + "/script.jsonl"});
  }
  args.insert(args.begin(), {"--headless", "--trace", tracePath, "--data-dir", dataDir()});
  GameRun run = RunBare(args);
  std::istringstream lines(ReadFile(tracePath));
  for (std::string line; std::getline(lines, line);) {
    Json parsed = Json::parse(line, nullptr, false);
    if (!parsed.is_discarded()) run.trace.push_back(std::move(parsed));
  }
  return run;
}

LiveGame::LiveGame(const GameProcess& game, std::vector<std::string> args) : errPath_(game.dir() + "/live-stderr.txt") {
  const char* bin = std::getenv("BRAKVOLD_BIN");
  if (bin == nullptr) {
    run_.stderrText = "BRAKVOLD_BIN is not set";
    return;
  }
  std::vector<std::string> command = game.launcher;
  command.push_back(bin);
  command.insert(command.end(), {"--headless", "--trace", "-", "--data-dir", game.dataDir()});
  command.insert(command.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of command, which must not change from here until the
  // spawn.
  for (std::string& a : command) argv.push_back(a.data());
  argv.push_back(nullptr);
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  extern char** environ;
  if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to give up its copy of the writing end, or reading would never reach the end of
  // the trace.
  close(pipeEnds[1]);
  trace_ = fdopen(pipeEnds[0], "r");
}

LiveGame::~LiveGame() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (trace_ != nullptr) std::fclose(trace_);
}

bool LiveGame::ReadUntil(const std::string& kind, const Json& match) {
  if (trace_ == nullptr) return false;
  std::string line;
  for (int c; (c = std::fgetc(trace_)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    Json parsed = Json::parse(line, nullptr, false);
    line.clear();
    if (parsed.is_discarded()) continue;
    run_.trace.push_back(std::move(parsed));
    // Only the line just added is tested, so an event read by an earlier call does not match
    // again.
    if (run_.IndexOf(kind, match, run_.trace.size() - 1) != std::string::npos) return true;
  }
  return false;
}

void LiveGame::Signal(int signal) const {
  if (pid_ > 0) kill(pid_, signal);
}

void LiveGame::CloseTrace() {
  if (trace_ != nullptr) std::fclose(trace_);
  trace_ = nullptr;
}

GameRun LiveGame::Wait() {
  // Matches nothing and so drains the trace. This has to come before waitpid: a game blocked on a
  // full pipe would never end.
  ReadUntil("no such kind");
  if (pid_ > 0) {
    int raw = 0;
    waitpid(pid_, &raw, 0);
    run_.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // The process is reaped, so the destructor must no longer signal or wait for this number.
    pid_ = -1;
  }
  run_.stderrText = ReadFile(errPath_);
  return run_;
}

