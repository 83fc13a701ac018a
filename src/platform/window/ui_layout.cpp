#include "platform/window/ui_layout.h"

#include <cmath>
#include <string>

#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1}, kTopLeft{0, 1}, kTopRight{1, 1};
constexpr Vector2 kBottomRight{1, 0}, kBottomCentre{0.5f, 0};
constexpr Vector2 kLow{0, 0}, kHigh{1, 1};
constexpr glm::vec4 kPopUp{0.08f, 0.1f, 0.16f, 0.92f};
constexpr glm::vec4 kBadge{1, 0.8f, 0.1f, 1};

// The attack button sits in the bottom right corner; the seven powers fan out around it in rank
// order, so 1 to 7 on the keyboard run along the arc.
constexpr float kArc = 330;  // wide enough for the seven buttons side by side
Vector2 Fan(float degrees) {
  const float a = glm::radians(degrees);
  return {-115 - kArc * std::cos(a), 115 + kArc * std::sin(a)};
}

const UiPlacement kPlacements[] = {
    // Gameplay HUD.
    {"Coins", kTopRight, kTopRight, kTopRight, {-24, -20}, {260, 48}, {0, 0, 0, 0.45f}, "Coins"},
    {"FadeScreen", kLow, kHigh, kCentre, {0, 0}, {0, 0}, {0, 0, 0, 1}, "", 1.2f},
    {"HUD", kLow, kHigh, kCentre, {0, 0}, {0, 0}},
    {"ActionButtons", kLow, kHigh, kCentre, {0, 0}, {0, 0}},
    {"ActionButtons/AttackButton", kBottomRight, kBottomRight, kCentre, {-115, 115}, {150, 150}, {0.75f, 0.2f, 0.15f, 1}, "ATTACK"},
    {"ActionButtons/JumpButton", kBottomRight, kBottomRight, kCentre, {-265, 70}, {110, 110}, {0.3f, 0.35f, 0.45f, 1}, "JUMP"},
    {"HUD/PauseButton", kTopRight, kTopRight, kTopRight, {-300, -20}, {64, 48}, {0, 0, 0, 0.45f}, "II"},
    {"ActionButtons/Laserbtn", kBottomRight, kBottomRight, kCentre, Fan(0), {80, 80}, {0.9f, 0.2f, 0.2f, 1}, "1 LASER"},
    {"ActionButtons/SpeedBoostbtn", kBottomRight, kBottomRight, kCentre, Fan(15), {80, 80}, {0.95f, 0.6f, 0.1f, 1}, "2 SPEED"},
    {"ActionButtons/HighJumpbtn", kBottomRight, kBottomRight, kCentre, Fan(30), {80, 80}, {0.2f, 0.7f, 0.3f, 1}, "3 JUMP"},
    {"ActionButtons/Hulkbtn", kBottomRight, kBottomRight, kCentre, Fan(45), {80, 80}, {0.3f, 0.6f, 0.2f, 1}, "4 HULK"},
    {"ActionButtons/GrapplingBtn", kBottomRight, kBottomRight, kCentre, Fan(60), {80, 80}, {0.3f, 0.4f, 0.9f, 1}, "5 HOOK"},
    {"ActionButtons/Rocketbtn", kBottomRight, kBottomRight, kCentre, Fan(75), {80, 80}, {0.55f, 0.55f, 0.6f, 1}, "6 ROCKET"},
    {"ActionButtons/Tearsbtn", kBottomRight, kBottomRight, kCentre, Fan(90), {80, 80}, {0.2f, 0.75f, 0.85f, 1}, "7 TEARS"},
    // The first-use ad badges sit on their buttons' top right corners.
    {"_sprintAdIcon", kTopRight, kTopRight, kCentre, {-8, -8}, {40, 24}, kBadge, "AD"},
    {"_jumpAdIcon", kTopRight, kTopRight, kCentre, {-8, -8}, {40, 24}, kBadge, "AD"},
    {"_hulkAdIcon", kTopRight, kTopRight, kCentre, {-8, -8}, {40, 24}, kBadge, "AD"},
    {"_tearAdIcon", kTopRight, kTopRight, kCentre, {-8, -8}, {40, 24}, kBadge, "AD"},
    {"_rocketAdIcon", kTopRight, kTopRight, kCentre, {-8, -8}, {40, 24}, kBadge, "AD"},
    // The laser's charge, just under its button: away from it, a bar without a word reads as nothing.
    {"FireBeamCharge", kBottomCentre, kBottomCentre, kTop, {0, -6}, {80, 12}, {1, 0.3f, 0.2f, 1}},
    {"KillEnemysPanel", kTopLeft, kTopLeft, kTopLeft, {20, -20}, {360, 130}, {0, 0, 0, 0.45f}},
    // Its labels say what they count (the caption goes before the number).
    {"KillEnemysPanel/EnemysKilled", kTopLeft, kTopRight, kTop, {0, -4}, {-16, 40}, {0, 0, 0, 0}, "Kills toward the next power"},
    {"KillEnemysPanel/EnemysToKill", kTopLeft, kTopRight, kTop, {0, -45}, {-16, 40}, {0, 0, 0, 0}, "Kills the power needs"},
    {"KillEnemysPanel/TotalEnemysKilled", kTopLeft, kTopRight, kTop, {0, -86}, {-16, 40}, {0, 0, 0, 0}, "All kills"},
    // Pop-ups: centred cards with their button at the bottom, each modal while it is up.
    {"UnlockAbilityPopUp", kCentre, kCentre, kCentre, {0, 0}, {620, 360}, kPopUp, "", 0, true},
    {"WhatsNextPopup", kCentre, kCentre, kCentre, {0, 0}, {620, 320}, kPopUp, "", 0, true},
    {"RankUp_PopUp", kCentre, kCentre, kCentre, {0, 0}, {620, 320}, kPopUp, "", 0, true},
    {"LevelPausePanel", kCentre, kCentre, kCentre, {0, 0}, {620, 360}, kPopUp, "", 0, true},
    {"LevelFailed", kCentre, kCentre, kCentre, {0, 0}, {620, 360}, kPopUp, "", 0, true},
    {"FirstTimePlayPanel", kCentre, kCentre, kCentre, {0, 0}, {620, 320}, kPopUp, "", 0, true},
    {"CoinsPopUp", kCentre, kCentre, kCentre, {0, 0}, {620, 320}, kPopUp, "", 0, true},
    {"PolicyPanel", kCentre, kCentre, kCentre, {0, 0}, {620, 320}, kPopUp, "", 0, true},
    {"NoInternetPanel", kCentre, kCentre, kCentre, {0, 0}, {620, 320}, kPopUp, "", 0, true},
    {"popupPanel", kCentre, kCentre, kCentre, {0, 0}, {620, 320}, kPopUp, "", 0, true},
    // The menu's cards lay themselves out; listed here so that each is modal while it is up.
    {"SettingPanel", kCentre, kCentre, kCentre, {0, 0}, {700, 500}, kPopUp, "", 0, true},
    {"ExitPanel", kCentre, kCentre, kCentre, {0, 0}, {620, 280}, kPopUp, "", 0, true},
    {"CoinPanel", kCentre, kCentre, kCentre, {0, 0}, {680, 340}, kPopUp, "", 0, true},
    {"CloseButton", kBottomCentre, kBottomCentre, kBottomCentre, {0, 24}, {220, 60}, {0.2f, 0.55f, 0.9f, 1}, "Close"},
    {"ContinueButton", kBottomCentre, kBottomCentre, kBottomCentre, {0, 24}, {220, 60}, {0.2f, 0.7f, 0.35f, 1}, "Continue"},
    // Target mode.
    {"_targetPanel", kCentre, kCentre, kCentre, {0, 0}, {620, 320}, kPopUp, "", 0, true},
    {"StartButton", kBottomCentre, kBottomCentre, kBottomCentre, {0, 24}, {220, 60}, {0.2f, 0.7f, 0.35f, 1}, "Start"},
    {"_successPanel", kCentre, kCentre, kCentre, {0, 0}, {620, 320}, kPopUp, "", 0, true},
    {"_bgBar", kTop, kTop, kTop, {0, -20}, {520, 90}, {0, 0, 0, 0.45f}},
    // Hide and seek: the red flash of a catch covers the screen.
    {"_damageImage", kLow, kHigh, kCentre, {0, 0}, {0, 0}},
    {"HUD/GoalText", kTopLeft, kTopLeft, kTopLeft, {20, -165}, {600, 48}, {0, 0, 0, 0.45f}},
    // The first play's objective, under the hero's health bar.
    {"HUD/TutorialObjective", kTop, kTop, kTop, {0, -62}, {380, 44}, {0.08f, 0.12f, 0.2f, 0.8f}},
    // The loading screen covers everything, its bar and percentage low in the middle.
    {"LoadingScript", kLow, kHigh, kCentre, {0, 0}, {0, 0}},
    {"loadingScreen", kLow, kHigh, kCentre, {0, 0}, {0, 0}, {0.05f, 0.06f, 0.1f, 1}, "", 0, true},
    {"loadingSlider", {0.15f, 0}, {0.85f, 0}, kBottomCentre, {0, 90}, {0, 28}, {0.25f, 0.8f, 0.35f, 1}},
    {"loadingText", kBottomCentre, kBottomCentre, kBottomCentre, {0, 130}, {300, 48}},
    // The mode screen: four cards in a row.
    {"_vrentaModeBtn", kCentre, kCentre, kCentre, {-420, 0}, {250, 300}, {0.2f, 0.5f, 0.85f, 1}, "Open World"},
    {"_targetModeBtn", kCentre, kCentre, kCentre, {-140, 0}, {250, 300}, {0.85f, 0.45f, 0.15f, 1}, "Target"},
    {"_bossFightModeBtn", kCentre, kCentre, kCentre, {140, 0}, {250, 300}, {0.75f, 0.2f, 0.25f, 1}, "Boss Fight"},
    {"_hideAndSeekModeBtn", kCentre, kCentre, kCentre, {420, 0}, {250, 300}, {0.3f, 0.65f, 0.35f, 1}, "Hide & Seek"},
    {"NewIcon", kTopRight, kTopRight, kCentre, {-20, -20}, {64, 28}, kBadge, "NEW"},
    {"_vrentaModeLockBtn", kLow, kHigh, kCentre, {0, 0}, {0, 0}, {0, 0, 0, 0.6f}, "LOCKED"},
    {"_targetModeLockBtn", kLow, kHigh, kCentre, {0, 0}, {0, 0}, {0, 0, 0, 0.6f}, "LOCKED"},
    {"_bossFightModeLockBtn", kLow, kHigh, kCentre, {0, 0}, {0, 0}, {0, 0, 0, 0.6f}, "LOCKED"},
    {"_hideAndSeekModeLockBtn", kLow, kHigh, kCentre, {0, 0}, {0, 0}, {0, 0, 0, 0.6f}, "LOCKED"},
};

constexpr float kStackGap = 12;

// Matches whole segments only: Menu/Play fits Main/Menu/Play but not SubMenu/Play.
bool EndsWithSegments(std::string_view path, std::string_view tail) {
  if (path.size() < tail.size() || path.substr(path.size() - tail.size()) != tail) return false;
  return path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/';
}

// An unlisted panel right under the root is a centred card; other unlisted objects go below their
// earlier unlisted siblings: labels and bars across the parent, buttons at a finger's size.
bool IsCard(const GameObject& object) {
  const Transform* parent = object.transform()->parent();
  return parent != nullptr && parent->parent() == nullptr && object.GetComponent<Button>() == nullptr &&
         object.GetComponent<Text>() == nullptr && object.GetComponent<Image>() == nullptr;
}

// Place reserves room with this height and Stack sizes the object by it, so slots do not overlap.
float StackedHeight(const GameObject& object) {
  if (object.GetComponent<Image>() != nullptr) return 24;
  return object.GetComponent<Button>() != nullptr ? 60.0f : 44.0f;
}

void Stack(const GameObject& object, RectTransform& rect, float top) {
  const bool wide = object.GetComponent<Button>() == nullptr;
  const float height = StackedHeight(object);
  rect.anchorMin = wide ? Vector2(0, 1) : kTop;
  rect.anchorMax = wide ? kHigh : kTop;
  rect.pivot = kTop;
  // The wide anchors span the parent, so -40 leaves 20 pixels free on each side: 560 in a parent
  // of 600.
  rect.sizeDelta = wide ? Vector2(-40, height) : Vector2(240, height);
  rect.anchoredPosition = {0, -top};
}
}  // namespace

bool UiLayout::IsUiRoot(const GameObject& root) {
  return root.transform()->parent() == nullptr && (root.name() == "Canvas" || root.GetComponent<RectTransform>() != nullptr);
}

const UiPlacement* UiLayout::Find(std::string_view pathFromRoot) {
  const UiPlacement* best = nullptr;
  for (const UiPlacement& p : kPlacements) {
    const std::string_view tail(p.path);
    if (EndsWithSegments(pathFromRoot, tail) && (best == nullptr || tail.size() > std::string_view(best->path).size())) best = &p;
  }
  return best;
}

std::string UiLayout::PathFromRoot(const GameObject& object) {
  const std::string path = object.Path();
  const std::size_t slash = path.find('/');
  return slash == std::string::npos ? "" : path.substr(slash + 1);
}

Rect UiLayout::ToScreen(const Rect& rect, Vector2 screenSize) {
  // On a screen 1080 high, a rectangle at y 100 and 50 high gets its top at 930.
  return {rect.x, screenSize.y - rect.y - rect.height, rect.width, rect.height};
}

void UiLayout::Apply(const Scene& scene) {
  for (GameObject* root : scene.GetRootGameObjects()) {
    if (!IsUiRoot(*root)) continue;
    if (root->GetComponent<RectTransform>() == nullptr) {
      auto* whole = root->AddComponent<RectTransform>();
      whole->anchorMin = kLow;
      whole->anchorMax = kHigh;
      whole->sizeDelta = {0, 0};
    }
    // Parents before children, so a stack counts its own earlier siblings only.
    std::vector<Transform*> parents{root->transform()};
    while (!parents.empty()) {
      Transform* parent = parents.back();
      parents.pop_back();
      float stackedHeight = 0;
      for (Transform* child : parent->children()) {
        Place(*child->gameObject(), stackedHeight);
        parents.push_back(child);
      }
    }
  }
}

// The stack's slots follow from the siblings' kinds alone, so an object added later (a badge, a
// label) finds the same room whether or not its siblings were placed in an earlier frame.
void UiLayout::Place(GameObject& object, float& stackedHeight) {
  const UiPlacement* placement = Find(PathFromRoot(object));
  const bool stacked = placement == nullptr && !IsCard(object);
  const float top = stackedHeight + kStackGap;
  // An image first gets top 12 and leaves 36; a label after it gets top 48 and leaves 92.
  if (stacked) stackedHeight = top + StackedHeight(object);
  // A rectangle that exists may have been moved since, as a scroll view's content is, and must
  // keep its place.
  if (object.GetComponent<RectTransform>() != nullptr) return;
  auto* rect = object.AddComponent<RectTransform>();
  if (placement != nullptr) {
    rect->anchorMin = placement->anchorMin;
    rect->anchorMax = placement->anchorMax;
    rect->pivot = placement->pivot;
    rect->anchoredPosition = placement->anchoredPosition;
    rect->sizeDelta = placement->sizeDelta;
  } else if (stacked) {
    Stack(object, *rect, top);
  } else {
    // The default anchors, pivot and position centre it.
    rect->sizeDelta = {600, 360};
  }
}
