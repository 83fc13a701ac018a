#include "enemies/boss.h"

#include <algorithm>

#include "enemies/enemy_ai.h"
#include "platform/engine/game_object.h"

const EnemyAI* Boss::ai() const { return gameObject()->GetComponent<EnemyAI>(); }

void Boss::OnEnable() { all_.push_back(this); }

void Boss::OnDisable() { std::erase(all_, this); }
