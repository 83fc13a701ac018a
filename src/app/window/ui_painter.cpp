/*
 * Draws the collected screen elements as flat ImGui shapes and text, with the game's title first
 * on two named scenes. Paint walks the elements in their given order, so later ones cover earlier
 * ones, and hands each to PaintElement, which layers background or button, then image, then text.
 * PaintText does the fitting and centring for captions and labels alike. All of it goes to ImGui's
 * background draw list, so an ImGui frame must already have begun.
 */
#include "app/window/ui_painter.h"

#include <algorithm>
#include <cctype>
#include <string>

#include <imgui.h>

#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/window/screen_elements.h"
#include "platform/window/ui_layout.h"

namespace {
constexpr float kRounding = 10;

// dim scales the colour but leaves alpha alone: a red of 0.8 at dim 0.45 becomes 0.36, just as
// opaque.
ImU32 Colour(const glm::vec4& c, float dim = 1) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r * dim, c.g * dim, c.b * dim, c.a));
}

// A button without a caption or a label reads as its object's name: "SpeedBoostbtn" as "SpeedBoost".
std::string NameCaption(const std::string& name) {
  std::string caption = name;
  for (const char* suffix : {"btn", "Btn", "Button"}) {
    const std::string s(suffix);
    // The strict size test keeps a name that is nothing but a suffix: "Button" stays "Button".
    // Suffixes come off in turn, so "PlayButtonbtn" loses "btn", then "Button", and reads "Play".
    if (caption.size() > s.size() && caption.compare(caption.size() - s.size(), s.size(), s) == 0) caption.resize(caption.size() - s.size());
  }
  // With nothing but underscores left, the search gives npos and the erase empties the caption.
  caption.erase(0, caption.find_first_not_of('_'));
  return caption;
}

// Whether a label of the button's own (a child with a text) names it already.
bool HasOwnLabel(const ScreenElement& e) {
  // Looks at direct children only, and an active Text counts even while its string is empty.
  for (Transform* child : e.object->transform()->children()) {
    if (child->gameObject()->activeInHierarchy() && child->gameObject()->GetComponent<Text>() != nullptr) return true;
  }
  return false;
}
}  // namespace

void UiPainter::Paint(const ScreenElements& screen) const {
  const Scene* scene = SceneManager::GetActiveScene();
  if (scene != nullptr && (scene->name() == "Splash" || scene->name() == "MainMenu")) PaintTitleLogo();
  for (const ScreenElement& e : screen.elements()) PaintElement(e);
}

// The game's name in the top left corner: gold letters with a dark outline over a red slash.
void UiPainter::PaintTitleLogo() const {
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  constexpr float kSize = 64;
  const char* const title = "BRAKVOLD";
  const ImVec2 at(36, 28);
  const ImVec2 extent = font_->CalcTextSizeA(kSize, FLT_MAX, 0, title);
  // Corners run clockwise from the top left, the order ImGui's filled polygons expect.
  const ImVec2 slash[] = {{at.x - 14, at.y + extent.y * 0.55f}, {at.x + extent.x + 30, at.y + extent.y * 0.35f},
                          {at.x + extent.x + 18, at.y + extent.y + 10}, {at.x - 26, at.y + extent.y + 18}};
  draw->AddConvexPolyFilled(slash, 4, IM_COL32(200, 30, 40, 230));
  // Nine dark copies at offsets of -3, 0 and 3 make the outline; the gold text must follow to
  // cover the middle.
  for (int dx = -3; dx <= 3; dx += 3) {
    for (int dy = -3; dy <= 3; dy += 3) draw->AddText(font_, kSize, ImVec2(at.x + dx, at.y + dy), IM_COL32(20, 15, 40, 255), title);
  }
  draw->AddText(font_, kSize, at, IM_COL32(255, 205, 40, 255), title);
  draw->AddText(font_, kSize * 0.3f, ImVec2(at.x + 4, at.y + extent.y + 4), IM_COL32(255, 255, 255, 230), "THE CITY NEEDS A HERO");
}

void UiPainter::PaintElement(const ScreenElement& e) const {
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  // Pairs with the PopClipRect at the end; an early return between them would leave the clip on
  // for later elements.
  draw->PushClipRect(ImVec2(e.clip.x, e.clip.y), ImVec2(e.clip.x + e.clip.width, e.clip.y + e.clip.height), true);
  const ImVec2 min(e.rect.x, e.rect.y), max(e.rect.x + e.rect.width, e.rect.y + e.rect.height);
  const bool disabled = e.owner != nullptr && !e.owner->interactable;
  const float dim = disabled ? 0.45f : 1.0f;
  glm::vec4 background = e.placement != nullptr ? e.placement->background : glm::vec4(0);
  background.a *= e.opacity;
  if (e.button != nullptr) {
    // A background without alpha counts as none.
    const glm::vec4 face = background.a > 0 ? background : UiPainter::kButtonFace;
    draw->AddRectFilled(min, max, Colour(face, dim), kRounding);
    draw->AddRect(min, max, Colour({1, 1, 1, disabled ? 0.25f : 0.8f}), kRounding, 0, 2);
    const std::string caption = e.placement != nullptr && *e.placement->caption ? e.placement->caption : NameCaption(e.object->name());
    if (!HasOwnLabel(e)) PaintText(e, caption.c_str(), Colour({1, 1, 1, disabled ? 0.5f : 1}), 22);
  } else if (background.a > 0) {
    draw->AddRectFilled(min, max, Colour(background, dim), kRounding);
    if (e.placement != nullptr && *e.placement->caption) PaintText(e, e.placement->caption, Colour({0.1f, 0.1f, 0.1f, 1}), 16);
  }
  if (e.image != nullptr) {
    // An image's fill runs from its left edge; the empty part shows as a dark track.
    const float fill = e.image->fillAmount();
    draw->AddRectFilled(min, max, Colour({0, 0, 0, 0.5f}), 4);
    // A fill of 0.25 on a 200 pixel wide rectangle colours the left 50.
    if (fill > 0) draw->AddRectFilled(min, ImVec2(min.x + e.rect.width * fill, max.y), Colour(background.a > 0 ? background : e.image->color, dim), 4);
  }
  if (e.text != nullptr && !e.text->text().empty()) PaintText(e, e.text->text().c_str(), Colour({1, 1, 1, disabled ? 0.5f : 1}), 24);
  draw->PopClipRect();
}

void UiPainter::PaintText(const ScreenElement& e, const char* text, unsigned colour, float size) const {
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  const float wrap = std::max(e.rect.width - 12, 20.0f);
  // Shrink a long text until it fits its rectangle's height.
  ImVec2 extent = font_->CalcTextSizeA(size, FLT_MAX, wrap, text);
  // Wrapping changes with the size, so each step measures again. A size of 24 goes down by twos to
  // 12 at the lowest; text still too tall then spills evenly above and below, up to the clip.
  while (size > 12 && extent.y > e.rect.height) {
    size -= 2;
    extent = font_->CalcTextSizeA(size, FLT_MAX, wrap, text);
  }
  const ImVec2 at(e.rect.x + (e.rect.width - extent.x) * 0.5f, e.rect.y + (e.rect.height - extent.y) * 0.5f);
  draw->AddText(font_, size, ImVec2(at.x + 1, at.y + 1), IM_COL32(0, 0, 0, 160), text, nullptr, wrap);
  draw->AddText(font_, size, at, colour, text, nullptr, wrap);
}
