/*
 * Creates every character model, head and pet up front and hands them to an ApplySettings
 * component in lists whose positions match the look tables. In a gameplay scene the models hang
 * under the player's objects and the pets get navigation and a follower; on the menu stand
 * everything shares one parent and nothing moves.
 */
#include "content/player_looks.h"

#include <string>

#include "content/character_looks.h"
#include "content/ui_builder.h"
#include "gameplay/apply_settings.h"
#include "gameplay/game_manager.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "player/pet_follow.h"

namespace {
// RevivePos and Player must be set on the manager before this runs, as both are dereferenced
// unchecked.
void AddPets(Scene& scene, GameManager* gm, ApplySettings* apply) {
  GameObject* pets = scene.CreateObject("Pets");
  // The pets hang under this inactive root, so they stay out of play until it is switched on;
  // _environment gives ApplySettings its hold on it.
  pets->SetActive(false);
  apply->_environment = pets;
  for (std::size_t i = 0; i < kPets.size(); ++i) {
    GameObject* pet = BuildAccessory("Pet" + std::to_string(i), pets->transform(), kPets[i], Look::Kind::Pet);
    // A world position stored as a local one: the two agree only while the Pets root stays
    // unmoved, unrotated and unscaled.
    pet->transform()->localPosition = gm->RevivePos->position() + Vector3(1.5f, 0, 0);
    auto* agent = pet->AddComponent<NavMeshAgent>();
    agent->speed = 7;  // keeps up with a running hero
    agent->radius = 0.3f;
    agent->stoppingDistance = 0.5f;
    auto* follow = pet->AddComponent<PetFollow>();
    follow->playerTransform = gm->Player->transform();
    apply->_pets.push_back(pet);
  }
}
}  // namespace

void AddPlayerLooks(Scene& scene, GameManager* gm) {
  auto* apply = scene.CreateObject("ApplySettings")->AddComponent<ApplySettings>();
  Transform* player = gm->Player->transform();
  // Models are added in table order, so list index i is character i. The character at
  // kOwnModelCharacter is kept out of the list and built separately below.
  for (int i = 0; i < ApplySettings::kOwnModelCharacter; ++i) {
    apply->_playersCatMeshs.push_back(BuildCharacterModel("Cat" + std::to_string(i), gm->MainCharacter->transform(), kCharacterLooks[i]));
  }
  GameObject* happyCat = BuildCharacterModel("HappyCat", player, kCharacterLooks[ApplySettings::kOwnModelCharacter]);
  apply->_happyCatModel = happyCat;
  apply->_happyCatTears = ui::Thing("HappyCatTears", happyCat->transform(), false);
  // Only looks the Animator up, so it has to be on the player before this call.
  apply->_mainAnimator = gm->Player->GetComponent<Animator>();
  apply->_happyCatAvatar = "HappyCatAvatar";
  GameObject* heads = ui::Thing("Heads", player);
  for (std::size_t i = 0; i < kHeads.size(); ++i) {
    apply->_heads.push_back(BuildAccessory("Head" + std::to_string(i), heads->transform(), kHeads[i], Look::Kind::HeadWear));
  }
  AddPets(scene, gm, apply);
}

// Leaves the animator, avatar, tears and _environment fields unset, unlike the gameplay version;
// ApplySettings has to cope with both setups.
void AddChosenHero(Scene& scene) {
  GameObject* stand = scene.CreateObject("HeroStand");
  auto* apply = stand->AddComponent<ApplySettings>();
  for (int i = 0; i < ApplySettings::kOwnModelCharacter; ++i) {
    apply->_playersCatMeshs.push_back(BuildCharacterModel("Cat" + std::to_string(i), stand->transform(), kCharacterLooks[i]));
  }
  apply->_happyCatModel = BuildCharacterModel("HappyCat", stand->transform(), kCharacterLooks[ApplySettings::kOwnModelCharacter]);
  for (std::size_t i = 0; i < kHeads.size(); ++i) {
    apply->_heads.push_back(BuildAccessory("Head" + std::to_string(i), stand->transform(), kHeads[i], Look::Kind::HeadWear));
  }
  // No agent or PetFollow here: the pet keeps its fixed offset from the stand.
  for (std::size_t i = 0; i < kPets.size(); ++i) {
    GameObject* pet = BuildAccessory("Pet" + std::to_string(i), stand->transform(), kPets[i], Look::Kind::Pet);
    pet->transform()->localPosition = {1.1f, 0, 0.3f};  // at the hero's side, as in the garage
    apply->_pets.push_back(pet);
  }
}
