#pragma once
// The garage: the player browses the characters (with their model, status and stat bars), buys a
// locked one with coins, earns coins by rewarded videos, picks a head and a pet in their own tabs,
// and leads on to the mode screen once a usable choice is on show. The choice leaves the garage
// only through GameConstants (PlayerNumber, selectedHead, selectedTexture, selectedPet), which also stores
// it, and each visit opens on it.
//
// Ownership is stored per item as "Unlock" under prefix + index ("Player2", "Player_Heads1",
// "Player_Pets0"). Character 0 and head 0 (the character's own look) are owned from the start.
// Owning a character also owns its body texture ("Player_Textures" + index), which a head or a pet
// needs to be usable.
#include <string>
#include <vector>

#include "frontend/loading_script.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

// The fill of each stat bar (0 to 1) for one character.
struct SpecsData {
  std::vector<float> _barValues;
};

class Garage final : public Component {
  COMPONENT(Garage)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  static constexpr float kHeadRise = 40;  // world height a chosen character or head tile rises
  static constexpr float kPetRise = 75;
  static constexpr float kRiseSeconds = 0.2f;  // also how often character browsing takes a step

  // Process-wide; every visit starts on the stored choice (GameConstants::LoadChoice). petIndex -1 is no pet.
  static inline int playerIndex = 0;
  static inline int headIndex = 0;
  static inline int petIndex = 0;

  std::vector<Ref<GameObject>> _gamePlayers;  // the character models; browsing keeps one shown
  std::vector<int> _catsPrices;
  std::vector<Ref<Text>> _playerStatusText;    // "Unlocked", "Locked" or "Selected", per character
  std::vector<Ref<Image>> _bars;
  std::vector<SpecsData> _barsData;           // per character
  Ref<RectTransform> _headsContentPanel;      // the scrolling list's content (SnapTo)
  Ref<GameObject> _headsPanel;                // the option list of the characters and heads tabs
  Ref<GameObject> _playersPanel;              // only ever hidden, by the tab switch
  Ref<GameObject> _petsPanel;
  std::vector<Ref<GameObject>> playerHeads;
  std::vector<Ref<GameObject>> playerPets;
  std::vector<int> _headsPrices;
  std::vector<int> _petsPrices;
  Ref<GameObject> next, prev;                 // the list's forward and back buttons, shared by the tabs
  Ref<GameObject> buy;                        // the buy button inside unlockPanelForVideos
  Ref<GameObject> _lockedText;
  Ref<Image> _cameraHeadImg, _textureImg, _petsImg;  // tab buttons: heads, characters, pets
  std::vector<Ref<Image>> _cameraHeadOptions;  // tile i: character i, or head i in the heads tab
  std::vector<Ref<Text>> _tileNames;           // per tile: the name of what it stands for in the tab on show
  std::vector<Ref<Text>> _tilePrices;          // per tile: the price of an item not owned, empty once owned
  std::vector<Ref<Text>> _petTilePrices;       // the same for the pet tiles
  std::vector<std::string> _playerNames, _headNames;
  std::vector<Ref<Image>> _petsOptions;
  std::vector<Ref<Image>> _texturesOptions;
  std::vector<Ref<Image>> _cameraHeadSelectedBg, _petsSelectedBg;  // highlight behind the chosen tile
  std::string _unSelectedOptions;  // tile picture of an item not owned
  std::string _unLockedOptions;    // tile picture of an owned item
  Ref<GameObject> play;            // leads on; shown only while the choice on show may be used
  Ref<Text> priceText;
  bool vehLockStatus = false;      // whether the choice on show may be used
  Ref<GameObject> unlockPanelForVideos;
  Ref<Text> currency;
  int currentCash = 0;             // the balance as last read or written here
  Ref<LoadingScript> _LoadingScript;
  Ref<GameObject> watchVideoPanel;  // offered when a purchase lacks coins
  bool inAnimate = false;           // a character tile is rising: character browsing waits
  bool afterUnlock = false;         // the refresh after a purchase does not raise the tile
  float _yHeads = 0, _yPets = 0;    // resting heights of the tiles, taken at start

  void Start() override;
  void OnDisable() override;

  void ShowPlayer();
  void CameraHeads();
  void ShowPlayerPets();
  void NextPlayer();
  void PrePlayer();
  void NextHead();
  void PreHead();
  void NextPet();
  void PrePet();
  void ShowHeadExternal(int index);
  void PickTile(int index);  // a tile of the shared list: the character or the head it stands for in the tab on show
  void ShowPlayerExternal(int index);
  void ShowPetsExternal(int index);
  void DisablePets();
  void Player(int index);
  void CameraHead(int index);
  void PlayerPet(int index);
  void BuyPlayer();
  void BuyHead();
  void BuyPet();
  void RewardedAdForCoins(std::string placementName);
  void RewardedAdForDoubleCoins(std::string placementName);
  void RewardCoins(int rewardAmount);
  void ChangeBarsValue();
  void AnimateOptionHead(int index);
  void AnimateOptionPets(int index);
  void AnimateOptionTextures(int index);
  void ShowAd();
  void HideAd();
  Coroutine HideMrec();
  void ClickSound();
  void Back();
  void OnVehicleSelect();
  void ShowVehicles();  // the vehicle screen, which comes back here
  void SnapTo(ScrollRect* scrollRect, RectTransform* target);

  static bool Owned(const char* prefix, int index);

 private:
  enum class Tab { Characters, Heads, Pets };
  void SwitchTab(Tab tab);
  // Names, statuses and prices of the shared list's tiles for one tab; tiles past its items hide.
  void LabelTiles(const std::vector<std::string>& names, const std::vector<int>& prices, int count, const char* prefix, int index);
  static void LabelPrices(const std::vector<Ref<Text>>& labels, const std::vector<int>& prices, int count, const char* prefix);
  // Leaving a tab, an item on show that is not owned gives way to the one confirmed, so that what
  // the stage shows is what would play.
  void KeepOwnedLook();
  void OpenOnChoice();
  void ShowListButtons(int index, int last);
  // Marks every tile of a list owned or not and hides its highlights; true when index is in range.
  bool RefreshTiles(const std::vector<Ref<Image>>& tiles, const std::vector<Ref<Image>>& highlights, std::size_t count,
                    const char* prefix, int index);
  void ShowUsable(bool usable, const std::vector<int>& prices, int index, const char* what);
  void ConfirmLook();  // head, texture and pet of a usable head or pet choice
  void RestTile(const Ref<Image>& tile, float height, bool moveToo);
  void RestTiles(const std::vector<Ref<Image>>& tiles, int count, float height, bool moveToo);  // the first count of a list
  void RisePetTile(const std::vector<Ref<Image>>& tiles, int index);  // a pet or texture tile rises when picked
  void StepCharacter(int step);
  void Browse(const std::vector<Ref<GameObject>>& models, int& index, int step, void (Garage::*refresh)(int));
  bool Buy(const std::vector<int>& prices, int index, const char* what, const std::string& key);
  static void SayBought(const std::string& name);
  static std::string NameOf(const std::vector<std::string>& names, int index, const char* fallback);
  Tab tab_ = Tab::Characters;
  void LeaveFor(const std::string& scene);
  void AskForCoinsVideo(const std::string& placementName, int coins);
};
