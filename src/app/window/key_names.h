#pragma once
// How the window names a key for the game, and how it labels one for the player. The letter and
// digit keys are named by where they sit (their scancode, as on a US keyboard), so WASD, F and 1 to
// 7 lie under the same fingers on every layout: on a French keyboard the game's "W" is the key
// marked Z. Every other key is named by what it is (Escape, Return, the arrows). A label shows what
// the player's own keyboard prints on the key the game names.
#include <string>

#include <SDL.h>

namespace key_names {
// The game's name of the key of a key event.
std::string GameName(const SDL_Keysym& key);
// The label of the key the game names; keyAt gives the key the layout puts at a place (SDL's own
// by default). Escape and Return read as on a keyboard's caps: "Esc", "Enter".
std::string Label(const std::string& gameName, SDL_Keycode (*keyAt)(SDL_Scancode) = SDL_GetKeyFromScancode);
}  // namespace key_names
