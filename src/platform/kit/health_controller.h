#pragma once
// Health of a kit character (the player, and through the melee AI every enemy): the health-change
// operation, the damage step with the game's rule, the dead flag and the on-dead event.
#include <functional>

#include "platform/engine/component.h"
#include "platform/kit/damage.h"

class vHealthController : public Component {
  COMPONENT(vHealthController)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  // The game's damage rule: given the owner and the damage of a hit, the health the hit takes. A
  // result below 0 ignores the hit entirely (no event is raised, nothing changes). Unset, every
  // hit takes its full value. Each world has its own (a part of it), which the game's player sets
  // when it wakes: a world without one, as the kit's own tests build, keeps full hits. Main thread
  // only, like every kit step.
  using DamageRule = std::function<float(const vHealthController&, float damage)>;
  static void SetDamageRule(DamageRule rule);

  int maxHealth = 100;
  float currentHealth = 100;
  bool fillHealthOnStart = true;  // start at maxHealth, unless health was set before the first frame
  bool isDead = false;            // set once health reaches 0; only clearing it lets the owner die again
  bool isImmortal = false;        // hits raise their events but take no health
  float healthRecovery = 0;       // health per second regained while alive; 0 for none
  float healthRecoveryDelay = 0;  // seconds after a hit before recovery resumes

  ObjectEvent onDead;                 // the owner's object, once per death
  DamageEvent onStartReceiveDamage;   // every hit the rule lets through, before health changes
  DamageEvent onReceiveDamage;        // hits worth more than 0, after health changed

  // Sets health to value, clamped to 0..maxHealth; at 0 marks a living owner dead and raises onDead.
  void ChangeHealth(float value);
  // The damage step: a dodge's moment, the game's rule, the start event, the recovery delay, the health change,
  // the damage event, the death check.
  void TakeDamage(const vDamage& damage);
  // No hit lands until then (scaled seconds): none is counted, no event is raised (a dodge).
  void IgnoreHitsUntil(double time) { hitsIgnoredUntil_ = time; }
  bool ignoresHits() const;

  void Start() override;
  void Update() override;  // health recovery

 protected:
  void CheckHealth();  // the death check, shared by both ways health changes

 private:
  bool healthSet_ = false;          // health was set before Start: keep it
  float recoveryDelayLeft_ = 0;
  double hitsIgnoredUntil_ = -1;
};
