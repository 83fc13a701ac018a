#include "game_manager_scene.h"

#include "ads/ad_network_admob.h"
#include "ads/ads_manager.h"
#include "ads/ads_remote_settings.h"
#include "core/game_constants.h"
#include "core/game_mode.h"
#include "core/pref_data.h"
#include "frontend/sound_manager.h"
#include "modes/target_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace {
// Rows as a designer might type them: names in mixed case, which the level lower-cases.
std::vector<EnemysToKillForNextAbility> Rows() {
  const char* names[] = {"Laser", "SpeedBoost", "HighJump", "HulkPower", "GrappleHook", "Rocket", "TearPower"};
  std::vector<EnemysToKillForNextAbility> rows;
  for (int i = 0; i < 7; ++i) {
    rows.push_back({names[i], "Objective " + std::to_string(i), 3 + i, false});
  }
  return rows;
}

GameObject* Traced(const std::string& name, Transform* parent, bool visible) {
  GameObject* object = GameObject::Create(name, parent);
  object->traced = true;
  object->SetActive(visible);
  return object;
}

Text* Label(const std::string& name, Transform* parent) {
  GameObject* object = GameObject::Create(name, parent);
  object->traced = true;
  return object->AddComponent<Text>();
}

void AddSoundManager() {
  GameObject* object = GameObject::Create("SoundManager");
  auto* manager = object->AddComponent<SoundManager>();
  manager->Sound = GameObject::Create("Sound", object->transform())->AddComponent<AudioSource>();
  manager->Music = GameObject::Create("Music", object->transform())->AddComponent<AudioSource>();
  for (const char* name : {"mainmenumusic", "levelselectionmusic", "gameplaymusic"})
    manager->Musics.push_back(std::make_shared<AudioClip>(AudioClip{name, 60}));
  for (const char* name : {"click", "purchased", "coinpick", "levelcomplete", "levelfailed", "typing"})
    manager->Sfx.push_back(std::make_shared<AudioClip>(AudioClip{name, 0.2f}));
}
void AddAdsManager() {
  GameObject* object = GameObject::Create("AdsManager");
  auto* ads = object->AddComponent<AdsManager>();
  ads->Admob = GameObject::Create("AdNetworkAdmob", object->transform())->AddComponent<AdNetworkAdmob>();
  Debug::SetLogEnabled(true);  // the ads manager silences the game's lines outside debug builds
}
}  // namespace

void GameManagerTest::SetUp() {
  EngineTest::SetUp();
  GameMode::ModeIndex = 0;
  PrefData::ModeNumber(0);
  GameConstants::PlayerNumber = 0;
  SoundManager::SoundCheckState = true;
  SoundManager::MusicCheckState = true;
  GameManager::NotDamagePlayer = false;
  AdsRemoteSettings::ResetInstance();
  AdsRemoteSettings::Instance().ShowAdIcons = true;
}

void GameManagerTest::TearDown() {
  GameMode::ModeIndex = 0;
  AdsRemoteSettings::ResetInstance();
  EngineTest::TearDown();
}

GameManager* GameManagerTest::BuildLevel(int mode, int launches, int rank) {
  GameMode::ModeIndex = mode;
  if (launches != 0) PlayerPrefs::SetInt(PrefData::GameLaunch, launches);
  if (rank != 0) PlayerPrefs::SetInt(PrefData::PlayerRank, rank);
  AddSoundManager();
  if (addAdsManager) AddAdsManager();

  gm = Make("GameManager")->AddComponent<GameManager>();
  gm->_EnemysToKillForNextAbility = Rows();

  GameObject* ship = Make("SpaceShip");
  GameObject* seat = Make("PlayerSpawnPoint", ship->transform());
  seat->transform()->localPosition = Vector3(0, 120, 0);
  GameObject* player = Traced("Player", seat->transform(), true);
  player->AddComponent<Animator>();
  gm->Player = player;
  gm->PlayerSpawnPoint = seat;
  gm->SpaceShipAssets = {ship};
  gm->MainCharacter = Make("MainCharacter", player->transform());
  gm->GrapplingCharacter = Make("GrapplingCharacter", player->transform());
  gm->ParachuteCharacter = Make("ParachuteCharacter", player->transform());
  gm->SpecialAttack = Make("SpecialAttack", player->transform());
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i);
    gm->_grapplingCats.push_back(Traced("GrapplingCat" + n, nullptr, false));
    gm->_specialCats.push_back(Traced("SpecialCat" + n, nullptr, false));
    gm->_parachuteCats.push_back(Traced("ParachuteCat" + n, nullptr, false));
  }
  gm->Parachute = Traced("Parachute", player->transform(), false);
  gm->ParachuteMesh = Traced("ParachuteMesh", gm->Parachute->transform(), false);
  GameObject* cam = Traced("MainPlayerCam", nullptr, true);
  cam->AddComponent<Camera>();
  auto* orbit = cam->AddComponent<vThirdPersonCamera>();
  orbit->target = player->transform();
  orbit->ChangeStateList(std::make_shared<vCameraStateList>(vCameraStateList{"Default", {{"Default", 60, 5, 1.8f}}}));
  gm->MainPlayerCam = cam;
  GameObject* rotationCam = Make("PlayerRotationCam");
  gm->PlayerRotationCam = rotationCam->AddComponent<CameraRotation>();
  gm->PlayerRotationCam->target = player->transform();
  gm->PlayerRotationCam->SetEnabled(false);
  gm->ParachuteController = player->AddComponent<vParachuteController>();
  GameObject* revive = Make("RevivePos");
  revive->transform()->localPosition = Vector3(5, 0.1f, -3);
  gm->RevivePos = revive->transform();

  GameObject* canvas = Make("Canvas");
  gm->Coins = Label("Coins", canvas->transform());
  gm->FadeScreen = Traced("FadeScreen", canvas->transform(), false);
  gm->PlayerActiveAssets = {Traced("HUD", canvas->transform(), false)};
  GameObject* actionButtons = Traced("ActionButtons", canvas->transform(), true);
  gm->ActionButtons = actionButtons;
  gm->PlayerActiveAssetsToDisable = {actionButtons};
  Ref<GameObject>* buttons[] = {&gm->Laserbtn, &gm->SpeedBoostbtn, &gm->HighJumpbtn, &gm->Hulkbtn,
                                &gm->GrapplingBtn, &gm->Rocketbtn, &gm->Tearsbtn};
  const char* buttonNames[] = {"Laserbtn", "SpeedBoostbtn", "HighJumpbtn", "Hulkbtn", "GrapplingBtn", "Rocketbtn", "Tearsbtn"};
  for (int i = 0; i < 7; ++i) {
    *buttons[i] = Traced(buttonNames[i], actionButtons->transform(), false);
    (*buttons[i])->AddComponent<Button>();
  }
  gm->_sprintAdIcon = Traced("_sprintAdIcon", canvas->transform(), false);
  gm->_jumpAdIcon = Traced("_jumpAdIcon", canvas->transform(), false);
  gm->_hulkAdIcon = Traced("_hulkAdIcon", canvas->transform(), false);
  gm->_tearAdIcon = Traced("_tearAdIcon", canvas->transform(), false);

  gm->KillEnemysPanel = Traced("KillEnemysPanel", canvas->transform(), false);
  gm->EnemysToKill = Label("EnemysToKill", gm->KillEnemysPanel->transform());
  gm->EnemysKilled = Label("EnemysKilled", gm->KillEnemysPanel->transform());
  gm->TotalEnemysKilled = Label("TotalEnemysKilled", gm->KillEnemysPanel->transform());
  gm->UnlockAbilityPopUp = Traced("UnlockAbilityPopUp", canvas->transform(), false);
  gm->AbilityName = Label("AbilityName", gm->UnlockAbilityPopUp->transform());
  gm->DamageFromAbility = Label("DamageFromAbility", gm->UnlockAbilityPopUp->transform());
  gm->WhatsNextPopup = Traced("WhatsNextPopup", canvas->transform(), false);
  gm->Discription = Label("Discription", gm->WhatsNextPopup->transform());
  gm->RankUp_PopUp = Traced("RankUp_PopUp", canvas->transform(), false);
  gm->RankUp_Num = Label("RankUp_Num", gm->RankUp_PopUp->transform());
  gm->UserScore = Label("UserScore", gm->RankUp_PopUp->transform());

  Ref<GameObject>* pickUps[] = {&gm->LaserObj, &gm->FlashRunObj, &gm->HighJumpObj, &gm->HulkPower,
                                &gm->GrapplingHook, &gm->RocketObj, &gm->TearPower};
  for (int i = 0; i < 7; ++i) *pickUps[i] = Traced("PickUp" + std::to_string(i), nullptr, false);
  gm->navmeshPathDraw = Traced("NavmeshPathDraw", nullptr, false)->AddComponent<NavmeshPathDraw>();

  AddPowerEffects(canvas->transform());
  AddFlowScreens(canvas->transform());

  if (addTargetManager) {
    targetsObject = Make("TargetManager");
    auto* targets = targetsObject->AddComponent<ManageTargets::Tavio::TargetManager>();
    targets->_targetPanel = Traced("_targetPanel", canvas->transform(), false);
    targets->_targetPanelText = Label("_targetPanelText", targets->_targetPanel->transform());
    targets->_totalTargetText = Label("_totalTargetText", canvas->transform());
    targets->_totalTimeText = Label("_totalTimeText", canvas->transform());
    targets->_minTargets = 3;
    targets->_maxTargets = 6;
    targets->_totalTimeAvailables = {60};
  }
  return gm;
}

void GameManagerTest::AddPowerEffects(Transform* canvas) {
  gm->FireBeamCharge = GameObject::Create("FireBeamCharge", canvas)->AddComponent<Image>();
  gm->FireBeamParticle = Make("FireBeamParticle");
  gm->FireBeamParticle->SetActive(false);
  gm->lineRenderer = Make("Beam")->AddComponent<LineRenderer>();
  gm->lineRenderer->SetPositionCount(2);
  gm->HulkParticles = Traced("HulkParticles", nullptr, false);
  gm->TearParticles = Traced("TearParticles", nullptr, false);
  gm->TearsCircle = Traced("TearsCircle", nullptr, false);
  gm->TearsCircle->transform()->localScale = Vector3(0.1f);
  gm->MainPlayerCam->transform()->localPosition = Vector3(0, 1, -4);
}

void GameManagerTest::AddFlowScreens(Transform* canvas) {
  gm->LevelPausePanel = Traced("LevelPausePanel", canvas, false);
  gm->LevelFailed = Traced("LevelFailed", canvas, false);
  gm->_failedCanvas = Traced("_failedCanvas", canvas, false);
  gm->_failedCamera = Traced("_failedCamera", nullptr, false);
  gm->FirstTimePlayPanel = Traced("FirstTimePlayPanel", canvas, false);
  gm->_successPanel = Traced("_successPanel", canvas, false);
  gm->CoinsPopUp = Traced("CoinsPopUp", canvas, false);
  GameObject* loader = Traced("LoadingScript", canvas, false);
  gm->_loadingScript = loader->AddComponent<LoadingScript>();
  gm->_loadingScript->loadingScreen = Traced("loadingScreen", loader->transform(), false);
  gm->_loadingScript->loadingSlider = GameObject::Create("loadingSlider", loader->transform())->AddComponent<Image>();
}

GameManager* GameManagerTest::StartLevel(int mode, int launches, int rank) {
  BuildLevel(mode, launches, rank);
  Step();
  return gm;
}

std::vector<Ref<GameObject>> GameManagerTest::PowerButtons() const {
  return {gm->Laserbtn, gm->SpeedBoostbtn, gm->HighJumpbtn, gm->Hulkbtn, gm->GrapplingBtn, gm->Rocketbtn, gm->Tearsbtn};
}

int GameManagerTest::TimesShown(const Ref<GameObject>& object) const {
  int shown = 0;
  for (const Json& line : Trace("active", "object", object->Path())) shown += line["value"] == true ? 1 : 0;
  return shown;
}

bool GameManagerTest::Logged(const std::string& text) const { return !Trace("log", "text", text).empty(); }

bool GameManagerTest::LogMentions(const std::string& part) const {
  for (const Json& line : Trace("log")) {
    if (line["text"].get<std::string>().find(part) != std::string::npos) return true;
  }
  return false;
}

std::vector<std::string> GameManagerTest::AdCalls() const {
  std::vector<std::string> calls;
  for (const Json& line : Trace("ad")) {
    std::string call = line["op"].get<std::string>() + " " + line["format"].get<std::string>();
    if (line["placement"].is_string()) call += " " + line["placement"].get<std::string>();
    calls.push_back(call);
  }
  return calls;
}
