#pragma once
// What the window draws over a fight so that it reads: a health bar over every live enemy's head
// (it flashes white when hit, and turns yellow while the enemy winds up a blow), the hero's own health bar on the HUD, the
// damage of each hit rising from where it landed, the arc of the hero's swing, an arrow at the
// screen's edge toward an enemy winding up a blow off the screen, and in the target hunt a mark
// over every target with an arrow toward the nearest one off the screen (the first-play
// tutorial's objective is a label of the level's HUD). It only reads the game; a run plays the same
// with or without it. It names the sound a moment calls for ("hit" as a blow lands, "death" as an
// enemy falls) to onSound, which the window plays. It draws into ImGui's background list before the
// screens are painted, so the HUD and an open pop-up lie over it.
#include <functional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/math.h"

class vHealthController;

class FightOverlay {
 public:
  // viewProjection: the frame's camera; size: the screen in pixels; now: unscaled seconds.
  void Draw(const glm::mat4& viewProjection, Vector2 size, double now);
  std::function<void(const char* sound)> onSound;

 private:
  struct Number {
    Vector3 at;
    int amount;
    double shownAt;
  };
  void DrawEnemies(const glm::mat4& viewProjection, Vector2 size, double now);
  void DrawHero(const glm::mat4& viewProjection, Vector2 size, double now);
  void DrawNumbers(const glm::mat4& viewProjection, Vector2 size, double now);
  void NoteHealth(const vHealthController& health, const Vector3& head, double now);

  struct Seen {
    float health;
    double hitAt;  // unscaled seconds of the last hit; negative: none yet
    bool dead;
  };
  std::unordered_map<const vHealthController*, Seen> seen_;  // to see each hit land
  std::vector<Number> numbers_;
  const vHealthController* heroHealth_ = nullptr;  // compared only, never followed
};
