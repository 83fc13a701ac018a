#pragma once
// --fresh empties the data directory. The player's own one (the default, holding their coins,
// powers and unlocks) is emptied only after they confirm on the terminal; a directory named with
// --data-dir, or one that holds nothing yet, is emptied without asking.
#include <iosfwd>
#include <string>

class FreshStart {
 public:
  // Whether the run may empty dataDir. named: it came from --data-dir. A question goes to out and
  // the answer is read from in only when interactive (a terminal); without one the answer is no.
  static bool MayEmpty(const std::string& dataDir, bool named, bool interactive, std::istream& in, std::ostream& out);
  // The same on the process's own terminal.
  static bool MayEmpty(const std::string& dataDir, bool named);
};
