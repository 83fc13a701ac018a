#include "app/window/ui_painter.h"

#include <algorithm>
#include <cctype>
#include <string>

#include <imgui.h>

#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/window/screen_elements.h"
#include "platform/window/ui_layout.h"

namespace {
constexpr float kRounding = 10;
const glm::vec4 kButtonColour{0.25f, 0.45f, 0.8f, 1};

ImU32 Colour(const glm::vec4& c, float dim = 1) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r * dim, c.g * dim, c.b * dim, c.a));
}

// A button without a caption or a label reads as its object's name: "SpeedBoostbtn" as "SpeedBoost".
std::string NameCaption(const std::string& name) {
  std::string caption = name;
  for (const char* suffix : {"btn", "Btn", "Button"}) {
    const std::string s(suffix);
    if (caption.size() > s.size() && caption.compare(caption.size() - s.size(), s.size(), s) == 0) caption.resize(caption.size() - s.size());
  }
  caption.erase(0, caption.find_first_not_of('_'));
  return caption;
}

// The width of the text's widest word at this size.
float WidestWord(ImFont& font, float size, const char* text) {
  float widest = 0;
  const char* word = text;
  for (const char* c = text;; ++c) {
    if (*c == ' ' || *c == '\n' || *c == '\0') {
      if (c > word) widest = std::max(widest, font.CalcTextSizeA(size, FLT_MAX, 0, word, c).x);
      if (*c == '\0') break;
      word = c + 1;
    }
  }
  return widest;
}

// Whether a label of the button's own (a child with a text) names it already.
bool HasOwnLabel(const ScreenElement& e) {
  for (Transform* child : e.object->transform()->children()) {
    if (child->gameObject()->activeInHierarchy() && child->gameObject()->GetComponent<Text>() != nullptr) return true;
  }
  return false;
}
}  // namespace

void UiPainter::Paint(const ScreenElements& screen) const {
  const auto& elements = screen.elements();
  for (int i = 0; i < static_cast<int>(elements.size()); ++i) {
    // Behind a modal screen the rest dims, so which one is on top reads at a glance.
    if (i == screen.modalIndex()) {
      const ImVec2 size = ImGui::GetIO().DisplaySize;
      ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), size, IM_COL32(0, 0, 0, 110));
    }
    PaintElement(elements[i]);
  }
}

void UiPainter::PaintElement(const ScreenElement& e) const {
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  draw->PushClipRect(ImVec2(e.clip.x, e.clip.y), ImVec2(e.clip.x + e.clip.width, e.clip.y + e.clip.height), true);
  const ImVec2 min(e.rect.x, e.rect.y), max(e.rect.x + e.rect.width, e.rect.y + e.rect.height);
  const bool disabled = e.owner != nullptr && !e.owner->interactable;
  const float dim = disabled ? 0.45f : 1.0f;
  glm::vec4 background = e.placement != nullptr ? e.placement->background : glm::vec4(0);
  background.a *= e.opacity;
  if (e.button != nullptr) {
    const glm::vec4 face = background.a > 0 ? background : kButtonColour;
    draw->AddRectFilled(min, max, Colour(face, dim), kRounding);
    draw->AddRect(min, max, Colour({1, 1, 1, disabled ? 0.25f : 0.8f}), kRounding, 0, 2);
    const std::string caption = e.placement != nullptr && *e.placement->caption ? e.placement->caption : NameCaption(e.object->name());
    if (!HasOwnLabel(e)) PaintText(e, caption.c_str(), Colour({1, 1, 1, disabled ? 0.5f : 1}), 22);
  } else if (background.a > 0) {
    draw->AddRectFilled(min, max, Colour(background, dim), kRounding);
    if (e.text == nullptr && e.placement != nullptr && *e.placement->caption) PaintText(e, e.placement->caption, Colour({0.1f, 0.1f, 0.1f, 1}), 16);
  }
  if (e.image != nullptr) {
    // An image's fill runs from its left edge; the empty part shows as a dark track.
    const float fill = e.image->fillAmount();
    draw->AddRectFilled(min, max, Colour({0, 0, 0, 0.5f}), 4);
    if (fill > 0) draw->AddRectFilled(min, ImVec2(min.x + e.rect.width * fill, max.y), Colour(background.a > 0 ? background : e.image->color, dim), 4);
  }
  if (e.text != nullptr && !e.text->text().empty()) {
    // A label's caption says what its number counts: "Coins: 150".
    const bool captioned = e.button == nullptr && e.placement != nullptr && *e.placement->caption;
    const std::string text = captioned ? std::string(e.placement->caption) + ": " + e.text->text() : e.text->text();
    PaintText(e, text.c_str(), Colour({1, 1, 1, disabled ? 0.5f : 1}), 24);
  }
  draw->PopClipRect();
}

void UiPainter::PaintText(const ScreenElement& e, const char* text, unsigned colour, float size) const {
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  const float wrap = std::max(e.rect.width - 12, 20.0f);
  // Shrink a long text until its widest word fits the width (lines break between words, never
  // inside one: "SPEE/D") and all its lines fit the height.
  ImVec2 extent = font_->CalcTextSizeA(size, FLT_MAX, wrap, text);
  while (size > 10 && (WidestWord(*font_, size, text) > wrap || extent.y > e.rect.height)) {
    size -= 1;
    extent = font_->CalcTextSizeA(size, FLT_MAX, wrap, text);
  }
  const ImVec2 at(e.rect.x + (e.rect.width - extent.x) * 0.5f, e.rect.y + (e.rect.height - extent.y) * 0.5f);
  draw->AddText(font_, size, ImVec2(at.x + 1, at.y + 1), IM_COL32(0, 0, 0, 160), text, nullptr, wrap);
  draw->AddText(font_, size, at, colour, text, nullptr, wrap);
}
