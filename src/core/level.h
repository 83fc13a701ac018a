#pragma once
// The level being played, as the folders below it see it: the player, the enemies, the modes and the
// traffic tell it about a landing or a failure, and ask it where the hero is. The gameplay scene's
// GameManager offers it as a scene service (Component::Service<Level>()); outside a gameplay scene
// there is none and the callers carry on without it. What the hero's powers, its models and the
// rank's progress answer are services of their own (hero_powers.h, hero_display.h,
// power_progress.h), offered by the part of the level that owns them.
#include <string_view>

class Transform;
class vControlAIMelee;

class Level {
 public:
  // While set the player takes no damage at all (the Hulk, the tears, the success sequences): set
  // by the level's powers and flow and by the modes' victories, read by the damage rule, which asks
  // the player's scene for its level.
  bool NotDamagePlayer = false;

  virtual void OnDeathEnemy(vControlAIMelee* enemy) = 0;  // an enemy left every camera's view
  virtual bool IsPlayerLanded() const = 0;  // enemy spawning waits for the landing
  // On the ground and in the fight: landed, not failed (the camera circling the fallen hero, the
  // failure screen) and no scene loading over the level. A mode's clock runs only then.
  virtual bool IsPlayerPlaying() const = 0;
  virtual void StartParachute() = 0;  // the hero left the drop vehicle
  virtual void PlayerFailed() = 0;    // drowned, caught or out of time
  virtual Transform* PlayerTransform() const = 0;  // null while the scene has no player

 protected:
  Level() = default;
  ~Level() = default;
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;
};
