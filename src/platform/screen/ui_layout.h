#pragma once
// Where the screens' UI objects sit. An object under a UI root (a root named "Canvas", or one that
// has a rect transform) keeps the rect transform its scene gave it; one without gets it here, from
// the screens' placement table (matched by the longest tail of its path, so "CloseButton" places
// every pop-up's close button and "UnlockAbilityPopUp/CloseButton" one alone), else stacked top
// to bottom inside its parent in sibling order. The table also gives panels their background and
// buttons their caption; the game installs its own (content/screen_layout.h).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/ui/rect_transform.h"

class Scene;

// The pictures a button can show above its caption (a power's, a mode card's).
enum class ButtonIcon : std::uint8_t { None, Beam, Bolt, Jump, Fist, Hook, Rocket, Ring, Dash, City, Target, Boss, Door };

struct UiPlacement {
  const char* path;  // a tail of the object's path from its UI root ("ActionButtons/Laserbtn")
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  glm::vec4 background{0, 0, 0, 0};  // alpha 0: nothing drawn behind its children
  const char* caption = "";          // a button's text when it has no label of its own
  float fadeSeconds = 0;             // >0: a fade-in screen, clear after that long shown (and never in the way)
  bool modal = false;                // drawn over every other screen; while up, nothing behind it takes a touch
  ButtonIcon icon = ButtonIcon::None;  // a button's picture above its caption
  const char* line = "";             // with a picture: a card, its line under its caption
};

class UiLayout {
 public:
  // The screens' placement table of the current world (a new world has none); the paths must
  // outlive it (string literals, or the game's own storage).
  static void SetPlacements(std::vector<UiPlacement> placements);
  static bool IsUiRoot(const GameObject& root);
  // Gives every UI object of the scene that lacks a rect transform its placement; cheap when all
  // have one, so the window calls it every frame (screens add badges and labels as they go).
  static void Apply(const Scene& scene);
  // The placement of an object at that path from its UI root, or none.
  static const UiPlacement* Find(std::string_view pathFromRoot);
  // The same for the object itself, read from its names up the tree: no path is built, so the
  // window and the bot can ask every frame without allocating.
  static const UiPlacement* Find(const GameObject& object);
  // The path below the UI root ("Canvas/HUD/Coins" gives "HUD/Coins"); the root itself gives "".
  static std::string PathFromRoot(const GameObject& object);
  // Where a placement sits on the whole screen (screen pixels, y down): for what the window draws
  // itself over the screens (the hero's health bar), so that it keeps its room in the table.
  static Rect ScreenRectOf(const UiPlacement& placement, Vector2 screenSize);
  // Rect transforms measure y up from the bottom left; the screen measures it down from the top.
  static Rect ToScreen(const Rect& rect, Vector2 screenSize);

 private:
  static void Place(GameObject& object, float& stackedHeight);
  static void PlaceChildren(const Transform& parent);
};
