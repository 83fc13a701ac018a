#include "enemies/attack_tokens.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

// The whole crowd near the player asks each frame: the tokens are taken back once a frame, at the
// first ask, and the holders are told apart by address (none of them is freed before the next
// frame's first ask has dropped it).
bool AttackTokens::Grant(const vControlAIMelee& ai) {
  if (returnedFrame_ != Time::frameCount) {
    returnedFrame_ = Time::frameCount;
    ReturnUnused();
  }
  for (Holder& h : holders_) {
    if (h.asker == &ai) {
      h.lastAsked = Time::frameCount;
      return true;
    }
  }
  if (static_cast<int>(holders_.size()) >= maxAttackers) return false;
  holders_.push_back({Ref<vControlAIMelee>(const_cast<vControlAIMelee*>(&ai)), &ai, Time::frameCount});
  return true;
}

// A holder that died, was removed or did not ask last frame (it is no longer near) gives its token back.
void AttackTokens::ReturnUnused() {
  std::erase_if(holders_, [](const Holder& h) {
    const vControlAIMelee* ai = h.ai.get();
    return ai == nullptr || ai->isDead || !ai->isActiveAndEnabled() || h.lastAsked < Time::frameCount - 1;
  });
}
