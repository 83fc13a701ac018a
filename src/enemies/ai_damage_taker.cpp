#include "enemies/ai_damage_taker.h"

void AiDamageTaker::OnParticleCollision(GameObject* other) {
  if (other == nullptr || other->tag != "Enemy") return;
  Enemy = other;
  StartCoroutine(RemoveAfterDelay(Enemy));
}

// A removal whose enemy has already gone simply ends.
Coroutine AiDamageTaker::RemoveAfterDelay(Ref<GameObject> enemy) {
  co_await Wait{kRemoveDelay};
  if (enemy) Destroy(enemy.get());
}
