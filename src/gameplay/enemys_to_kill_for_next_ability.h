#pragma once
// One progression row per rank, set in the scene and indexed by the stored rank.
#include <string>

struct EnemysToKillForNextAbility {
  std::string AbilityName;    // the power granted at this rank; lower-cased one of the seven power names
  std::string NextObjective;  // the what-next text once this rank is reached
  int Total = 0;              // kills needed at this rank to earn the next power
  bool Killed = false;        // set when the target is reached; nothing reads it
};
