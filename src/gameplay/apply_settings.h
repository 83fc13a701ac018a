#pragma once
// In a gameplay scene, at creation: turns the character chosen in the garage (PlayerNumber) into
// the visible player model, then shows the environment and the player. Character 4 has a model,
// tear effect and skeleton of its own, handed to the game manager; the others are models under
// the scene's default player setup. The head and the pet confirmed in the garage come along when
// they are owned.
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

class ApplySettings final : public Component {
  COMPONENT(ApplySettings)
 public:
  static constexpr int kOwnModelCharacter = 4;

  std::vector<Ref<GameObject>> _playersCatMeshs;  // the in-game model per character number
  Ref<GameObject> _happyCatModel;                 // character 4's own model
  Ref<GameObject> _happyCatTears;                 // its tear effect
  Ref<Animator> _mainAnimator;
  std::string _happyCatAvatar;                    // the skeleton character 4 needs
  Ref<GameObject> _environment;                   // inactive until applied
  Ref<GameObject> _player;                        // inactive until applied
  std::vector<Ref<GameObject>> _heads;            // per head number; head 0 is the character's own look
  std::vector<Ref<GameObject>> _pets;             // per pet number

  void Awake() override;

 private:
  int Character() const;  // PlayerNumber, or 0 with a warning when the scene has no such model
};
