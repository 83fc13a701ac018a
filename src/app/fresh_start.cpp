/*
 * Settles whether a data directory may be emptied: one overload holds the rules and takes its
 * streams as arguments, the other binds it to the process's terminal.
 */
#include "app/fresh_start.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {
bool HoldsAnything(const std::string& dir) {
  std::error_code ec;
  return fs::is_directory(dir, ec) && !fs::is_empty(dir, ec);
}

bool IsYes(std::string answer) {
  std::transform(answer.begin(), answer.end(), answer.begin(), [](unsigned char c) { return std::tolower(c); });
  // Blank text ends up empty, which is a no; " Yes\r" becomes "yes".
  answer.erase(0, answer.find_first_not_of(" \t"));
  answer.erase(answer.find_last_not_of(" \t\r") + 1);
  return answer == "y" || answer == "yes";
}
}  // namespace

bool FreshStart::MayEmpty(const std::string& dataDir, bool named, bool interactive, std::istream& in, std::ostream& out) {
  if (named || !HoldsAnything(dataDir)) return true;
  if (!interactive) return false;
  out << "--fresh erases your saved game in " << dataDir << " (coins, powers, unlocks). Erase it? [y/N] " << std::flush;
  std::string answer;
  // End of input or a failed read counts as a no.
  return static_cast<bool>(std::getline(in, answer)) && IsYes(answer);
}

bool FreshStart::MayEmpty(const std::string& dataDir, bool named) {
  return MayEmpty(dataDir, named, isatty(STDIN_FILENO) != 0, std::cin, std::cerr);
}
