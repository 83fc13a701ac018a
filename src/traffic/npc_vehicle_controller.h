#pragma once
// A traffic car's reactions to what is inside its trigger volume (round the car and reaching a
// little ahead of it):
//   - the laser beam ("Laser") sets it burning: 1 s later the blast shows, the car turns black and
//     stops; 5 s after that it is destroyed (its Movement tells the spawner);
//   - another car ("AiCar") ahead: this one waits and the other drives on at 10 (the same pair is
//     told to the car ahead, which ignores the car behind it);
//   - the player ("Player"): it stops.
// When something leaves, the car drives on at 10. Two faults of the plain rules are mended here:
// a car stopped for the player is not sent on by the car queued behind it, and a car waiting
// behind one that was destroyed (which leaves without a name) drives on.
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "traffic/movement.h"

class Collider;

class NpcVehicleController final : public Component {
  COMPONENT(NpcVehicleController)
 public:
  static constexpr float kBurnDelay = 1;     // seconds of game time from the hit to the blast
  static constexpr float kDestroyDelay = 5;  // seconds of game time from the blast to removal
  static constexpr float kGoSpeed = 10;      // what a car drives on at after a stop

  Ref<Movement> CarMovement;      // the car's own Movement
  Ref<GameObject> BlustParticle;  // the burning effect, inactive until used
  bool InLaserAttack = false;     // the laser is inside and a burn has started

  bool playerAhead() const { return playerAhead_; }

  // The first step inside is an enter, the later ones stays: both react.
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerStay(Collider* other) override;
  void OnTriggerExit(Collider* other) override;
  Coroutine DestroyCar();

 private:
  bool Ahead(const GameObject& otherCar) const;
  void TellToGo(GameObject& otherCar);
  void SetSpeed(float speed);
  void Blacken();  // the whole model chars, not only the body's box; the blast keeps its colour

  bool playerAhead_ = false;  // the player was inside at the last step and has not left
  bool burnt_ = false;        // the blast has shown: a second burn sequence changes nothing more
};
