#pragma once
// The scene objects a gameplay level works with: the player and its models, the power effects,
// the screens, labels, buttons and pop-ups. The scene builders set them; the game manager and
// the front ends read them. A missing one is reported once at level start and then skipped.
#include <string>
#include <vector>

#include "platform/engine/ref.h"

class CameraRotation;
class GameObject;
class Image;
class LineRenderer;
class LoadingScript;
class NavmeshPathDraw;
class Text;
class Transform;
class vParachuteController;
class vThirdPersonController;
class vThirdPersonInput;

class LevelReferences {
 public:
  // Progression.
  Ref<NavmeshPathDraw> navmeshPathDraw;
  Ref<GameObject> LaserObj, FlashRunObj, HighJumpObj, HulkPower, GrapplingHook, RocketObj, TearPower;  // pick-ups of ranks 0-6

  // Player.
  Ref<GameObject> Player;
  Ref<vThirdPersonController> _vThirdPersonController;  // its health is set on revive
  Ref<::vThirdPersonInput> vThirdPersonInput;             // re-enabled by the grappling hook
  Ref<vParachuteController> ParachuteController;
  Ref<GameObject> Parachute;      // shown from the drop until the parachute closes
  Ref<GameObject> ParachuteMesh;  // the visible canopy
  Ref<GameObject> MainPlayerCam;             // carries the orbit camera
  Ref<CameraRotation> PlayerRotationCam;     // circles the player on failure and success
  Ref<Transform> RevivePos;        // where a direct start and a revive put the player
  Ref<GameObject> PlayerSpawnPoint;  // the player's seat in the drop vehicle
  std::vector<Ref<GameObject>> SpaceShipAssets;     // the drop opening, shown only before the jump
  std::vector<Ref<GameObject>> PlayerActiveAssets;  // active play, shown after the jump
  std::vector<Ref<GameObject>> PlayerActiveAssetsToDisable;  // hidden on failure and success
  Ref<GameObject> MainCharacter, GrapplingCharacter, ParachuteCharacter, SpecialAttack;  // the player's models
  std::vector<Ref<GameObject>> _grapplingCats, _specialCats, _parachuteCats;  // per character, by PlayerNumber

  // Power effects.
  Ref<GameObject> FireBeamParticle;
  Ref<LineRenderer> lineRenderer;  // the laser beam
  Ref<Image> FireBeamCharge;  // fill = beam charge
  Ref<GameObject> HulkParticles, TearParticles, TearsCircle;

  // Screens and labels.
  Ref<GameObject> FadeScreen, LevelPausePanel, LevelFailed, _successPanel, CoinsPopUp, FirstTimePlayPanel,
      _failedCanvas, _failedCamera;
  Ref<LoadingScript> _loadingScript;
  Ref<Text> Coins;  // the coin balance
  Ref<Text> TutorialObjective;  // the first play's goal and kills so far; hidden after it

  // Buttons.
  Ref<GameObject> ActionButtons;  // the group of on-screen action buttons
  Ref<GameObject> Laserbtn, SpeedBoostbtn, HighJumpbtn, Hulkbtn, GrapplingBtn, Rocketbtn, Tearsbtn;
  // A power's button and pick-up by its rank (powers::kPowers); an index outside the table throws.
  Ref<GameObject>& PowerButton(int index);
  Ref<GameObject>& PowerPickUp(int index);
  const Ref<GameObject>& PowerButton(int index) const;
  const Ref<GameObject>& PowerPickUp(int index) const;

  // Pop-ups and their labels.
  Ref<GameObject> WhatsNextPopup;
  Ref<Text> Description;  // the what-next pop-up's line; its scene object keeps the name "Discription"
  Ref<GameObject> UnlockAbilityPopUp;
  Ref<Text> AbilityName, DamageFromAbility;
  Ref<GameObject> KillEnemysPanel;
  Ref<Text> EnemysToKill, EnemysKilled, TotalEnemysKilled;
  Ref<GameObject> RankUp_PopUp;
  Ref<Text> RankUp_Num, UserScore;
  Ref<GameObject> _sprintAdIcon, _jumpAdIcon, _hulkAdIcon, _tearAdIcon;  // first-use ad badges

  // The names of the objects the level start and the pop-ups need that are not set, comma
  // separated; empty when all are there.
  std::string MissingReferences() const;
};

// Writes a label the scene may have left unset; a missing one is skipped.
void SetLabel(const Ref<Text>& label, const std::string& text);
