#pragma once
// Paints the screen UI (ScreenElements) through Dear ImGui's background draw list, over the 3D
// view: panel backgrounds from the screens' placements, images in their colour up to their fill,
// buttons with their caption (dimmed when not interactable), and labels centred in their rects;
// the title logo on the splash and the main menu; on a desktop, the key (or the pad's button) that
// presses a button, in a cap on its top edge.
#include "platform/engine/math.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <imgui.h>

#include "platform/ui/rect_transform.h"

struct ImFont;
class Button;
class ScreenElements;
struct ScreenElement;
struct UiPlacement;
enum class ButtonIcon : std::uint8_t;

// The label of what presses a button besides a finger ("1", "Esc", the pad's "A").
struct KeyCap {
  const Button* button;
  std::string label;
};

class UiPainter {
 public:
  // A button's face when its placement gives it no colour of its own.
  static constexpr glm::vec4 kButtonFace{0.25f, 0.45f, 0.8f, 1};

  explicit UiPainter(ImFont* font) : font_(font) {}
  // overWorld: what marks the 3D view under the screens (the fight's health bars and numbers), so
  // that the HUD's buttons and a modal pop-up, with the dimming behind it, cover it as they cover
  // the world.
  void Paint(const ScreenElements& screen, const std::function<void()>& overWorld = {}) const;
  // The caps of this frame's buttons; a button without one shows none.
  std::vector<KeyCap>& keyCaps() { return keyCaps_; }
  // The button a game controller's highlight is on, ringed; none: no ring.
  const Button* highlighted = nullptr;
  // Draws what an element shows besides its face and label (the maps), right after it.
  std::function<void(const ScreenElement&)> paintOver;

 private:
  void PaintTitleLogo() const;
  void PaintLoadingArt(const ScreenElement& e) const;
  void PaintElement(const ScreenElement& e) const;
  // A button's picture from its placement: an icon above its caption, on a card a line under it.
  void PaintPicture(const ScreenElement& e, const UiPlacement& picture, const std::string& caption, unsigned ink) const;
  void PaintIcon(ButtonIcon icon, ImVec2 centre, float radius, unsigned ink) const;
  void PaintPowerTimer(const ScreenElement& e) const;
  void PaintText(const Rect& rect, const char* text, unsigned colour, float size) const;
  void PaintKeyCap(const ScreenElement& e) const;

  ImFont* font_;
  std::vector<KeyCap> keyCaps_;
};
