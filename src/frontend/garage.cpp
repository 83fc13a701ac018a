/*
 * Drives a shop screen with three lists (characters, heads and pets) that share one set of next,
 * prev and buy buttons. SwitchTab binds those buttons to the tab's operations. A step or a tile
 * pick moves the list's index and calls the tab's refresh: Player, CameraHead or PlayerPet. The
 * refresh redraws the tiles, shows either play or the lock, and stores the choice when it may be
 * used. The indices follow what is being looked at, while GameConstants holds the stored choice
 * that KeepOwnedLook returns to when a tab opens.
 */
#include "frontend/garage.h"

#include <algorithm>
#include <string>

#include "core/game_constants.h"
#include "core/show.h"
#include "frontend/stored_coins.h"
#include "platform/engine/operations.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"

namespace {
const glm::vec4 kTabColour{1, 1, 1, 1};
const glm::vec4 kChosenTabColour{1, 0.92156863f, 0.015686275f, 1};

// Gives null for an index outside the list, so callers can pair lists of different lengths and
// pass -1 for no pet. The pointer leads into the list itself and is good only until the list is
// resized.
template <class T>
const T* At(const std::vector<T>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}

void ShowAt(const std::vector<Ref<GameObject>>& models, int index, bool value) {
  if (const Ref<GameObject>* model = At(models, index)) Show(*model, value);
}

// The model at index on the stage, every other one of its list off.
void ShowOnly(const std::vector<Ref<GameObject>>& models, int index) {
  for (const Ref<GameObject>& model : models) Show(model, false);
  ShowAt(models, index, true);
}

template <class C>
void ShowImage(const C& image, bool value) {
  if (image) image->gameObject()->SetActive(value);
}

int Count(const std::vector<Ref<GameObject>>& list) { return static_cast<int>(list.size()); }

void Rebind(const Ref<GameObject>& object, Garage* target, void (Garage::*operation)()) {
  Button* button = object ? object->GetComponent<Button>() : nullptr;
  if (button == nullptr) return;
  // The three tabs share these buttons: without the clearing, a click would run the former tab's
  // operation as well as the new one.
  button->onClick.RemoveAllListeners();
  Operations::Bind(button->onClick, target, operation);
}
}  // namespace

bool Garage::Owned(const char* prefix, int index) { return GameConstants::Owned(prefix, index); }

void Garage::Start() {
  // Granted at every start, ahead of the ownership tests below, so character 0 with its texture
  // and head 0 count as owned on a first run too. Pets get no such grant.
  PlayerPrefs::SetString(GameConstants::Player + std::string("0"), "Unlock");
  PlayerPrefs::SetString(GameConstants::Player_Textures + std::string("0"), "Unlock");
  PlayerPrefs::SetString(GameConstants::Player_Heads + std::string("0"), "Unlock");  // head 0 is the character's own
  currentCash = StoredCoins();
  if (currency) currency->SetText(std::to_string(currentCash));
  // Must come before ShowPlayer, whose refresh reads playerIndex and may store it as the choice.
  OpenOnChoice();
  for (int i = 0; i < Count(_gamePlayers); ++i) {
    if (!_gamePlayers[i]) Debug::LogWarning("Garage: character " + std::to_string(i) + " has no model in the scene; it shows nothing");
    // A character bought before its texture was stored with it still owns its texture.
    if (i > 0 && Owned(GameConstants::Player, i) && !Owned(GameConstants::Player_Textures, i)) {
      PlayerPrefs::SetString(GameConstants::Player_Textures + std::to_string(i), "Unlock");
    }
  }
  // The resting heights are read before ShowPlayer raises a tile. Read afterwards, they could
  // include part of the rise, and tiles would then come to rest too high.
  if (!_cameraHeadOptions.empty() && _cameraHeadOptions[0]) _yHeads = _cameraHeadOptions[0]->transform()->position().y;
  if (!_petsOptions.empty() && _petsOptions[0]) _yPets = _petsOptions[0]->transform()->position().y;
  ShowPlayer();
  ShowListButtons(playerIndex, Count(_gamePlayers) - 1);
  StartCoroutine(HideMrec());
  // The rise that ShowPlayer has just started does not hold back the first step.
  inAnimate = false;
  afterUnlock = false;
}

void Garage::OnDisable() { playerIndex = 0; }

// Each visit opens on the hero, head and pet the player chose last (stored, so a later launch
// does too), each model on show in place of the scene's first.
void Garage::OpenOnChoice() {
  GameConstants::LoadChoice();
  // The four arrays run in parallel: entry 0 is the character, 1 the head and 2 the pet.
  const int chosen[] = {GameConstants::PlayerNumber, GameConstants::selectedHead, GameConstants::selectedPet};
  int* indices[] = {&playerIndex, &headIndex, &petIndex};
  const std::vector<Ref<GameObject>>* models[] = {&_gamePlayers, &playerHeads, &playerPets};
  const char* prefixes[] = {GameConstants::Player, GameConstants::Player_Heads, GameConstants::Player_Pets};
  for (int i = 0; i < 3; ++i) {
    for (const Ref<GameObject>& model : *models[i]) Show(model, false);
    *indices[i] = chosen[i];
    // A choice that is not owned keeps its index but shows no model. ShowAt ignores an index
    // outside the list, such as -1 for no pet.
    ShowAt(*models[i], chosen[i], Owned(prefixes[i], chosen[i]));
  }
}

// The list's forward and back buttons for the item on show: none past either end.
void Garage::ShowListButtons(int index, int last) {
  Show(prev, index > 0);
  Show(next, index < last);
}

// ---- tabs ----

void Garage::ShowPlayer() { SwitchTab(Tab::Characters); }
void Garage::CameraHeads() { SwitchTab(Tab::Heads); }
void Garage::ShowPlayerPets() { SwitchTab(Tab::Pets); }

void Garage::SwitchTab(Tab tab) {
  struct TabParts {
    void (Garage::*refresh)(int);
    // A reference, so the refresh gets the index that KeepOwnedLook leaves behind, although the
    // table is built before that call.
    const int& index;
    void (Garage::*nextOp)();
    void (Garage::*prevOp)();
    void (Garage::*buyOp)();
    const Ref<GameObject>& panel;
    const Ref<Image>& image;
  };
  // The rows must stand in the order of the Tab values, since the tab's number picks the row.
  // Characters and heads share one panel and one row of tiles.
  const TabParts parts[] = {
      {&Garage::Player, playerIndex, &Garage::NextPlayer, &Garage::PrePlayer, &Garage::BuyPlayer, _headsPanel, _textureImg},
      {&Garage::CameraHead, headIndex, &Garage::NextHead, &Garage::PreHead, &Garage::BuyHead, _headsPanel, _cameraHeadImg},
      {&Garage::PlayerPet, petIndex, &Garage::NextPet, &Garage::PrePet, &Garage::BuyPet, _petsPanel, _petsImg},
  };
  // Runs before the refresh, so that a locked item left over from browsing is not carried into the
  // new tab.
  KeepOwnedLook();
  tab_ = tab;
  const TabParts& chosen = parts[static_cast<int>(tab)];
  (this->*chosen.refresh)(chosen.index);
  Rebind(next, this, chosen.nextOp);
  Rebind(prev, this, chosen.prevOp);
  Rebind(buy, this, chosen.buyOp);
  // All panels go off before the chosen one comes on, so the order also works when the old and the
  // new tab use the same panel.
  for (const Ref<GameObject>* panel : {&_headsPanel, &_playersPanel, &_petsPanel}) Show(*panel, false);
  for (const Ref<Image>* image : {&_cameraHeadImg, &_textureImg, &_petsImg}) {
    if (*image) (*image)->color = kTabColour;
  }
  Show(chosen.panel, true);
  if (chosen.image) chosen.image->color = kChosenTabColour;
}

// Browsing can leave a locked item on show; each list then falls back to the choice in
// GameConstants. If character 4 is locked and PlayerNumber is 1, model 4 goes off, playerIndex
// becomes 1 and model 1 comes on. An owned item stays as it is.
void Garage::KeepOwnedLook() {
  if (!Owned(GameConstants::Player, playerIndex)) {
    ShowAt(_gamePlayers, playerIndex, false);
    playerIndex = GameConstants::PlayerNumber;
    ShowAt(_gamePlayers, playerIndex, true);
  }
  if (!Owned(GameConstants::Player_Heads, headIndex)) {
    ShowAt(playerHeads, headIndex, false);
    headIndex = GameConstants::selectedHead;
    ShowAt(playerHeads, headIndex, true);
  }
  // No pet (-1) needs no fallback. The stored pet may itself not be owned, so its model comes on
  // only if it is.
  if (petIndex >= 0 && !Owned(GameConstants::Player_Pets, petIndex)) {
    ShowAt(playerPets, petIndex, false);
    petIndex = GameConstants::selectedPet;
    ShowAt(playerPets, petIndex, Owned(GameConstants::Player_Pets, petIndex));
  }
}

// ---- list refreshes ----

void Garage::LabelTiles(const std::vector<std::string>& names, const std::vector<int>& prices, int count, const char* prefix, int index) {
  // Characters and heads use the same tiles, so those past the current list's count are hidden:
  // with 8 tiles and 5 characters, tiles 5 to 7 go off.
  for (int i = 0; i < static_cast<int>(_cameraHeadOptions.size()); ++i) {
    if (_cameraHeadOptions[i]) ShowImage(_cameraHeadOptions[i], i < count);
    if (i >= count) continue;
    const bool owned = Owned(prefix, i);
    if (const Ref<Text>* name = At(_tileNames, i); name && *name) (*name)->SetText(At(names, i) ? names[i] : "");
    // The item at index reads "Selected" even while it is locked; ownership decides the wording
    // for the others only.
    if (const Ref<Text>* status = At(_playerStatusText, i); status && *status) {
      (*status)->SetText(i == index ? "Selected" : owned ? "Unlocked" : "Locked");
    }
  }
  LabelPrices(_tilePrices, prices, count, prefix);
}

// The label is blank for an owned item and also for one without an entry in prices, so a blank
// alone does not mean owned.
void Garage::LabelPrices(const std::vector<Ref<Text>>& labels, const std::vector<int>& prices, int count, const char* prefix) {
  for (int i = 0; i < count; ++i) {
    if (const Ref<Text>* price = At(labels, i); price && *price) {
      (*price)->SetText(Owned(prefix, i) || !At(prices, i) ? "" : std::to_string(prices[i]) + " coins");
    }
  }
}

// Draws each tile by ownership and moves the highlight to index. The result tells whether index is
// one of the count items; the refreshes change their index and the lock display only when it is.
bool Garage::RefreshTiles(const std::vector<Ref<Image>>& tiles, const std::vector<Ref<Image>>& highlights, std::size_t count,
                          const char* prefix, int index) {
  for (int i = 0; i < static_cast<int>(count); ++i) {
    if (const Ref<Image>* tile = At(tiles, i); tile && *tile) (*tile)->sprite = Owned(prefix, i) ? _unLockedOptions : _unSelectedOptions;
    if (const Ref<Image>* highlight = At(highlights, i)) ShowImage(*highlight, false);
  }
  const bool inRange = index >= 0 && index < static_cast<int>(count);
  // The highlight list may be longer than count, so finding an entry is not enough: index must be
  // in range as well.
  if (const Ref<Image>* highlight = At(highlights, index); inRange && highlight) ShowImage(*highlight, true);
  return inRange;
}

// An owned character becomes PlayerNumber and is stored as soon as it is looked at; a locked one
// moves playerIndex but leaves the stored choice alone. The models are not switched here, only the
// tiles, lock and bars.
void Garage::Player(int index) {
  const int characters = Count(_gamePlayers);
  const bool inRange = RefreshTiles(_cameraHeadOptions, _cameraHeadSelectedBg, characters, GameConstants::Player, index);
  LabelTiles(_playerNames, _catsPrices, characters, GameConstants::Player, index);
  if (inRange) {
    playerIndex = index;
    const bool owned = Owned(GameConstants::Player, index);
    ShowUsable(owned, _catsPrices, index, "character");
    if (owned) {
      GameConstants::PlayerNumber = playerIndex;
      GameConstants::StoreChoice();
    }
  }
  // afterUnlock leaves out the rise for a single refresh, since it is cleared at the end of this
  // method.
  if (!afterUnlock) AnimateOptionHead(playerIndex);
  ChangeBarsValue();
  ClickSound();
  afterUnlock = false;
}

void Garage::CameraHead(int index) {
  const int heads = Count(playerHeads);
  // The rise is added to a tile's present height, so the tiles are first put back to rest;
  // otherwise each refresh would lift the chosen one further.
  RestTiles(_cameraHeadOptions, heads, _yHeads, true);
  const bool inRange = RefreshTiles(_cameraHeadOptions, _cameraHeadSelectedBg, heads, GameConstants::Player_Heads, index);
  LabelTiles(_headNames, _headsPrices, heads, GameConstants::Player_Heads, index);
  if (inRange) {
    headIndex = index;
    // An owned head still shows as locked on a character whose texture is not owned, because
    // ConfirmLook stores the head and the texture together.
    const bool usable = Owned(GameConstants::Player_Heads, headIndex) && Owned(GameConstants::Player_Textures, playerIndex);
    ShowUsable(usable, _headsPrices, index, "head");
    if (usable) ConfirmLook();
  }
  AnimateOptionHead(headIndex);
  ClickSound();
}

void Garage::PlayerPet(int index) {
  const int pets = Count(playerPets);
  RestTiles(_petsOptions, pets, _yPets, false);
  LabelPrices(_petTilePrices, _petsPrices, pets, GameConstants::Player_Pets);
  if (RefreshTiles(_petsOptions, _petsSelectedBg, pets, GameConstants::Player_Pets, index)) {
    // Opening the tab comes here without Browse, so the model has to be switched on here too.
    // Hiding the previous pet is left to the caller.
    ShowAt(playerPets, index, true);
    petIndex = index;
    // ConfirmLook stores pet, head and texture in one go, so all three must be owned before it is
    // called.
    const bool usable = Owned(GameConstants::Player_Pets, petIndex) && Owned(GameConstants::Player_Heads, headIndex) &&
                        Owned(GameConstants::Player_Textures, playerIndex);
    ShowUsable(usable, _petsPrices, index, "pet");
    if (usable) ConfirmLook();
  }
  if (petIndex >= 0) AnimateOptionPets(petIndex);
  ClickSound();
}

// Switches between play and the lock, and records the result in vehLockStatus. A locked item
// without a price shows "-", so that the price of the item seen before does not stay on the label.
void Garage::ShowUsable(bool usable, const std::vector<int>& prices, int index, const char* what) {
  vehLockStatus = usable;
  Show(play, usable);
  Show(unlockPanelForVideos, !usable);
  Show(_lockedText, !usable);
  if (usable || !priceText) return;
  if (const int* price = At(prices, index)) {
    priceText->SetText(std::to_string(*price));
  } else {
    Debug::LogWarning(std::string("Garage: ") + what + " " + std::to_string(index) + " has no price in the scene; it cannot be bought");
    priceText->SetText("-");
  }
}

// The texture has no index of its own here: it goes by its character's number. PlayerNumber is not
// written here but in Player.
void Garage::ConfirmLook() {
  GameConstants::selectedHead = headIndex;
  GameConstants::selectedPet = petIndex;
  GameConstants::selectedTexture = playerIndex;
  GameConstants::StoreChoice();
}

// ---- browsing and tile picks ----

void Garage::NextPlayer() { StepCharacter(1); }
void Garage::PrePlayer() { StepCharacter(-1); }

void Garage::StepCharacter(int step) {
  // The empty list is refused before inAnimate is set: Browse would return without a refresh, and
  // no rise would follow to clear the flag. Clicks during a running rise are dropped.
  if (inAnimate || _gamePlayers.empty()) return;
  inAnimate = true;
  // Must happen while playerIndex still names the old tile, because Browse moves it on.
  if (const Ref<Image>* tile = At(_cameraHeadOptions, playerIndex)) RestTile(*tile, _yHeads, true);
  Browse(_gamePlayers, playerIndex, step, &Garage::Player);
}

void Garage::NextHead() { Browse(playerHeads, headIndex, 1, &Garage::CameraHead); }
void Garage::PreHead() { Browse(playerHeads, headIndex, -1, &Garage::CameraHead); }
void Garage::NextPet() { Browse(playerPets, petIndex, 1, &Garage::PlayerPet); }  // from no pet (-1) to the first

void Garage::PrePet() {
  // Without this test a step back from no pet would clamp -2 to 0 and put the first pet on show.
  if (petIndex >= 0) Browse(playerPets, petIndex, -1, &Garage::PlayerPet);
}

// One step along a tab's list, never past either end: the model on show, the list's buttons and
// the tab's refresh follow. Next never hides prev, and Pre always shows next.
void Garage::Browse(const std::vector<Ref<GameObject>>& models, int& index, int step, void (Garage::*refresh)(int)) {
  const int last = Count(models) - 1;
  if (last < 0) return;
  ShowAt(models, index, false);
  // index is the caller's own member, so the step lasts. With 4 models, a step on from 3 gives 4,
  // which is clamped back to 3; the same model is then shown and refreshed again.
  index = std::clamp(index + step, 0, last);
  ShowAt(models, index, true);
  if (step > 0) {
    Show(next, index != last);
    if (index > 0) Show(prev, true);
  } else {
    Show(prev, index > 0);
    Show(next, true);
  }
  (this->*refresh)(index);
}

// Works on the characters: swaps the model, lowers the old tile and refreshes through Player,
// whose rise clears inAnimate again. The index is tested before the flag is set, so a bad one
// cannot leave character browsing blocked.
void Garage::ShowHeadExternal(int index) {
  if (inAnimate) return;
  if (!At(_gamePlayers, index)) {
    Debug::LogWarning("Garage.ShowHeadExternal: there is no character " + std::to_string(index));
    return;
  }
  inAnimate = true;
  ShowOnly(_gamePlayers, index);
  if (const Ref<Image>* tile = At(_cameraHeadOptions, playerIndex)) RestTile(*tile, _yHeads, true);
  playerIndex = index;
  Player(index);
  ClickSound();
}

// A tile of the shared row means a head only while the heads tab is open; on the other tabs its
// index is taken as a character.
void Garage::PickTile(int index) {
  if (tab_ != Tab::Heads) {
    ShowHeadExternal(index);
    return;
  }
  if (!At(playerHeads, index)) {
    Debug::LogWarning("Garage.PickTile: there is no head " + std::to_string(index));
    return;
  }
  ShowOnly(playerHeads, index);
  headIndex = index;
  CameraHead(index);
}

// Unlike ShowHeadExternal, this leaves the models as they are and does not wait for a running rise
// to end.
void Garage::ShowPlayerExternal(int index) {
  if (!At(_gamePlayers, index)) {
    Debug::LogWarning("Garage.ShowPlayerExternal: there is no character " + std::to_string(index));
    return;
  }
  playerIndex = index;
  Player(index);
  ClickSound();
}

void Garage::ShowPetsExternal(int index) {
  if (!At(playerPets, index)) {
    Debug::LogWarning("Garage.ShowPetsExternal: there is no pet " + std::to_string(index));
    return;
  }
  ShowOnly(playerPets, index);
  petIndex = index;
  PlayerPet(index);
  ClickSound();
}

void Garage::DisablePets() {
  for (int i = 0; i < Count(playerPets); ++i) {
    if (const Ref<Image>* tile = At(_petsOptions, i)) RestTile(*tile, _yPets, false);
    if (const Ref<Image>* highlight = At(_petsSelectedBg, i)) ShowImage(*highlight, false);
    Show(playerPets[i], false);
  }
  // -1 stands for no pet: KeepOwnedLook passes over it, and the next Browse finds no model to
  // hide.
  petIndex = -1;
  // No pet is always owned; what else is on show must be too, or it cannot be played.
  const bool usable = Owned(GameConstants::Player, playerIndex) && Owned(GameConstants::Player_Heads, headIndex);
  if (usable) {
    vehLockStatus = true;
    Show(play, true);
    Show(unlockPanelForVideos, false);
    Show(_lockedText, false);
  } else {
    ShowUsable(false, _catsPrices, playerIndex, "character");
  }
  ConfirmLook();
  // Nothing comes before no pet, so there is no step back to offer.
  Show(prev, false);
}

// ---- tiles and bars ----

void Garage::RestTiles(const std::vector<Ref<Image>>& tiles, int count, float height, bool moveToo) {
  for (int i = 0; i < count; ++i) {
    if (const Ref<Image>* tile = At(tiles, i)) RestTile(*tile, height, moveToo);
  }
}

void Garage::RestTile(const Ref<Image>& tile, float height, bool moveToo) {
  if (!tile) return;
  Transform* t = tile->transform();
  const Vector3 p = t->position();
  // Only the height is reset; x and z are kept, so the tile holds its place in the row.
  t->SetPosition({p.x, height, p.z});
  if (moveToo) Tween::MoveY(t, height, 0);
}

// The character rise is what lets character browsing take its next step.
void Garage::AnimateOptionHead(int index) {
  const Ref<Image>* tile = At(_cameraHeadOptions, index);
  if (tile == nullptr || !*tile) {
    // Without a tile there is no rise whose end could clear the flag, and character browsing would
    // stay blocked.
    inAnimate = false;
    return;
  }
  Transform* t = (*tile)->transform();
  Tween::MoveY(t, t->position().y + kHeadRise, kRiseSeconds).OnComplete(this, [this] { inAnimate = false; });
}

void Garage::AnimateOptionPets(int index) { RisePetTile(_petsOptions, index); }

void Garage::AnimateOptionTextures(int index) { RisePetTile(_texturesOptions, index); }

// This rise has no completion step and does not touch inAnimate, so pet browsing is not held back
// while a tile moves.
void Garage::RisePetTile(const std::vector<Ref<Image>>& tiles, int index) {
  if (const Ref<Image>* tile = At(tiles, index); tile && *tile) {
    Transform* t = (*tile)->transform();
    Tween::MoveY(t, t->position().y + kPetRise, kRiseSeconds);
  }
}

void Garage::ChangeBarsValue() {
  const SpecsData* specs = At(_barsData, playerIndex);
  if (specs == nullptr) {
    Debug::LogWarning("Garage: character " + std::to_string(playerIndex) + " has no stat values; the bars stay as they are");
    return;
  }
  for (int i = 0; i < static_cast<int>(_bars.size()); ++i) {
    // Bars and values are paired by position; a bar without a value keeps the fill it had.
    const float* value = At(specs->_barValues, i);
    if (_bars[i] && value) _bars[i]->SetFillAmount(*value);
  }
}

// Scrolls by setting the content's anchored position to its offset from the target, with both
// points measured in the scroll view's own space. If the content is at x 10 and the target at x
// -40, the new x is 50.
void Garage::SnapTo(ScrollRect* scrollRect, RectTransform* target) {
  if (scrollRect == nullptr || target == nullptr || !_headsContentPanel) return;
  const Transform* view = scrollRect->transform();
  const Vector3 c = view->InverseTransformPoint(_headsContentPanel->transform()->position());
  const Vector3 t = view->InverseTransformPoint(target->transform()->position());
  _headsContentPanel->anchoredPosition = {c.x - t.x, c.y - t.y};
}

// Bindings find an operation by the string given here, so a renamed method should keep its string
// unless the bindings change with it.
void Garage::RegisterOperations() {
  Operations::Add("ShowPlayer", &Garage::ShowPlayer);
  Operations::Add("CameraHeads", &Garage::CameraHeads);
  Operations::Add("ShowPlayerPets", &Garage::ShowPlayerPets);
  Operations::Add("NextPlayer", &Garage::NextPlayer);
  Operations::Add("PrePlayer", &Garage::PrePlayer);
  Operations::Add("NextHead", &Garage::NextHead);
  Operations::Add("PreHead", &Garage::PreHead);
  Operations::Add("NextPet", &Garage::NextPet);
  Operations::Add("PrePet", &Garage::PrePet);
  Operations::Add("ShowHeadExternal", &Garage::ShowHeadExternal);
  Operations::Add("PickTile", &Garage::PickTile);
  Operations::Add("ShowPlayerExternal", &Garage::ShowPlayerExternal);
  Operations::Add("ShowPetsExternal", &Garage::ShowPetsExternal);
  Operations::Add("DisablePets", &Garage::DisablePets);
  Operations::Add("Player", &Garage::Player);
  Operations::Add("CameraHead", &Garage::CameraHead);
  Operations::Add("PlayerPet", &Garage::PlayerPet);
  Operations::Add("BuyPlayer", &Garage::BuyPlayer);
  Operations::Add("BuyHead", &Garage::BuyHead);
  Operations::Add("BuyPet", &Garage::BuyPet);
  Operations::Add("RewardedAdForCoins", &Garage::RewardedAdForCoins);
  Operations::Add("RewardedAdForDoubleCoins", &Garage::RewardedAdForDoubleCoins);
  Operations::Add("RewardCoins", &Garage::RewardCoins);
  Operations::Add("ChangeBarsValue", &Garage::ChangeBarsValue);
  Operations::Add("AnimateOptionHead", &Garage::AnimateOptionHead);
  Operations::Add("AnimateOptionPets", &Garage::AnimateOptionPets);
  Operations::Add("AnimateOptionTextures", &Garage::AnimateOptionTextures);
  Operations::Add("ShowAd", &Garage::ShowAd);
  Operations::Add("HideAd", &Garage::HideAd);
  Operations::Add("HideMrec", &Garage::HideMrec);
  Operations::Add("ClickSound", &Garage::ClickSound);
  Operations::Add("Back", &Garage::Back);
  Operations::Add("OnVehicleSelect", &Garage::OnVehicleSelect);
  Operations::Add("ShowVehicles", &Garage::ShowVehicles);
}
