#include "player/laser_trigger_check.h"

#include <algorithm>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/log/debug.h"
#include "platform/physics/collider.h"
#include "player/enemy_kill.h"

// The first step inside is an enter, the later ones stays: both catch.
void LaserTriggerCheck::OnTriggerEnter(Collider* other) { Catch(other); }
void LaserTriggerCheck::OnTriggerStay(Collider* other) { Catch(other); }

void LaserTriggerCheck::OnDisable() {
  waiting_.clear();  // their finishes stopped with the object
  LinkedWithEnemy = false;
}

void LaserTriggerCheck::Catch(Collider* other) {
  if (other == nullptr || other->gameObject()->tag != "Enemy") return;
  vControlAIMelee* enemy = EnemyController(other->gameObject(), "LaserTriggerCheck");
  if (enemy == nullptr || enemy->isDead || Waiting(enemy)) return;
  Debug::Log("LeaserHitEnemy");
  if (Debug::InfoHeard()) Debug::Log(enemy->gameObject()->Path() + " (" + enemy->TypeName() + ")");
  enemyController = enemy;
  LinkedWithEnemy = true;
  waiting_.emplace_back(enemy);
  StartCoroutine(FinishEnemy(enemy));
}

bool LaserTriggerCheck::Waiting(const vControlAIMelee* enemy) const {
  return std::any_of(waiting_.begin(), waiting_.end(), [enemy](const Ref<vControlAIMelee>& w) { return w == enemy; });
}

Coroutine LaserTriggerCheck::FinishEnemy(Ref<vControlAIMelee> enemy) {
  co_await Wait{kFinishDelay};
  std::erase_if(waiting_, [&enemy](const Ref<vControlAIMelee>& w) { return w == enemy || w == nullptr; });
  LinkedWithEnemy = !waiting_.empty();
  if (enemy) enemy->ChangeHealth(-1);  // the kit's death: on-dead once, nothing for the already dead
}
