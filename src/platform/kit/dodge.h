#pragma once
// The hero's dodge: a short dash away from the attacker (the nearest enemy winding up a blow
// within threatReach, else the nearest living one, else along the move stick, else backwards),
// with a moment in which no blow lands, then a rest before the next. A blow wound up at the hero
// misses when it falls in that moment or when the dash has carried the hero out of its reach.
// Only on the ground and while nothing else (climbing, gliding) steers the body.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/kit/health_controller.h"
#include "platform/kit/third_person_controller.h"
#include "platform/physics/rigid_body.h"

class GameObject;

class vDodge final : public Component {
  COMPONENT(vDodge)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  std::string dodgeKey = "Q";
  std::string threatTag = "Enemy";
  float dashDistance = 3.5f;        // metres the dash covers on open ground
  float dashSeconds = 0.25f;
  float invulnerableSeconds = 0.4f; // from the press: no blow lands in this moment
  float restSeconds = 1.2f;         // from the press until the next dodge
  float threatReach = 6;            // metres: an enemy this near is the one dodged from
  Ref<vThirdPersonController> controller;  // these three are taken from the object when not set
  Ref<Rigidbody> body;
  Ref<vHealthController> health;

  // Dashes when ready; true when it did.
  bool Dodge();
  bool isDashing() const;
  // Seconds of scaled time until the next dodge may start, and that rest as a share done (0 to 1).
  float restLeft() const;
  float restShare() const;
  double lastDodgeTime() const { return lastDodgeTime_; }  // scaled; negative: none yet

  void Awake() override;
  void Update() override;       // the key
  void FixedUpdate() override;  // the dash's velocity, and its end
  void OnDisable() override;    // a dash cut short hands the body back

 private:
  Vector3 AwayFromThreat() const;
  void EndDash();

  double lastDodgeTime_ = -1;
  Vector3 direction_{0, 0, 0};
  bool dashing_ = false;
  mutable std::vector<GameObject*> threats_;  // reused: gathered at each press
};
