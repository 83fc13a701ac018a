/*
 * Builds the playable city level in code: the hero aboard a drop ship, the powers with their
 * buttons, pick-ups and effects, the screens and the enemies. BuildLevel makes what does not
 * depend on the city and returns the GameManager, whose fields are the shared state: one helper
 * stores an object there and a later one reads it back, so the order of the calls matters.
 * BuildBrakvold lays the city first and adds minimap, enemies, target mode, timed pop-up and
 * traffic afterwards. Most buttons reach their methods through Operations::Bind, while gauges and
 * death events use small lambdas that hold Ref handles.
 */
#include "content/gameplay_scene.h"

#include <string>
#include <vector>

#include "content/city_layout.h"
#include "content/fight_difficulty.h"
#include "content/city_traffic.h"
#include "content/enemy_template.h"
#include "content/loading_screen.h"
#include "content/player_rig.h"
#include "content/character_looks.h"
#include "content/player_looks.h"
#include "content/process_managers.h"
#include "content/ui_builder.h"
#include "core/layers.h"
#include "gameplay/boss_bar.h"
#include "gameplay/coin_label.h"
#include "gameplay/game_manager.h"
#include "gameplay/minimap.h"
#include "gameplay/navmesh_path_draw.h"
#include "enemies/ai_enemy_respawn_manager.h"
#include "enemies/attack_tokens.h"
#include "enemies/enemy_ai.h"
#include "enemies/nav_mesh_trigger.h"
#include "gameplay/power_timers.h"
#include "modes/target_manager.h"
#include "modes/timer_controller.h"
#include "core/powers.h"
#include "frontend/earned_coins.h"
#include "frontend/loading_script.h"
#include "core/pref_data.h"
#include "platform/animation/animator.h"
#include "platform/engine/operations.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/kit/third_person_controller.h"
#include "platform/render/look.h"
#include "platform/ui/gauge.h"
#include "player/player_controller.h"
#include "platform/kit/dodge.h"
#include "platform/kit/melee_combat_input.h"
#include "platform/kit/parachute_controller.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "player/apply_tears_force.h"
#include "player/base_rotate.h"
#include "player/eject_player.h"
#include "player/laser_trigger_check.h"
#include "player/special_item_object_controller.h"
#include "traffic/movement.h"
#include "traffic/waypoint.h"
#include "platform/kit/health_controller.h"
#include "platform/kit/third_person_input.h"
#include "platform/render/line_renderer.h"
#include "player/camera_rotation.h"

namespace {

// Turns the table of powers into the manager's progression rows, one for each entry and in the
// same order. The kill count goes into both the sentence and the number from one field, so they
// cannot disagree: with killsToEarn at 5 the text starts "Kill 5 Enemys To Get" and the row's
// number is 5.
std::vector<EnemysToKillForNextAbility> ProgressionRows() {
  std::vector<EnemysToKillForNextAbility> rows;
  // Rank order; each rank asks for a few more kills than the one before.
  for (const PowerInfo& p : powers::kPowers) {
    rows.push_back({std::string(p.name), "Kill " + std::to_string(p.killsToEarn) + " Enemys To Get " + p.objective + ".",
                    p.killsToEarn, false});
  }
  return rows;
}

// The drop vehicle flies in over the city on its own path; the player rides in its seat.
GameObject* AddDropVehicle() {
  GameObject* ship = ui::Thing("SpaceShip");
  ship->tag = "Plane";
  auto* look = ship->AddComponent<MeshRenderer>();
  look->mesh = MeshRenderer::PrimitiveMesh::Box;
  look->size = {6, 2, 14};
  look->material = Material{"SpaceShip", {0.55f, 0.6f, 0.7f, 1}};
  ship->AddComponent<Look>(Look::Kind::Aircraft);
  ship->AddComponent<BoxCollider>()->size = {6, 2, 14};
  // Kinematic, so gravity and collisions do not push the ship off its route; Movement is what
  // carries it along.
  ship->AddComponent<Rigidbody>()->SetKinematic(true);
  GameObject* route = ui::Thing("SpaceShipPath");
  auto* path = route->AddComponent<Waypoint>();
  path->wayPointType = wayPointType::FlyOver;
  constexpr float kHeight = 60;
  // The corners share one height, so the flight is level. The leg from (-60, -40) to (0, 0) has to
  // cross the volume of AddEjectVolume, so a change to these points must be checked against that
  // box.
  const Vector3 corners[] = {{-150, kHeight, -150}, {-60, kHeight, -40}, {0, kHeight, 0}, {120, kHeight, 90}};
  for (std::size_t i = 0; i < std::size(corners); ++i) {
    GameObject* point = ui::Thing("Point" + std::to_string(i), route->transform());
    point->transform()->localPosition = corners[i];
    path->points.push_back(point->transform());
  }
  // The ship starts on the route's first marker, so it has no stretch to cover before it is on its
  // path.
  ship->transform()->localPosition = corners[0];
  auto* drive = ship->AddComponent<Movement>();
  drive->vehicleType = VehicleType::SpaceShip;
  drive->sequence = true;
  drive->speed = 20;
  drive->wayPoint = path;
  return ship;
}

// The jump point over the open blocks around the city's centre.
void AddEjectVolume(GameManager* gm) {
  GameObject* volume = ui::Thing("EjectPlayer");
  // This lies on the ship's second leg: at x = -20 the route has z = -40 * 20 / 60, about -13.3,
  // and the height is 60 as well. The 16-unit cube reaches from -28 to -12 in x and from -22 to -6
  // in z, so the ship passes almost through its middle.
  volume->transform()->localPosition = Vector3(-20, 60, -14);
  auto* box = volume->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = Vector3(16);
  volume->AddComponent<EjectPlayer>()->_mainObjectPlayer = gm->Player;
}

// The hero hangs under the seat and the seat under the ship, so moving the ship carries the hero
// along. Other helpers find the hero through gm->Player, which makes this the first step that
// BuildLevel takes after creating the manager.
void AddPlayer(Scene& scene, GameManager* gm) {
  GameObject* ship = AddDropVehicle();
  GameObject* seat = ui::Thing("PlayerSpawnPoint", ship->transform());
  seat->transform()->localPosition = Vector3(0, 1.5f, 0);
  GameObject* player = ui::Panel("Player", seat->transform());
  player->tag = "Player";
  player->AddComponent<Look>(Look::Kind::Hero);
  player->AddComponent<Animator>()->runtimeAnimatorController = "PlayerLocomotion";
  gm->Player = player;
  gm->PlayerSpawnPoint = seat;
  GameObject* shipCamera = ui::Thing("SpaceShipCamera", ship->transform());
  shipCamera->transform()->localPosition = Vector3(0, 6, -16);
  // The camera sits 16 behind and 4.5 above the seat, so it looks down at about 16 degrees. The
  // aim is set once; as a child of the ship the camera keeps the same view of the seat when the
  // ship turns.
  shipCamera->transform()->LookAt(seat->transform()->position());
  shipCamera->AddComponent<Camera>();
  gm->SpaceShipAssets = {ship};
  // The volume copies gm->Player into its own field, so the player must be stored in the manager
  // before this call.
  AddEjectVolume(gm);
  gm->MainCharacter = ui::Thing("MainCharacter", player->transform());
  gm->GrapplingCharacter = ui::Thing("GrapplingCharacter", player->transform(), false);
  gm->ParachuteCharacter = ui::Thing("ParachuteCharacter", player->transform(), false);
  gm->SpecialAttack = ui::Thing("SpecialAttack", player->transform(), false);
  // The three lists grow together, one entry per character in each pass, so an index means the
  // same character in all of them. Anything that adds or skips an entry must do so in all three.
  for (int i = 0; i < kCharacterCount; ++i) {
    const std::string n = std::to_string(i);
    gm->_grapplingCats.push_back(ui::Thing("GrapplingCat" + n, gm->GrapplingCharacter->transform(), false));
    gm->_specialCats.push_back(ui::Thing("SpecialCat" + n, gm->SpecialAttack->transform(), false));
    gm->_parachuteCats.push_back(ui::Thing("ParachuteCat" + n, gm->ParachuteCharacter->transform(), false));
  }
  GameObject* parachute = ui::Panel("Parachute", player->transform(), false);
  gm->Parachute = parachute;
  gm->ParachuteMesh = ui::Thing("ParachuteMesh", parachute->transform(), false);
  gm->ParachuteMesh->AddComponent<Look>(Look::Kind::Canopy)->part = player;
  gm->ParachuteController = player->AddComponent<vParachuteController>();
  GameObject* revive = ui::Thing("RevivePos");
  revive->transform()->localPosition = Vector3(0, 0.1f, 0);
  gm->RevivePos = revive->transform();
  (void)scene;
}

// A timed power's button shows how long the power runs and rests; the speed boost's, the stamina left.
Gauge::Reading PowerGauge(const GameManager& gm, const PowerInfo& power) {
  // The speed boost has no timer phase here; its gauge is the runner's stamina. With 50 of 200
  // left the reading is Level with a share of 0.25. An empty reading comes back when there is no
  // runner, when the stamina is full, or when the maximum is zero or less, which also keeps the
  // division below from dividing by zero.
  if (powers::IndexOf(power) == powers::SpeedBoost) {
    const vThirdPersonController* runner = gm._vThirdPersonController.get();
    if (runner == nullptr || runner->maxStamina <= 0 || runner->currentStamina >= runner->maxStamina) return {};
    return {Gauge::Reading::Kind::Level, runner->currentStamina / runner->maxStamina, 0};
  }
  // The timers are asked by the power's button name, so that name has to match the one under which
  // the power was started. A phase that is neither Running nor Recharging shows as Ready.
  const PowerPhase phase = gm.powers.powerSet.powerTimers.PhaseOf(power.button, Time::time);
  using Kind = Gauge::Reading::Kind;
  const Kind kind = phase.kind == PowerPhase::Kind::Running ? Kind::Running : phase.kind == PowerPhase::Kind::Recharging ? Kind::Recharging : Kind::Ready;
  return {kind, phase.share, phase.secondsLeft};
}

// Makes a button for each power and stores it in the manager's slot for that power.
// BindActionButtons and AddPowerEffects take the buttons from the manager, so they can only run
// after this.
void AddPowerButtons(GameManager* gm, Transform* actionButtons) {
  for (const PowerInfo& power : powers::kPowers) {
    GameObject* button = ui::MakeButton(power.button, actionButtons, false)->gameObject();
    gm->PowerButton(powers::IndexOf(power)) = button;
    // The lambda outlives the loop. The manager is held as a Ref and tested on each reading, so a
    // gauge left without its manager gives an empty reading. The power is captured by reference,
    // which holds because it refers to an entry of powers::kPowers; a loop over copies would leave
    // the lambda with a dangling reference.
    button->AddComponent<Gauge>()->read = [gm = Ref<GameManager>(gm), &power] { return gm ? PowerGauge(*gm, power) : Gauge::Reading{}; };
  }
  // The badge hangs under the power's own button and so shows only while that button does. Its
  // name comes from the power's firstUse entry; just the four powers below get one.
  auto badge = [gm](powers::Index power) {
    return ui::Panel(powers::kPowers[power].firstUse.badge, gm->PowerButton(power)->transform(), false);
  };
  gm->_sprintAdIcon = badge(powers::SpeedBoost);
  gm->_jumpAdIcon = badge(powers::HighJump);
  gm->_hulkAdIcon = badge(powers::Hulk);
  gm->_tearAdIcon = badge(powers::Tears);
}

// The handle must be set and its object must carry a Button, so this is for buttons that
// AddPowerButtons has already made.
Button* ButtonOf(const Ref<GameObject>& object) { return object->GetComponent<Button>(); }

// The attack, the jump, the dodge and every power: each button reaches the operation a touch would.
void BindActionButtons(GameManager* gm, Transform* actionButtons) {
  // AddPlayer does not add the input, melee and dodge components looked up below, so BuildLevel
  // calls AddPlayerRig before this function.
  GameObject& player = *gm->Player;
  auto* input = player.GetComponent<vThirdPersonInput>();
  Operations::Bind(ui::MakeButton("AttackButton", actionButtons)->onClick, player.GetComponent<vMeleeCombatInput>(), &vMeleeCombatInput::Attack);
  Operations::Bind(ui::MakeButton("JumpButton", actionButtons)->onClick, input, &vThirdPersonInput::Jump);
  Button* dodgeButton = ui::MakeButton("DodgeButton", actionButtons);
  Operations::Bind(dodgeButton->onClick, player.GetComponent<vDodge>(), &vDodge::Dodge);
  // The dodge rests as a power does, on the game's scaled clock.
  dodgeButton->gameObject()->AddComponent<Gauge>()->read = [dodge = Ref<vDodge>(player.GetComponent<vDodge>())] {
    // An empty reading means nothing to show: either the dodge component is gone or its rest is
    // over. While it rests, the gauge gets both the share and the time left.
    if (!dodge || dodge->restLeft() <= 0) return Gauge::Reading{};
    return Gauge::Reading{Gauge::Reading::Kind::Recharging, dodge->restShare(), dodge->restLeft()};
  };

  Button* laser = ButtonOf(gm->Laserbtn);  // fires while held
  // Press and release call the same method with a different stored argument, true for down and
  // false for up. Both bindings are needed, since the release is what ends the fire; the sprint
  // button below works in the same way.
  Operations::Bind(laser->onPointerDown, gm, &GameManager::AttackFire, Json::array({true}));
  Operations::Bind(laser->onPointerUp, gm, &GameManager::AttackFire, Json::array({false}));
  Button* sprint = ButtonOf(gm->SpeedBoostbtn);  // runs while held
  Operations::Bind(sprint->onPointerDown, input, &vThirdPersonInput::Sprint, Json::array({true}));
  Operations::Bind(sprint->onPointerDown, gm, &GameManager::ShowInterstitialOnSprint);
  Operations::Bind(sprint->onPointerUp, input, &vThirdPersonInput::Sprint, Json::array({false}));
  Button* highJump = ButtonOf(gm->HighJumpbtn);  // a jump with the wide camera and the landing damage
  // One click carries three operations: the flag that marks the jump as a power jump, the wide
  // camera, and the same Jump that the plain jump button calls.
  Operations::Bind(highJump->onClick, gm, &GameManager::SetPlayerJumped, Json::array({true}));
  Operations::Bind(highJump->onClick, gm, &GameManager::ShowJumpCamera);
  Operations::Bind(highJump->onClick, input, &vThirdPersonInput::Jump);
  Operations::Bind(ButtonOf(gm->Hulkbtn)->onClick, gm, &GameManager::ShowHulk);
  Operations::Bind(ButtonOf(gm->Tearsbtn)->onClick, gm, &GameManager::ShowTears);
  Operations::Bind(ButtonOf(gm->Rocketbtn)->onClick, player.GetComponent<PlayerController>(), &PlayerController::ActiveRocket);
}

// A trigger volume under the player needs a kinematic body of its own, or its contacts reach the
// player's own components too.
template <class Shape>
Shape* AddKillVolume(GameObject* object) {
  object->AddComponent<Rigidbody>()->SetKinematic(true);
  auto* shape = object->AddComponent<Shape>();
  shape->isTrigger = true;
  return shape;
}

// The laser beam, the Hulk and tears effects, and the camera that circles the player.
void AddPowerEffects(GameManager* gm) {
  Transform* player = gm->Player->transform();
  // The charge bar is a child of the laser button, so AddPowerButtons must have run by now.
  gm->FireBeamCharge = ui::Bar("FireBeamCharge", gm->Laserbtn->transform(), 1.0f);
  GameObject* beam = ui::Thing("LaserBeam", player);
  beam->transform()->localPosition = Vector3(0, 1.4f, 0.5f);
  auto* line = beam->AddComponent<LineRenderer>();
  // The two points are local to the beam object, so the line runs 40 units straight ahead and
  // turns with the player without being set again.
  line->useWorldSpace = false;
  line->SetPositions({Vec3::zero, Vector3(0, 0, 40)});
  line->startWidth = 0.25f;
  line->endWidth = 0.1f;
  line->material = Material{"LaserBeam", {1.0f, 0.15f, 0.1f, 1}};
  beam->AddComponent<Look>(Look::Kind::Beam)->castMask = Layers::kBesidesPlayer;  // the beam goes through its hero
  // Only the line is switched off, not its object, so the beam object itself stays active between
  // shots.
  line->SetEnabled(false);
  gm->lineRenderer = line;
  gm->FireBeamParticle = ui::Thing("FireBeamParticle", beam->transform(), false);
  gm->FireBeamParticle->tag = "Laser";  // what the traffic cars burn under
  // The beam's kill volume is up while the beam hits; its own body keeps its contacts off the player.
  auto* beamVolume = AddKillVolume<BoxCollider>(gm->FireBeamParticle.get());
  beamVolume->size = {2, 3, 12};
  // With a length of 12 and its centre at 6, the box starts at the beam's own object and reaches
  // 12 units ahead of it. A new length needs a centre of half that length, or the volume would
  // extend behind its start or leave a gap.
  beamVolume->center = {0, 0, 6};
  gm->FireBeamParticle->AddComponent<LaserTriggerCheck>();
  gm->HulkParticles = ui::Thing("HulkParticles", player, false);
  gm->HulkParticles->AddComponent<Look>(Look::Kind::Shockwave);
  gm->TearParticles = ui::Thing("TearParticles", player, false);
  gm->TearsCircle = ui::Thing("TearsCircle", player, false);
  // The circle starts at no size and grows by its scale, which the kill sphere follows. A radius
  // of 2 gives 24 m across at a scale of 6, since 2 * 6 is a radius of 12.
  gm->TearsCircle->transform()->localScale = Vec3::zero;
  gm->TearsCircle->AddComponent<Look>(Look::Kind::TearsRing);  // as wide as its kill sphere
  AddKillVolume<SphereCollider>(gm->TearsCircle.get())->radius = 2;  // 24 m across at full size
  gm->TearsCircle->AddComponent<ApplyTearsForce>();
  // The camera object must exist before this function runs; BuildLevel creates it ahead of the
  // player's rig. The circling component starts disabled, so it does not move the camera until it
  // is enabled.
  auto* circling = gm->MainPlayerCam->AddComponent<CameraRotation>();
  circling->target = player;
  circling->SetEnabled(false);
  gm->PlayerRotationCam = circling;
}

// The player's kit as the level flow reaches it: landing, death, revive and the grappling hook.
void WirePlayerToLevel(GameManager* gm) {
  GameObject& player = *gm->Player;
  Operations::Bind(gm->ParachuteController->onClosed, gm, &GameManager::Landed, Json::array({true}));
  Operations::Bind(gm->ParachuteController->onClosed, player.GetComponent<PlayerController>(), &PlayerController::DisableActionBtns,
                   Json::array({true}));
  gm->ParachuteController->onOpened.AddListener([] { PrefData::SetUseParachuteOneTime(); });
  // The listener keeps a handle instead of a plain pointer and tests it before use, so a death
  // reported after the manager has been destroyed does nothing.
  const Ref<GameManager> level = gm;
  player.GetComponent<vHealthController>()->onDead.AddListener([level](GameObject*) {
    if (level) level->PlayerFailed();
  });
}

// The coins a win or a video brought, counted up on its panel. The counter sits on the canvas, which is
// always up, so that it notes the balance at the level's start.
void ShowEarned(const Ref<GameObject>& panel, bool sinceLevelStart) {
  // The counter is added to the panel's parent, so the panel must already hang directly under the
  // canvas. Each call adds a counter of its own, and the canvas ends up with three: for the
  // success panel, the first-play panel and the coin pop-up.
  auto* earned = panel->transform()->parent()->gameObject()->AddComponent<EarnedCoins>();
  earned->panel = panel;
  earned->label = ui::Label("Earned", panel->transform());
  earned->sinceLevelStart = sinceLevelStart;
}

// A panel with its title and its buttons, each bound to an operation of the game manager.
GameObject* PanelWithButtons(GameManager* gm, const std::string& name, Transform* canvas, const std::string& title,
                             std::initializer_list<std::pair<const char*, void (GameManager::*)()>> buttons) {
  GameObject* panel = ui::Panel(name, canvas, false);
  ui::Label("Title", panel->transform(), title);
  // The operations are GameManager methods without arguments. A button that belongs to another
  // component has to be bound by the caller: AddInGamePopUp passes an empty list, gets a panel
  // with just its title and adds its own button.
  for (const auto& [button, operation] : buttons) Operations::Bind(ui::MakeButton(button, panel->transform())->onClick, gm, operation);
  return panel;
}

void AddFlowScreens(GameManager* gm, Transform* canvas, Transform* hud) {
  Operations::Bind(ui::MakeButton("PauseButton", hud)->onClick, gm, &GameManager::GamePause);
  gm->LevelPausePanel = PanelWithButtons(gm, "LevelPausePanel", canvas, "Paused",
                                         {{"ResumeButton", &GameManager::GameResume}, {"HomeButton", &GameManager::Home}, {"RestartButton", &GameManager::RestartLevel}});
  gm->LevelFailed = PanelWithButtons(gm, "LevelFailed", canvas, "You are down! Watch an ad to get back up, or try again.",
                                     {{"ReviveButton", &GameManager::RewardRevive}, {"HomeButton", &GameManager::Home}, {"RestartButton", &GameManager::RestartLevel}});
  gm->_failedCanvas = ui::Panel("_failedCanvas", canvas, false);
  GameObject* failedCamera = ui::Thing("_failedCamera", nullptr, false);  // the city from above
  // From 45 up and 70 back, the aim at the origin looks down at about 33 degrees over the centre
  // of the city.
  failedCamera->transform()->localPosition = Vector3(0, 45, -70);
  failedCamera->transform()->LookAt(Vec3::zero);
  failedCamera->AddComponent<Camera>();
  gm->_failedCamera = failedCamera;
  gm->FirstTimePlayPanel = PanelWithButtons(gm, "FirstTimePlayPanel", canvas, "Well done! The city is yours to explore.",
                                            {{"ContinueButton", &GameManager::HideFirstPlayPanel}});
  // Each mode's own victory ends here; the next round is the same mode again.
  gm->_successPanel = PanelWithButtons(gm, "_successPanel", canvas, "Level complete!",
                                       {{"HomeButton", &GameManager::Home}, {"NextButton", &GameManager::RestartLevel}});
  for (const Ref<GameObject>* win : {&gm->_successPanel, &gm->FirstTimePlayPanel}) ShowEarned(*win, true);
  gm->CoinsPopUp = PanelWithButtons(gm, "CoinsPopUp", canvas, "Watch an ad for 2000 free coins?",
                                    {{"GetCoinsButton", &GameManager::CallReward2000CoinsVideo}, {"CloseButton", &GameManager::DisablePopUp}});
  ShowEarned(gm->CoinsPopUp, false);  // the video's coins, on the pop-up it was watched from
}

// The labels are made without text and stored in the manager, which can fill them in when a pop-up
// is shown. The kill panel gets no button here; the other three each have one that calls back into
// the manager, and the rank-up's button leads on to the what's-next pop-up.
void AddPopUps(GameManager* gm, Transform* canvas) {
  GameObject* kills = ui::Panel("KillEnemysPanel", canvas, false);
  gm->KillEnemysPanel = kills;
  gm->EnemysToKill = ui::Label("EnemysToKill", kills->transform());
  gm->EnemysKilled = ui::Label("EnemysKilled", kills->transform());
  gm->TotalEnemysKilled = ui::Label("TotalEnemysKilled", kills->transform());

  GameObject* ability = ui::Panel("UnlockAbilityPopUp", canvas, false);
  gm->UnlockAbilityPopUp = ability;
  gm->AbilityName = ui::Label("AbilityName", ability->transform());
  gm->DamageFromAbility = ui::Label("DamageFromAbility", ability->transform());
  Operations::Bind(ui::MakeButton("CloseButton", ability->transform())->onClick, gm, &GameManager::DisableAbilityPopUp);

  GameObject* next = ui::Panel("WhatsNextPopup", canvas, false);
  gm->WhatsNextPopup = next;
  gm->Description = ui::Label("Discription", next->transform());
  Operations::Bind(ui::MakeButton("CloseButton", next->transform())->onClick, gm, &GameManager::DisableWhatsNewPopUp);

  GameObject* rankUp = ui::Panel("RankUp_PopUp", canvas, false);
  gm->RankUp_PopUp = rankUp;
  gm->RankUp_Num = ui::Label("RankUp_Num", rankUp->transform());
  gm->UserScore = ui::Label("UserScore", rankUp->transform());
  Operations::Bind(ui::MakeButton("ContinueButton", rankUp->transform())->onClick, gm, &GameManager::ShowWhatNextPopUpOnButton);
}

// The pick-ups wait along the street north of the drop area until their rank is reached; the
// route guide leads from the player to the one on show.
void AddPickUps(GameManager* gm) {
  for (std::size_t i = 0; i < powers::kPowers.size(); ++i) {
    const PowerInfo& power = powers::kPowers[i];
    GameObject* pickUp = ui::Panel(power.pickUp, nullptr, false);
    // The pick-ups stand 20 apart in the order of the table, on the line z = 50: entry 0 is at x =
    // -60 and entry 3 at x = 0. A longer table continues the row to the east.
    pickUp->transform()->localPosition = Vector3(20.0f * static_cast<float>(i) - 60.0f, 1, 50);
    auto* look = pickUp->AddComponent<MeshRenderer>();
    look->mesh = MeshRenderer::PrimitiveMesh::Sphere;
    look->size = Vector3(1.2f);
    look->material = Material{power.pickUp, power.glow};
    pickUp->AddComponent<BoxCollider>()->size = Vector3(1.5f);  // solid: picked on touching the player
    pickUp->AddComponent<Look>(Look::Kind::Glow);
    auto* item = pickUp->AddComponent<SpecialItemObjectController>();
    // Every pick-up is bound to the same method, and the power's name stored as its argument tells
    // the manager which one was taken.
    Operations::Bind(item->OnPicked, gm, &GameManager::ActivePowerButtons, Json::array({power.name}));
    pickUp->AddComponent<BaseRotate>()->rotaion = {0, 90, 0};
    gm->PowerPickUp(powers::IndexOf(power)) = pickUp;
  }
  GameObject* guide = ui::Panel("NavmeshPathDraw", gm->Player->transform(), false);
  gm->navmeshPathDraw = guide->AddComponent<NavmeshPathDraw>();
  // Just the Default layer counts as ground for the guide, so ground put on another layer is left
  // out of this mask.
  gm->navmeshPathDraw->groundLayers = Layers::GetMask({"Default"});
}

// Enemy slots on both spawn-point sets, and a few enemies of the city that come back after they
// fall instead of being replaced.
void AddEnemies(Scene& scene, int slots, float innerRadius, float outerRadius) {
  auto* trigger = scene.CreateObject("NavMeshTrigger")->AddComponent<NavMeshTrigger>();
  trigger->gameObject()->AddComponent<AttackTokens>();  // two or three fight, the rest circle
  // The pressure component shares the trigger's object, and the trigger keeps a pointer to it. Its
  // table fills 4 slots at rank 0 and 6 from rank 4 on, so the slot count passed in should not be
  // below the table's largest number; BuildBrakvold passes 6.
  trigger->pressure = trigger->gameObject()->AddComponent<FightPressure>();
  trigger->pressure->byRank = FightDifficultyByRank();
  trigger->SpawnObject = {BuildEnemy};
  SetEnemySlots(scene, *trigger, slots, innerRadius, outerRadius);
}

void AddRevivingEnemies(Scene& scene, const std::vector<Vector3>& places) {
  GameObject* group = scene.CreateObject("RevivingEnemies");
  for (const Vector3& place : places) {
    // BuildRoamingEnemy does not bind the death handler that the slot enemies get, so these deaths
    // do not count, pay or free a slot through it. The listener added below answers their fall
    // instead.
    GameObject* enemy = BuildRoamingEnemy(group->transform());
    enemy->transform()->localPosition = place;
    auto* respawn = enemy->AddComponent<AiEnemyRespawnManager>();
    // These get back up instead of dying for good.
    const Ref<AiEnemyRespawnManager> handle(respawn);
    enemy->GetComponent<EnemyAI>()->onDead.AddListener([handle](GameObject*) {
      if (handle) handle->RespwanEnemy();
    });
    // Every enemy gets its own set of points covering all the places, its own start included: two
    // places make four point objects. They hang under the group and not under the enemy, so they
    // stay put while it walks.
    for (const Vector3& other : places) {
      GameObject* point = scene.CreateObject("RevivePoint", group->transform());
      point->transform()->localPosition = other;
      respawn->SpawnPoints.push_back(point->transform());
    }
  }
}

}  // namespace

// Gives the trigger its spawn points and sizes its per-slot lists to match. It needs only a scene
// and a trigger, so a level with another slot count or other radii can use it as well.
void SetEnemySlots(Scene& scene, NavMeshTrigger& trigger, int slots, float innerRadius, float outerRadius) {
  SpawnPointSets points = AddSpawnPoints(scene, slots, innerRadius, outerRadius);
  trigger.LimitOfEnemy = slots;
  trigger.SpawnPoints = points.openWorld;
  trigger.SpawnPointsForOpenWorld = points.storyMode;
  // The lists are parallel, with one entry per slot, and must keep the same length. Resizing keeps
  // the entries already there, so the 0 given for EnemyIndex reaches new slots only.
  trigger.refSpawnObject.resize(slots);
  trigger.refSpawnObjectForOpenWorld.resize(slots);
  trigger.SpawnObjectDataHold.resize(slots);
  trigger.SpawnObjectForOpenWorld.resize(slots);
  trigger.EnemyIndex.resize(slots, 0);
}

// Call this after BuildLevel: it looks up the canvas by name and takes the success panel and the
// list of assets to disable from the manager. The success panel is shared with the level, so a won
// hunt can end on the same screen with the same buttons.
void AddTargetMode(Scene& scene, GameManager* gm) {
  GameObject* canvas = scene.Find("Canvas");
  auto* targets = scene.CreateObject("TargetManager")->AddComponent<ManageTargets::Tavio::TargetManager>();
  GameObject* panel = ui::Panel("_targetPanel", canvas->transform(), false);
  targets->_targetPanel = panel;
  ui::Label("Title", panel->transform(), "Target hunt");
  targets->_targetPanelText = ui::Label("_targetPanelText", panel->transform());
  Operations::Bind(ui::MakeButton("StartButton", panel->transform())->onClick, targets, &ManageTargets::Tavio::TargetManager::HideTargetsPanel);
  targets->_successPanel = gm->_successPanel;
  GameObject* bar = ui::Panel("_bgBar", canvas->transform(), false);
  targets->_bgBar = bar;
  targets->_totalTimeText = ui::Label("_totalTimeText", bar->transform());
  targets->_totalTargetText = ui::Label("_totalTargetText", bar->transform());
  targets->_minTargets = 3;
  targets->_maxTargets = 6;
  targets->_totalTimeAvailables = {60, 90, 120};
  targets->PlayerActiveAssetsToDisable = gm->PlayerActiveAssetsToDisable;
}

namespace {

// Now and then during play the game pauses behind a short pop-up with an ad beside it.
void AddInGamePopUp(Scene& scene, GameManager* gm) {
  GameObject* canvas = scene.Find("Canvas");
  auto* timer = scene.CreateObject("TimerController")->AddComponent<TimerController>();
  timer->totalTime = 150;
  timer->popupPanel = PanelWithButtons(gm, "popupPanel", canvas->transform(), "Take a breather! The city waits for you.", {});
  // Closing goes to the timer and not to the manager, which is why the panel was made with an
  // empty button list.
  Operations::Bind(ui::MakeButton("CloseButton", timer->popupPanel->transform())->onClick, timer, &TimerController::DisablePopUpPanel);
}
}  // namespace

namespace {
// The boss being fought, named, with its health, at the top of the screen under the hero's.
void AddBossBar(Scene& scene, Transform* canvas) {
  // The component lives on an object apart from the panel it controls, so hiding the panel does
  // not switch off the component that has to show it again.
  auto* bossBar = scene.CreateObject("BossBar")->AddComponent<BossBar>();
  bossBar->bar = ui::Panel("BossBar", canvas, false);
  bossBar->BossName = ui::Label("BossName", bossBar->bar->transform());
  bossBar->healthFill = ui::Bar("BossHealthFill", bossBar->bar->transform(), 1);
  bossBar->BossHealth = ui::Label("BossHealth", bossBar->bar->transform());
}
}  // namespace

// The order here follows what each step reads. The player comes first, then the canvas parts, the
// camera and the power buttons; the rig adds the player's components, and only then can buttons,
// effects and level events be bound to them. The flow screens must be finished before
// AddTargetMode, which borrows the success panel.
GameManager* BuildLevel(Scene& scene, const LevelOptions& options) {
  AddProcessManagers(scene, options.withAds);
  GameObject* canvas = scene.CreateObject("Canvas");
  auto* gm = scene.CreateObject("GameManager")->AddComponent<GameManager>();
  gm->progression._EnemysToKillForNextAbility = ProgressionRows();
  gm->powers.powerSet.InterBlockRocket = false;
  gm->powers.powerSet.InterBlockHighJump = false;
  AddPlayer(scene, gm);
  gm->Coins = ui::Label("Coins", canvas->transform());
  gm->Coins->gameObject()->AddComponent<CoinLabel>();
  gm->FadeScreen = ui::Panel("FadeScreen", canvas->transform(), false);
  GameObject* hud = ui::Panel("HUD", canvas->transform(), false);
  gm->TutorialObjective = ui::Label("TutorialObjective", hud->transform());
  // The action buttons sit beside the HUD under the canvas, not inside it. Hiding the HUD
  // therefore leaves them up, and the list of assets to disable has to name both.
  GameObject* actionButtons = ui::Panel("ActionButtons", canvas->transform());
  gm->ActionButtons = actionButtons;
  gm->MainPlayerCam = ui::Thing("MainPlayerCam", nullptr, false);
  AddPowerButtons(gm, actionButtons->transform());
  AddPlayerRig(scene, gm);
  BindActionButtons(gm, actionButtons->transform());
  AddPowerEffects(gm);
  WirePlayerToLevel(gm);
  gm->PlayerActiveAssets = {hud, gm->MainPlayerCam};
  gm->PlayerActiveAssetsToDisable = {hud, actionButtons};
  AddFlowScreens(gm, canvas->transform(), hud->transform());
  AddBossBar(scene, canvas->transform());
  AddPopUps(gm, canvas->transform());
  AddPickUps(gm);
  gm->_loadingScript = AddLoadingScreen(canvas->transform());
  AddPlayerLooks(scene, gm);
  return gm;
}

// The minimap in the HUD, and the city map its tap opens.
void AddMinimap(Scene& scene) {
  // Both lookups go by name, so BuildLevel must have made the canvas and its HUD. The map panel
  // hangs on the canvas and not in the HUD, so it does not depend on the HUD being shown.
  Transform* canvas = scene.Find("Canvas")->transform();
  Button* button = ui::MakeButton("Minimap", scene.Find("Canvas/HUD")->transform());
  auto* map = button->gameObject()->AddComponent<Minimap>();
  Operations::Bind(button->onClick, map, &Minimap::OpenCityMap);
  map->CityMap = ui::Panel("CityMap", canvas, false);
  ui::Place(ui::Label("Title", map->CityMap->transform(), "City map")->gameObject(), {0.5f, 1}, {0, -16}, {400, 44});
  Operations::Bind(ui::MakeButton("CloseButton", map->CityMap->transform())->onClick, map, &Minimap::CloseCityMap);
}

// The static city is laid first, as AddCityTraffic needs it in place. BuildLevel follows, since
// the minimap, the target mode and the in-game pop-up look up its canvas. The six enemy slots use
// the radii 14 and 18, while the two reviving enemies stand farther out at x = 60 and x = -60.
void BuildBrakvold(Scene& scene) {
  AddCity(scene);
  GameManager* gm = BuildLevel(scene);
  AddMinimap(scene);
  AddEnemies(scene, 6, 14, 18);
  AddRevivingEnemies(scene, {{60, 0.1f, 60}, {-60, 0.1f, 60}});
  AddTargetMode(scene, gm);
  AddInGamePopUp(scene, gm);
  AddCityTraffic(scene);
}
