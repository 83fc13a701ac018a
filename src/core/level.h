#pragma once
// The level being played, as the folders below it see it: the player, the enemies, the modes and the
// traffic tell it about a landing or a failure, and ask it for the few scene objects they
// show, through this interface. The gameplay scene's GameManager implements it; outside a gameplay
// scene there is no level, Current() is null and the callers carry on without it.
#include <string_view>
#include <vector>

#include "platform/engine/ref.h"

class Transform;
class vControlAIMelee;

class Level {
 public:
  // The level of the loaded gameplay scene; it sets itself on waking and clears itself when it goes.
  static Level* Current() { return current_; }
  static void SetCurrent(Level* level) { current_ = level; }

  // While set the player takes no damage at all (the Hulk, the tears, the success sequences).
  static inline bool NotDamagePlayer = false;

  // Told by the enemies (a kill is not told here: the level hears it as a KillEvent).
  virtual void OnDeathEnemy(vControlAIMelee* enemy) = 0;  // an enemy left every camera's view
  virtual bool IsPlayerLanded() const = 0;  // enemy spawning waits for the landing
  // On the ground and in the fight: landed, not failed (the camera circling the fallen hero, the
  // failure screen) and no scene loading over the level. A mode's clock runs only then.
  virtual bool IsPlayerPlaying() const = 0;
  virtual int KillsTowardNextPower() const = 0;
  virtual void ResetKillsTowardNextPower() = 0;  // the story's boss came

  // Told by the player.
  virtual void StartParachute() = 0;  // the hero left the drop vehicle
  virtual void PlayerFailed() = 0;    // drowned, caught or out of time
  // A power jump came down on a road: while it is in the air every listed enemy dies; otherwise
  // the list is emptied. No list does nothing.
  virtual void JumpDamageEffect(std::vector<Ref<vControlAIMelee>>* list) = 0;
  virtual void HighJumpLanded() = 0;  // a hard landing ends the high jump and its damage
  virtual bool IsRocketBlocked() const = 0;  // a rocket hit has not yet cleared its ad block
  virtual void RocketLanded() = 0;
  virtual void HideParachute() = 0;
  virtual void ShowSpecialAttackModel(bool value) = 0;  // the special attack's model instead of the hero's
  virtual void ShowGrapplingModel(bool value) = 0;      // the hanging model instead of the hero's
  virtual void EnablePlayerInput() = 0;
  virtual void ShowActionButtons(bool value) = 0;

  // Asked by the modes and the traffic.
  virtual Transform* PlayerTransform() const = 0;  // null while the scene has no player
  virtual bool PopUpShowing() const = 0;  // a progression pop-up (new power, what next, rank up) is up
  virtual bool HudShowing() const = 0;    // the action buttons are on screen
  virtual void ShowPowerButton(std::string_view powerName, bool value) = 0;  // by the power's lower-case name
  virtual void ShowPlayerCamera(bool value) = 0;
  virtual void EnableRotationCamera() = 0;  // the camera circles the hero
  virtual void PlayHulk() = 0;
  virtual void StopHulk() = 0;

 protected:
  Level() = default;
  ~Level() {
    if (current_ == this) current_ = nullptr;
  }
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;

 private:
  static inline Level* current_ = nullptr;
};
