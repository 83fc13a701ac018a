/*
 * Paints the screen's elements into ImGui's background draw list, in list order, so a later
 * element covers an earlier one. Paint drives the rest: for each element it runs PaintElement,
 * then the paintOver hook, then the key cap and the highlight, so these lie over the element's own
 * picture. PaintElement chooses by what the element carries (button, background, image, text) and
 * hands pictures, icons, timers and labels to the helpers below it. The methods are const and keep
 * nothing from frame to frame. They need an ImGui frame under way and font_ set.
 */
#include "look/ui_painter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include <imgui.h>

#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/render/look.h"
#include "platform/screen/screen_elements.h"
#include "platform/screen/ui_layout.h"
#include "platform/ui/button.h"
#include "platform/ui/gauge.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
// Corner radius in pixels; the highlight's frame lies 5 pixels further out and adds 4 to it, so
// the two curves run nearly parallel.
constexpr float kRounding = 10;

// What the loading screen teaches while the next scene loads, one tip every few seconds.
constexpr const char* kTips[] = {
    "Every kill pays 30 coins.",
    "Each rank brings the next power: follow the guide line to its pick-up.",
    "Hold the laser: it burns until its gauge runs dry.",
    "The Hulk makes you huge and immune for a while.",
    "The tears' ring grows and takes everyone around with it.",
    "Steer the parachute to land in the open street.",
    "Climb any building: walk into its wall.",
};
constexpr double kTipSeconds = 4;

// Dimming scales red, green and blue but leaves the alpha alone: a disabled button turns darker,
// not see-through.
ImU32 Colour(const glm::vec4& c, float dim = 1) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r * dim, c.g * dim, c.b * dim, c.a));
}

// A button without a caption or a label reads as its object's name: "SpeedBoostbtn" as "SpeedBoost".
std::string NameCaption(const std::string& name) {
  std::string caption = name;
  // The suffixes are tried in this order, each on what the last one left: "JumpButtonbtn" loses
  // "btn", then "Button". The strict size test keeps a name that is nothing but a suffix, so the
  // caption is not emptied here.
  for (const char* suffix : {"btn", "Btn", "Button"}) {
    const std::string s(suffix);
    if (caption.size() > s.size() && caption.compare(caption.size() - s.size(), s.size(), s) == 0) caption.resize(caption.size() - s.size());
  }
  // Leading underscores go too. A name made only of them finds no other character, and the erase
  // then takes the whole string.
  caption.erase(0, caption.find_first_not_of('_'));
  return caption;
}

// The width of the text's widest word at this size.
float WidestWord(ImFont& font, float size, const char* text) {
  float widest = 0;
  const char* word = text;
  // The loop has no end test of its own: the terminator must pass through the body as a separator,
  // or the last word would go unmeasured.
  for (const char* c = text;; ++c) {
    if (*c == ' ' || *c == '\n' || *c == '\0') {
      // Two separators in a row leave an empty word, which is skipped.
      if (c > word) widest = std::max(widest, font.CalcTextSizeA(size, FLT_MAX, 0, word, c).x);
      if (*c == '\0') break;
      word = c + 1;
    }
  }
  return widest;
}

// Whether a label of the button's own (a child with a text) names it already.
bool HasOwnLabel(const ScreenElement& e) {
  // Only direct children count, and a hidden one does not. The text's content is not looked at: an
  // empty label still keeps the name caption away.
  for (Transform* child : e.object->transform()->children()) {
    if (child->gameObject()->activeInHierarchy() && child->gameObject()->GetComponent<Text>() != nullptr) return true;
  }
  return false;
}
}  // namespace

// The overWorld callback may be empty; it runs before anything else is drawn, so its marks lie
// under every element.
void UiPainter::Paint(const ScreenElements& screen, const std::function<void()>& overWorld) const {
  if (overWorld) overWorld();
  const auto& elements = screen.elements();
  // The logo is drawn once, ahead of the loop, and so stays beneath the elements. An element of
  // the TitleLogo look calls for it only at depth 0.
  if (std::any_of(elements.begin(), elements.end(), [](const ScreenElement& e) { return e.depth == 0 && LooksAs(*e.object, Look::Kind::TitleLogo); })) {
    PaintTitleLogo();
  }
  for (int i = 0; i < static_cast<int>(elements.size()); ++i) {
    // Behind a modal screen the rest dims, so which one is on top reads at a glance.
    if (i == screen.modalIndex()) {
      // The shade goes in just before the modal element: what was painted earlier darkens, while
      // the modal and all that follows it keep their full brightness.
      const ImVec2 size = ImGui::GetIO().DisplaySize;
      ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), size, IM_COL32(0, 0, 0, 110));
    }
    PaintElement(elements[i]);
    if (paintOver) paintOver(elements[i]);
    if (elements[i].button != nullptr) PaintKeyCap(elements[i]);
    // The null test matters: with nothing highlighted, both pointers would be null for every
    // element that is not a button, and each would get a frame.
    if (elements[i].button != nullptr && elements[i].button == highlighted) {
      // PaintElement has popped its clip by now, so a frame 5 pixels outside the rectangle is not
      // cut off by it.
      const Rect& r = elements[i].rect;
      ImGui::GetBackgroundDrawList()->AddRect(ImVec2(r.x - 5, r.y - 5), ImVec2(r.x + r.width + 5, r.y + r.height + 5), IM_COL32(255, 210, 40, 255),
                                              kRounding + 4, 0, 4);
    }
  }
}

// A small dark cap astride the button's top edge, clear of the power timer's corner and the
// first-use badge's.
void UiPainter::PaintKeyCap(const ScreenElement& e) const {
  const auto cap = std::find_if(keyCaps_.begin(), keyCaps_.end(), [&](const KeyCap& c) { return c.button == e.button; });
  if (cap == keyCaps_.end()) return;
  constexpr float kSize = 16, kPad = 5;
  const ImVec2 extent = font_->CalcTextSizeA(kSize, FLT_MAX, 0, cap->label.c_str());
  // At least 21 pixels wide against a height of 20, so a single letter gets a nearly square cap
  // and a longer label stretches it.
  const float width = std::max(extent.x + 2 * kPad, kSize + kPad);
  // The cap is 20 pixels high and starts 10 above the button: for a top edge at 100 it runs from
  // 90 to 110.
  const ImVec2 min(e.rect.x + (e.rect.width - width) / 2, e.rect.y - kSize / 2 - 2), max(min.x + width, min.y + kSize + 4);
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  draw->AddRectFilled(min, max, IM_COL32(15, 18, 30, static_cast<int>(225 * e.opacity)), 5);
  draw->AddRect(min, max, IM_COL32(255, 255, 255, static_cast<int>(150 * e.opacity)), 5);
  draw->AddText(font_, kSize, ImVec2(min.x + (width - extent.x) / 2, min.y + 2), IM_COL32(255, 255, 255, static_cast<int>(255 * e.opacity)),
                cap->label.c_str());
}

// The game's name in the top left corner: gold letters with a dark outline over a red slash.
void UiPainter::PaintTitleLogo() const {
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  constexpr float kSize = 64;
  const char* const title = "BRAKVOLD";
  const ImVec2 at(36, 28);
  const ImVec2 extent = font_->CalcTextSizeA(kSize, FLT_MAX, 0, title);
  // The corners go round the shape in order and make a convex outline, which the fill below
  // requires.
  const ImVec2 slash[] = {{at.x - 14, at.y + extent.y * 0.55f}, {at.x + extent.x + 30, at.y + extent.y * 0.35f},
                          {at.x + extent.x + 18, at.y + extent.y + 10}, {at.x - 26, at.y + extent.y + 18}};
  draw->AddConvexPolyFilled(slash, 4, IM_COL32(200, 30, 40, 230));
  // ImGui's text has no outline, so the dark title is drawn nine times, shifted by -3, 0 and 3
  // pixels each way; the gold one then covers the middle.
  for (int dx = -3; dx <= 3; dx += 3) {
    for (int dy = -3; dy <= 3; dy += 3) draw->AddText(font_, kSize, ImVec2(at.x + dx, at.y + dy), IM_COL32(20, 15, 40, 255), title);
  }
  draw->AddText(font_, kSize, at, IM_COL32(255, 205, 40, 255), title);
  draw->AddText(font_, kSize * 0.3f, ImVec2(at.x + 4, at.y + extent.y + 4), IM_COL32(255, 255, 255, 230), "THE CITY NEEDS A HERO");
}

void UiPainter::PaintElement(const ScreenElement& e) const {
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  // Narrows whatever clip is already set. It must be matched by the pop at the end, so an early
  // return in between would leave later elements clipped.
  draw->PushClipRect(ImVec2(e.clip.x, e.clip.y), ImVec2(e.clip.x + e.clip.width, e.clip.y + e.clip.height), true);
  const ImVec2 min(e.rect.x, e.rect.y), max(e.rect.x + e.rect.width, e.rect.y + e.rect.height);
  const bool disabled = e.owner != nullptr && !e.owner->interactable;
  const float dim = disabled ? 0.45f : 1.0f;
  // Zero alpha stands for "no background": a button then takes the default face, and anything else
  // draws no panel.
  glm::vec4 background = e.placement != nullptr ? e.placement->background : glm::vec4(0);
  background.a *= e.opacity;
  if (e.button != nullptr) {
    const glm::vec4 face = background.a > 0 ? background : UiPainter::kButtonFace;
    draw->AddRectFilled(min, max, Colour(face, dim), kRounding);
    draw->AddRect(min, max, Colour({1, 1, 1, disabled ? 0.25f : 0.8f}), kRounding, 0, 2);
    // The placement's caption wins; the object's name is the fallback.
    const std::string caption = e.placement != nullptr && *e.placement->caption ? e.placement->caption : NameCaption(e.object->name());
    const unsigned ink = Colour({1, 1, 1, disabled ? 0.5f : 1});
    if (e.placement != nullptr && e.placement->icon != ButtonIcon::None) {
      PaintPicture(e, *e.placement, caption, ink);
    } else if (!HasOwnLabel(e)) {
      PaintText(e.rect, caption.c_str(), ink, 22);
    }
  } else if (background.a > 0) {
    draw->AddRectFilled(min, max, Colour(background, dim), kRounding);
    // Only without a text: with one, the caption is put in front of that text further down and
    // would otherwise show twice.
    if (e.text == nullptr && e.placement != nullptr && *e.placement->caption) PaintText(e.rect, e.placement->caption, Colour({0.1f, 0.1f, 0.1f, 1}), 16);
  }
  if (LooksAs(*e.object, Look::Kind::LoadingArt)) PaintLoadingArt(e);
  if (e.image != nullptr) {
    // An image's fill runs from its left edge; the empty part shows as a dark track.
    const float fill = e.image->fillAmount();
    draw->AddRectFilled(min, max, Colour({0, 0, 0, 0.5f}), 4);
    // A fill of 0.25 on an image 200 wide colours its left 50 pixels. The background's colour,
    // when there is one, is used before the image's own.
    if (fill > 0) draw->AddRectFilled(min, ImVec2(min.x + e.rect.width * fill, max.y), Colour(background.a > 0 ? background : e.image->color, dim), 4);
  }
  if (e.text != nullptr && !e.text->text().empty()) {
    // A label's caption says what its number counts: "Coins: 150".
    const bool captioned = e.button == nullptr && e.placement != nullptr && *e.placement->caption;
    const std::string text = captioned ? std::string(e.placement->caption) + ": " + e.text->text() : e.text->text();
    PaintText(e.rect, text.c_str(), Colour({1, 1, 1, disabled ? 0.5f : 1}), 24);
  }
  draw->PopClipRect();
}

// The loading screen: a skyline along its foot, the game's name and a tip.
void UiPainter::PaintLoadingArt(const ScreenElement& e) const {
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  const Rect& r = e.rect;
  for (int i = 0; i < 24; ++i) {
    // The remainder scatters the heights without a random number, so the skyline stands still from
    // frame to frame: tower 0 is 60 high, tower 1 has 37 % 11 = 4 and is 108, and none passes 180.
    const float x = r.x + r.width * static_cast<float>(i) / 24, h = 60 + 120 * static_cast<float>((i * 37) % 11) / 10;
    draw->AddRectFilled(ImVec2(x + 3, r.y + r.height - h), ImVec2(x + r.width / 24 - 3, r.y + r.height), IM_COL32(30, 36, 60, 255));
    for (float wy = r.y + r.height - h + 12; wy < r.y + r.height - 12; wy += 22) {
      // Which windows are lit also follows from the tower and the height alone, so they do not
      // flicker.
      if ((i + static_cast<int>(wy)) % 3 == 0) draw->AddRectFilled(ImVec2(x + 12, wy), ImVec2(x + 20, wy + 10), IM_COL32(240, 200, 90, 200));
    }
  }
  const char* const title = "BRAKVOLD";
  const ImVec2 extent = font_->CalcTextSizeA(72, FLT_MAX, 0, title);
  draw->AddText(font_, 72, ImVec2(r.x + (r.width - extent.x) / 2 + 3, r.y + r.height * 0.22f + 3), IM_COL32(0, 0, 0, 200), title);
  draw->AddText(font_, 72, ImVec2(r.x + (r.width - extent.x) / 2, r.y + r.height * 0.22f), IM_COL32(255, 205, 40, 255), title);
  // Nine seconds on ImGui's clock give 9 / 4 = 2, the third tip; the seven tips come round again
  // after 28 seconds.
  const char* tip = kTips[static_cast<std::size_t>(ImGui::GetTime() / kTipSeconds) % std::size(kTips)];
  PaintText({r.x + r.width * 0.15f, r.y + r.height * 0.42f, r.width * 0.7f, 60}, tip, IM_COL32(255, 255, 255, 235), 26);
}

// A power button: its icon above a small caption; a mode card: a picture, its name, a line on it.
void UiPainter::PaintPicture(const ScreenElement& e, const UiPlacement& picture, const std::string& caption, unsigned ink) const {
  const Rect& r = e.rect;
  // A placement with a line of text is a mode card; without one it is a power button, and only
  // that gets a timer.
  const bool card = *picture.line != '\0';
  const float pictureHeight = r.height * (card ? 0.5f : 0.62f);
  const ImVec2 centre(r.x + r.width / 2, r.y + pictureHeight * 0.55f + 4);
  if (card) {
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    draw->AddRectFilled(ImVec2(r.x + 10, r.y + 10), ImVec2(r.x + r.width - 10, r.y + pictureHeight), IM_COL32(255, 255, 255, 40), kRounding);
  }
  // Sized by the smaller side, so the icon stays in its area: a button 100 by 100 has a picture
  // height of 62 and an icon radius of about 22.
  PaintIcon(picture.icon, centre, std::min(r.width, pictureHeight) * 0.36f, ink);
  if (card) {
    PaintText({r.x, r.y + pictureHeight, r.width, r.height * 0.18f}, caption.c_str(), ink, 26);
    // The card's shares are 0.5 for the picture, 0.18 for the name and 0.3 for the line, leaving
    // 0.02 free at the foot; raising one means lowering another.
    PaintText({r.x + 6, r.y + pictureHeight + r.height * 0.18f, r.width - 12, r.height * 0.3f}, picture.line, ink, 17);
  } else {
    PaintText({r.x, r.y + pictureHeight, r.width, r.height - pictureHeight - 2}, caption.c_str(), ink, 14);
    // Last, so that the recharge sweep darkens the icon and the caption as well.
    PaintPowerTimer(e);
  }
}

// A power that runs shows a bar along the button's foot that empties as the power wears off; one
// that rests is darkened by a sweep that turns away as it recharges, the seconds left on top.
// A level (the speed boost's stamina) is a bar alone.
void UiPainter::PaintPowerTimer(const ScreenElement& e) const {
  const auto* gauge = e.object->GetComponent<Gauge>();
  if (gauge == nullptr) return;
  const Gauge::Reading reading = gauge->Read();
  using Kind = Gauge::Reading::Kind;
  if (reading.kind == Kind::Ready) return;
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  const Rect& r = e.rect;
  const ImVec2 foot(r.x + 8, r.y + r.height - 9), footEnd(r.x + r.width - 8, r.y + r.height - 4);
  // The share is clamped, so a reading outside 0 to 1 cannot draw past the track.
  auto bar = [&](float share, ImU32 fill) {
    draw->AddRectFilled(foot, footEnd, IM_COL32(0, 0, 0, 150), 2);
    draw->AddRectFilled(foot, ImVec2(foot.x + (footEnd.x - foot.x) * std::clamp(share, 0.0f, 1.0f), footEnd.y), fill, 2);
  };
  if (reading.kind == Kind::Level) return bar(reading.share, IM_COL32(255, 220, 60, 255));
  char seconds[16];
  // Rounded up: 0.2 seconds left still reads "1", and "0" appears only when no time is left.
  std::snprintf(seconds, sizeof seconds, "%d", static_cast<int>(std::ceil(reading.secondsLeft)));
  if (reading.kind == Kind::Running) {
    bar(reading.share, IM_COL32(120, 255, 140, 255));
    PaintText({r.x + 2, r.y + 2, 28, 22}, seconds, IM_COL32(255, 255, 255, 255), 16);  // clear of the ad badge
    return;
  }
  const ImVec2 centre(r.x + r.width / 2, r.y + r.height / 2);
  // Half the diagonal, so the circle reaches the corners (50 for a button 80 by 60); the clip
  // below cuts off what sticks out.
  const float radius = std::hypot(r.width, r.height) / 2;
  // With y pointing down, minus a quarter turn is twelve o'clock and growing angles run clockwise.
  constexpr float kTop = -1.5707963f, kTurn = 6.2831853f;
  draw->PushClipRect(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), true);
  // In wedges of a quarter turn at most, each convex, as the fill needs.
  for (float from = kTop + kTurn * reading.share; from < kTop + kTurn - 1e-3f; from += kTurn / 4) {
    draw->PathLineTo(centre);
    draw->PathArcTo(centre, radius, from, std::min(from + kTurn / 4, kTop + kTurn), 8);
    draw->PathFillConvex(IM_COL32(0, 0, 0, 150));
  }
  draw->PopClipRect();
  PaintText(r, seconds, IM_COL32(255, 255, 255, 255), 30);
}

// Each icon drawn from lines and shapes round its centre, r across half its size.
void UiPainter::PaintIcon(ButtonIcon icon, ImVec2 c, float r, unsigned ink) const {
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  // Strokes scale with the icon but never get thinner than 2 pixels, so small icons stay readable.
  const float w = std::max(2.0f, r * 0.16f);
  // Icons are laid out in units of r from the centre, y down: (0, -1) is the top middle.
  auto at = [&](float x, float y) { return ImVec2(c.x + x * r, c.y + y * r); };
  switch (icon) {
    case ButtonIcon::None:
      break;
    case ButtonIcon::Beam:
      draw->AddCircleFilled(at(-0.7f, 0.5f), r * 0.22f, ink);
      draw->AddLine(at(-0.7f, 0.5f), at(0.9f, -0.6f), ink, w * 1.6f);
      draw->AddCircle(at(0.9f, -0.6f), r * 0.25f, ink, 12, w * 0.7f);
      break;
    case ButtonIcon::Bolt: {
      // This shape is not convex, so it is drawn as a closed outline and not with the convex fill.
      const ImVec2 bolt[] = {at(0.2f, -1), at(-0.5f, 0.1f), at(0, 0.1f), at(-0.2f, 1), at(0.5f, -0.2f), at(0, -0.2f)};
      draw->AddPolyline(bolt, 6, ink, ImDrawFlags_Closed, w);
      break;
    }
    case ButtonIcon::Jump:
      draw->AddTriangleFilled(at(0, -1), at(-0.6f, -0.3f), at(0.6f, -0.3f), ink);
      draw->AddRectFilled(at(-0.2f, -0.3f), at(0.2f, 0.5f), ink);
      draw->AddLine(at(-0.8f, 0.9f), at(0.8f, 0.9f), ink, w);
      break;
    case ButtonIcon::Fist:
      draw->AddRectFilled(at(-0.6f, -0.5f), at(0.6f, 0.4f), ink, r * 0.2f);
      for (float x : {-0.3f, 0.0f, 0.3f}) draw->AddLine(at(x, -0.5f), at(x, -0.1f), IM_COL32(0, 0, 0, 120), w * 0.6f);
      draw->AddRectFilled(at(-0.35f, 0.4f), at(0.35f, 0.95f), ink);
      break;
    case ButtonIcon::Hook:
      draw->AddLine(at(0, -1), at(0, 0.2f), ink, w);
      // As y points down, the arc from 0 to half a turn bends below its centre: it leaves the
      // shaft's foot at (0, 0.2) and ends at (-0.7, 0.2), where the barb sits.
      draw->PathArcTo(at(-0.35f, 0.2f), r * 0.35f, 0, 3.14159f, 12);
      draw->PathStroke(ink, 0, w);
      draw->AddTriangleFilled(at(-0.7f, 0.2f), at(-0.9f, -0.15f), at(-0.5f, -0.05f), ink);
      break;
    case ButtonIcon::Rocket: {
      const ImVec2 body[] = {at(0.8f, -0.8f), at(0.3f, 0.3f), at(-0.3f, -0.3f)};
      draw->AddTriangleFilled(body[0], body[1], body[2], ink);
      draw->AddTriangleFilled(at(0.3f, 0.3f), at(-0.3f, -0.3f), at(-0.55f, 0.55f), ink);
      draw->AddTriangleFilled(at(-0.55f, 0.55f), at(-0.95f, 0.95f), at(-0.45f, 0.75f), IM_COL32(255, 170, 40, 255));
      break;
    }
    case ButtonIcon::Ring:
      draw->AddCircle(c, r * 0.9f, ink, 24, w);
      draw->AddCircle(c, r * 0.5f, ink, 20, w * 0.7f);
      draw->AddCircleFilled(c, r * 0.15f, ink);
      break;
    case ButtonIcon::Dash: {
      const ImVec2 arrow[] = {at(0.2f, -0.7f), at(0.95f, 0), at(0.2f, 0.7f)};
      draw->AddPolyline(arrow, 3, ink, 0, w * 1.4f);
      // The middle line starts furthest left, at -0.95, and the outer two at -0.55, which gives
      // the speed streaks their point.
      for (float y : {-0.4f, 0.0f, 0.4f}) draw->AddLine(at(-0.95f + std::abs(y), y), at(0.55f, y), ink, w);
      break;
    }
    case ButtonIcon::City:
      for (int i = 0; i < 5; ++i) {
        // The remainders 0, 3, 2, 1, 0 set the five roofs at -0.2, -0.8, -0.6, -0.4 and -0.2.
        const float x = -1 + 0.42f * static_cast<float>(i), top = -0.2f - 0.6f * static_cast<float>((i * 7) % 4) / 3;
        draw->AddRectFilled(at(x, top), at(x + 0.36f, 1), ink);
      }
      draw->AddCircleFilled(at(0.75f, -0.85f), r * 0.15f, IM_COL32(255, 220, 80, 255));
      break;
    case ButtonIcon::Target:
      for (float k : {1.0f, 0.66f, 0.33f}) draw->AddCircle(c, r * k, ink, 28, w);
      draw->AddLine(at(-1.1f, 0), at(1.1f, 0), ink, w * 0.5f);
      draw->AddLine(at(0, -1.1f), at(0, 1.1f), ink, w * 0.5f);
      break;
    case ButtonIcon::Boss:
      draw->AddCircleFilled(at(0, 0.05f), r * 0.7f, ink);
      draw->AddTriangleFilled(at(-0.6f, -0.3f), at(-0.95f, -1), at(-0.25f, -0.6f), ink);
      draw->AddTriangleFilled(at(0.6f, -0.3f), at(0.95f, -1), at(0.25f, -0.6f), ink);
      draw->AddCircleFilled(at(-0.28f, 0), r * 0.14f, IM_COL32(200, 30, 30, 255));
      draw->AddCircleFilled(at(0.28f, 0), r * 0.14f, IM_COL32(200, 30, 30, 255));
      break;
    case ButtonIcon::Door:
      draw->AddRect(at(-0.55f, -0.95f), at(0.55f, 0.95f), ink, 0, 0, w);
      draw->AddRectFilled(at(-0.45f, -0.85f), at(0.1f, 0.85f), ink);
      draw->AddCircleFilled(at(0.3f, -0.1f), r * 0.17f, ink);
      draw->AddCircleFilled(at(0.3f, -0.1f), r * 0.07f, IM_COL32(0, 0, 0, 200));
      break;
  }
}

// Centres the text as one block in the rectangle, wrapped and shrunk as needed; the size passed in
// is the largest it may have.
void UiPainter::PaintText(const Rect& rect, const char* text, unsigned colour, float size) const {
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  // Leaves 6 pixels free on each side; the floor of 20 keeps the wrap width positive in a very
  // narrow rectangle.
  const float wrap = std::max(rect.width - 12, 20.0f);
  // Shrink a long text until its widest word fits the width (lines break between words, never
  // inside one: "SPEE/D") and all its lines fit the height.
  ImVec2 extent = font_->CalcTextSizeA(size, FLT_MAX, wrap, text);
  // Each step measures again, since a smaller size may also wrap into fewer lines. Below 10 it
  // gives up: such a text runs over its rectangle, evenly on both sides because it is still
  // centred.
  while (size > 10 && (WidestWord(*font_, size, text) > wrap || extent.y > rect.height)) {
    size -= 1;
    extent = font_->CalcTextSizeA(size, FLT_MAX, wrap, text);
  }
  const ImVec2 at(rect.x + (rect.width - extent.x) * 0.5f, rect.y + (rect.height - extent.y) * 0.5f);
  // The shadow takes the same wrap width as the text, so both break their lines at the same words.
  draw->AddText(font_, size, ImVec2(at.x + 1, at.y + 1), IM_COL32(0, 0, 0, 160), text, nullptr, wrap);
  draw->AddText(font_, size, at, colour, text, nullptr, wrap);
}
