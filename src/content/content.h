#pragma once
// The game's content: every scene in build order and the operations the scenes bind.
#include <string>

struct ContentSettings {
  std::string dataDir;       // analytics logs and the advertising id live here
  std::string remoteConfig;  // remote configuration source; empty: the shipped default
  std::string adDemand;      // ad-demand profile; empty: the shipped default
};

void RegisterContent(const ContentSettings& settings);
