// The powers the game manager runs itself: the laser and its charge, Hulk, tears, the jump
// camera and jump damage, and the switch to the circling camera.
#include "gameplay/game_manager.h"

void GameManager::FixedUpdate() {}
void GameManager::AttackFire(bool check) { fireNow = check; }
void GameManager::StartBeam() {}
void GameManager::StopBeam() {}
void GameManager::ShowHulk() {}
void GameManager::PlayHulk() {}
void GameManager::StopHulk() {}
Coroutine GameManager::DisableHulk() { co_return; }
void GameManager::ShowTears() {}
void GameManager::PlayTears() {}
Coroutine GameManager::DisableTears() { co_return; }
void GameManager::ShowJumpCamera() {}
Coroutine GameManager::DecreaseJumpCameraFOV(float) { co_return; }
void GameManager::EnableRotationCamera() {}
void GameManager::DisableRotationCamera() {}
void GameManager::ShowInterstitialOnSprint() {}
void GameManager::ShowJumpAdIcon() {}
void GameManager::OnJumpEnd() {}
Coroutine GameManager::DelaySpawnEnemy(Ref<vControlAIMelee>) { co_return; }
void GameManager::CancelOnDeathEnemy() {}
