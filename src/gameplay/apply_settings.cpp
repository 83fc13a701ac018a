/*
 * Turns the choices stored by the garage into visible models, once, in Awake(). Character() first
 * reduces PlayerNumber to a number the scene can show, so the code after it indexes the model list
 * without a second range check. The head, the pet, the environment and the player follow.
 */
#include "gameplay/apply_settings.h"

#include "core/game_constants.h"
#include "core/show.h"
#include "frontend/garage.h"
#include "gameplay/game_manager.h"
#include "platform/log/debug.h"

namespace {
// The garage's confirmed look, shown only when owned: a stored flag is what makes it the player's.
void ShowOwned(const std::vector<Ref<GameObject>>& models, int index, const char* prefix) {
  if (index < 0 || index >= static_cast<int>(models.size())) return;
  if (Garage::Owned(prefix, index)) Show(models[index], true);
}
}  // namespace

int ApplySettings::Character() const {
  const int n = GameConstants::PlayerNumber;
  // Character 4 is judged by its own model alone, even when the list has an entry 4.
  const bool hasModel = n == kOwnModelCharacter ? static_cast<bool>(_happyCatModel)
                                                : n >= 0 && n < static_cast<int>(_playersCatMeshs.size()) && _playersCatMeshs[n];
  if (hasModel) return n;
  Debug::LogWarning("ApplySettings: the scene has no model for character " + std::to_string(n) + "; character 0 plays");
  return 0;
}

void ApplySettings::Awake() {
  const int n = Character();
  GameManager* gm = Service<GameManager>();
  if (n == kOwnModelCharacter) {
    if (gm != nullptr) {
      gm->MainCharacter = _happyCatModel;
      gm->TearParticles = _happyCatTears;
    }
    if (_mainAnimator) _mainAnimator->avatar = _happyCatAvatar;
    Show(_happyCatModel, true);
  } else if (!_playersCatMeshs.empty()) {
    // An empty list is the one case where the fallback 0 would be out of range, hence the test
    // above.
    Show(_playersCatMeshs[n], true);
  }
  ShowOwned(_heads, GameConstants::selectedHead, GameConstants::Player_Heads);
  ShowOwned(_pets, GameConstants::selectedPet, GameConstants::Player_Pets);
  Show(_environment, true);
  Show(_player, true);
}
