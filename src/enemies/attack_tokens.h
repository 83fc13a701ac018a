#pragma once
// How many enemies may close in on the player and strike at once: a few hold a token and fight,
// the rest keep their distance and circle (the kit's melee AI asks through its mayAttack), so a
// crowd reads as a fight a person can follow instead of a ring that strikes all together. A token
// goes back when its holder dies, goes, or stops asking (it fell behind); the next to ask gets it.
// One per gameplay scene, on the enemy spawner's object; the enemies find it at their start.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene.h"
#include "platform/kit/control_ai_melee.h"

class AttackTokens final : public Component {
  COMPONENT(AttackTokens)
 public:
  int maxAttackers = 3;

  void Awake() override { gameObject()->scene()->Provide(*this); }  // the scene's enemies share it
  // Whether this AI may attack now; asked every frame it is near the player.
  bool Grant(const vControlAIMelee& ai);
  int holders() const { return static_cast<int>(holders_.size()); }

 private:
  struct Holder {
    Ref<vControlAIMelee> ai;
    const vControlAIMelee* asker;  // compared without locking the handle: the gone leave at the frame's first ask
    long lastAsked;                // frame
  };
  void ReturnUnused();
  std::vector<Holder> holders_;
  long returnedFrame_ = -1;  // the frame whose unused tokens were last taken back
};
