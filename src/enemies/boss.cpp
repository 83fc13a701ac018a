#include "enemies/boss.h"

#include <algorithm>

#include "enemies/enemy_ai.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace {

// The world's part: a boss of one world is never shown on another's bar.
struct Bosses {
  std::vector<Boss*> all;
};

std::vector<Boss*>& WorldBosses() { return World::Current().Part<Bosses>().all; }

}  // namespace

const std::vector<Boss*>& Boss::all() { return WorldBosses(); }

const EnemyAI* Boss::ai() const { return gameObject()->GetComponent<EnemyAI>(); }

void Boss::OnEnable() { WorldBosses().push_back(this); }

void Boss::OnDisable() { std::erase(WorldBosses(), this); }
