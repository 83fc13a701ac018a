/*
 * Names keys independently of the layout and turns those names back into labels, going from name
 * to scancode to the key that keyAt reports there.
 */
#include "app/window/key_names.h"

namespace {
bool ByPosition(SDL_Scancode code) { return code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_0; }  // letters, then 1 to 9 and 0
}  // namespace

std::string key_names::GameName(const SDL_Keysym& key) {
  return ByPosition(key.scancode) ? SDL_GetScancodeName(key.scancode) : SDL_GetKeyName(key.sym);
}

std::string key_names::Label(const std::string& gameName, SDL_Keycode (*keyAt)(SDL_Scancode)) {
  if (gameName == "Escape") return "Esc";
  if (gameName == "Return") return "Enter";
  const SDL_Scancode code = SDL_GetScancodeFromName(gameName.c_str());
  if (!ByPosition(code)) return gameName;
  const std::string printed = SDL_GetKeyName(keyAt(code));
  // SDL returns an empty name for a key it cannot name.
  return printed.empty() ? gameName : printed;
}
