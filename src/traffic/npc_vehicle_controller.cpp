#include "traffic/npc_vehicle_controller.h"

#include <nlohmann/json.hpp>

#include "platform/engine/scratch.h"
#include "platform/log/debug.h"
#include "platform/log/event_trace.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"

void NpcVehicleController::OnTriggerEnter(Collider* other) { OnTriggerStay(other); }

void NpcVehicleController::OnTriggerStay(Collider* other) {
  if (other == nullptr) return;
  const std::string& tag = other->gameObject()->tag;
  if (tag == "Laser" && !InLaserAttack) {
    Debug::Log("LaserEnter");
    StartCoroutine(DestroyCar());
    InLaserAttack = true;
  }
  if (tag == "AiCar" && Ahead(*other->gameObject())) {
    TellToGo(*other->gameObject());
    SetSpeed(0);
  }
  if (tag == "Player") {
    playerAhead_ = true;
    SetSpeed(0);
  }
}

void NpcVehicleController::OnTriggerExit(Collider* other) {
  // A destroyed car, enemy or player leaves without a name: nothing holds this car any more.
  const std::string* tag = other != nullptr ? &other->gameObject()->tag : nullptr;
  if (tag == nullptr || *tag == "AiCar" || *tag == "Enemy" || *tag == "Player") {
    if (tag != nullptr && *tag == "Player") playerAhead_ = false;
    SetSpeed(kGoSpeed);
  }
  if (tag != nullptr && *tag == "Laser" && InLaserAttack) {
    Debug::Log("LaserExit");
    InLaserAttack = false;
  }
}

// A pair of car volumes is told to both cars: only the one behind waits.
bool NpcVehicleController::Ahead(const GameObject& otherCar) const {
  return glm::dot(otherCar.transform()->position() - transform()->position(), transform()->forward()) > 0;
}

// The car ahead drives on, unless it is itself waiting for the player.
void NpcVehicleController::TellToGo(GameObject& otherCar) {
  auto* ahead = otherCar.GetComponent<NpcVehicleController>();
  if (ahead != nullptr && ahead->playerAhead_) return;
  if (auto* movement = otherCar.GetComponent<Movement>()) movement->speed = kGoSpeed;
}

void NpcVehicleController::SetSpeed(float speed) {
  if (CarMovement) CarMovement->speed = speed;
}

// A function of its own, not inline in the burn sequence: a lent list must be given back before
// the sequence waits, or its nesting level would stay taken across other code's lists.
void NpcVehicleController::Blacken() {
  const Scratch<MeshRenderer*> looks;
  gameObject()->GetComponentsInChildren(*looks);
  for (MeshRenderer* look : *looks) {
    if (BlustParticle && look->gameObject() == BlustParticle.get()) continue;
    Material material = look->material;
    material.color = {0, 0, 0, 1};
    look->material = material;
  }
}

Coroutine NpcVehicleController::DestroyCar() {
  co_await Wait{kBurnDelay};
  // The car's body and its volume ahead can each leave and meet the beam again: one blast.
  if (burnt_) co_return;
  burnt_ = true;
  if (BlustParticle) BlustParticle->SetActive(true);
  Blacken();
  if (CarMovement) CarMovement->SetEnabled(false);
  if (EventTrace::isOpen()) EventTrace::Emit("death", {{"object", gameObject()->Path()}, {"kind", "vehicle"}, {"op", "burn"}});
  co_await Wait{kDestroyDelay};
  Destroy(gameObject());
}
