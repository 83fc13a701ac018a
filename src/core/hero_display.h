#pragma once
// What the level shows of the hero and its HUD, as the player's components and the modes switch it:
// the model for the special attack or the hook, the parachute, the action buttons and the
// player's camera. A gameplay scene offers it as a scene service (Component::Service<HeroDisplay>()).
class HeroDisplay {
 public:
  virtual void HideParachute() = 0;
  virtual void ShowSpecialAttackModel(bool value) = 0;  // the special attack's model instead of the hero's
  virtual void ShowGrapplingModel(bool value) = 0;      // the hanging model instead of the hero's
  virtual void EnablePlayerInput() = 0;
  virtual void ShowActionButtons(bool value) = 0;
  virtual bool HudShowing() const = 0;  // the action buttons are on screen
  virtual void ShowPlayerCamera(bool value) = 0;

 protected:
  HeroDisplay() = default;
  ~HeroDisplay() = default;
  HeroDisplay(const HeroDisplay&) = delete;
  HeroDisplay& operator=(const HeroDisplay&) = delete;
};
