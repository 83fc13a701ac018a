// Keys by position: the letter and digit keys reach the game by where they sit, whatever the
// layout prints on them, and the caps on the buttons show what the player's keyboard prints.
#include <gtest/gtest.h>

#include "app/window/key_names.h"

namespace {
// A US keyboard prints on each letter and digit key what its place is named.
SDL_Keycode Us(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return SDLK_a + (code - SDL_SCANCODE_A);
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return SDLK_1 + (code - SDL_SCANCODE_1);
  return code == SDL_SCANCODE_0 ? SDLK_0 : SDLK_UNKNOWN;
}

// A French keyboard: the key at the US W is marked Z, at the US A is Q, and the digits' row
// prints &, é, ... unshifted.
SDL_Keycode Azerty(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_W: return SDLK_z;
    case SDL_SCANCODE_A: return SDLK_q;
    case SDL_SCANCODE_Q: return SDLK_a;
    case SDL_SCANCODE_Z: return SDLK_w;
    case SDL_SCANCODE_1: return SDLK_AMPERSAND;
    default: return Us(code);
  }
}

SDL_Keysym Key(SDL_Scancode code, SDL_Keycode sym) {
  SDL_Keysym key{};
  key.scancode = code;
  key.sym = sym;
  return key;
}
}  // namespace

TEST(KeyNames, LettersAndDigitsAreNamedByPlaceAndTheOtherKeysByWhatTheyAre) {
  struct Case {
    SDL_Scancode code;
    SDL_Keycode sym;  // what a French layout reports for it
    const char* game;
  };
  const Case cases[] = {{SDL_SCANCODE_W, SDLK_z, "W"},      {SDL_SCANCODE_A, SDLK_q, "A"},         {SDL_SCANCODE_1, SDLK_AMPERSAND, "1"},
                        {SDL_SCANCODE_F, SDLK_f, "F"},      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, "Escape"},
                        {SDL_SCANCODE_UP, SDLK_UP, "Up"},   {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, "Left Shift"},
                        {SDL_SCANCODE_SPACE, SDLK_SPACE, "Space"}};
  for (const Case& c : cases) EXPECT_EQ(key_names::GameName(Key(c.code, c.sym)), c.game) << c.game;
}

TEST(KeyNames, ACapShowsWhatTheLayoutPrintsOnTheKeyTheGameNames) {
  struct Case {
    const char* game;
    const char* french;
    const char* us;
  };
  const Case cases[] = {{"W", "Z", "W"},      {"A", "Q", "A"},          {"1", "&", "1"},        {"5", "5", "5"},
                        {"Escape", "Esc", "Esc"}, {"Return", "Enter", "Enter"}, {"Space", "Space", "Space"}};
  for (const Case& c : cases) {
    EXPECT_EQ(key_names::Label(c.game, Azerty), c.french) << c.game;
    EXPECT_EQ(key_names::Label(c.game, Us), c.us) << c.game;
  }
}
