/*
 * Flattens the UI trees of the loaded scenes into one back-to-front list and answers pointer
 * queries from it. Collect has to run first: it lays out each scene, walks its roots depth first
 * and appends the modal screens it put aside after everything else. ButtonAt reads that list from
 * the end, so what is drawn last is hit first, and Reaches puts its own question through ButtonAt.
 * The elements hold raw pointers, so the list must not outlive the objects it names.
 */
#include "platform/screen/screen_elements.h"

#include <algorithm>

#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/screen/ui_layout.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace {
// Rectangles that do not meet give a zero size, not a negative one: x 0 to 10 against 20 to 30
// gives width max(0, 10 - 20) = 0.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

// The fade test comes first, so a fade-in screen lets touches through even while it is fully
// opaque or has an image.
bool ScreenElement::blocksPointer() const {
  if (placement != nullptr && placement->fadeSeconds > 0) return false;
  return image != nullptr || (placement != nullptr && placement->background.a > 0);
}

ScreenElements::ScreenElements() {
  constexpr std::size_t kScreensUpAtOnce = 8;
  modals_.reserve(kScreensUpAtOnce);
  fading_.reserve(kScreensUpAtOnce);
}

void ScreenElements::Collect(Vector2 screenSize, double now) {
  elements_.clear();
  modals_.clear();
  modalIndex_ = -1;
  now_ = now;
  ++collects_;
  for (Scene* scene : SceneManager::LoadedScenes()) {
    UiLayout::Apply(*scene);
    scene->ForEachRoot([&](GameObject* root) {
      if (UiLayout::IsUiRoot(*root) && root->activeInHierarchy()) Gather(*root, screenSize, {0, 0, screenSize.x, screenSize.y}, 0, nullptr);
    });
  }
  // The modal screens last, over everything, the last one met on top (the loading screen over a
  // pop-up that was up when it came).
  for (const Deferred& d : modals_) {
    modalIndex_ = static_cast<int>(elements_.size());
    // The false makes Gather add this screen now; otherwise it would be put aside again.
    Gather(*d.object, screenSize, d.clip, d.depth, d.owner, false);
  }
  std::erase_if(fading_, [this](const Shown& s) { return !s.object || s.frame != collects_; });
}

// A fade-in screen clears over its time from when it was shown; shown again, it starts again.
float ScreenElements::FadeOpacity(GameObject& object, float fadeSeconds) {
  auto it = std::find_if(fading_.begin(), fading_.end(), [&](const Shown& s) { return s.object == &object; });
  if (it == fading_.end()) it = fading_.insert(fading_.end(), {Ref<GameObject>(&object), now_, collects_});
  it->frame = collects_;
  // With fadeSeconds 2, half a second after it was first seen gives 1 - 0.25 = 0.75. Gather calls
  // this only for times above 0, so the division holds.
  return std::clamp(1.0f - static_cast<float>(now_ - it->since) / fadeSeconds, 0.0f, 1.0f);
}

void ScreenElements::Gather(GameObject& object, Vector2 screenSize, const Rect& clip, int depth, Button* owner, bool deferModals) {
  if (!object.activeInHierarchy() || object.destroying()) return;
  auto* rect = object.GetComponent<RectTransform>();
  if (rect == nullptr) return;  // laid out next frame
  ScreenElement e;
  e.placement = UiLayout::Find(object);
  if (deferModals && e.placement != nullptr && e.placement->modal) {
    modals_.push_back({&object, clip, depth, owner});
    return;
  }
  e.object = &object;
  e.rect = UiLayout::ToScreen(rect->ScreenRect(screenSize), screenSize);
  e.clip = clip;
  e.depth = depth;
  e.button = object.GetComponent<Button>();
  // A disabled button does not claim its subtree; the owner from above is passed on.
  e.owner = e.button != nullptr && e.button->enabled() ? e.button : owner;
  e.text = object.GetComponent<Text>();
  e.image = object.GetComponent<Image>();
  if (e.image != nullptr && !e.image->enabled()) e.image = nullptr;
  if (e.text != nullptr && !e.text->enabled()) e.text = nullptr;
  if (e.placement != nullptr && e.placement->fadeSeconds > 0) e.opacity = FadeOpacity(object, e.placement->fadeSeconds);
  elements_.push_back(e);
  Rect childClip = clip;
  if (auto* scroll = object.GetComponent<ScrollRect>(); scroll != nullptr && scroll->enabled()) {
    scroll->UpdateContent(screenSize);
    // Only the children are cut to the scroll view; its own element keeps the clip it was given.
    childClip = Intersect(clip, e.rect);
  }
  for (Transform* child : object.transform()->children()) Gather(*child->gameObject(), screenSize, childClip, depth + 1, e.owner);
}

Button* ScreenElements::ButtonAt(Vector2 point) const {
  // Ends the backward walk just after the top modal screen: with 10 elements and index 7, only 9,
  // 8 and 7 are tried.
  const auto end = modalIndex_ >= 0 ? elements_.rend() - modalIndex_ : elements_.rend();
  for (auto it = elements_.rbegin(); it != end; ++it) {
    if (!it->clip.Contains(point) || !it->rect.Contains(point)) continue;
    if (it->owner != nullptr) return it->owner;
    if (it->blocksPointer()) return nullptr;
  }
  return nullptr;
}

bool ScreenElements::Reaches(const Button& button) const {
  if (!button.CanPress()) return false;
  auto it = std::find_if(elements_.begin(), elements_.end(), [&](const ScreenElement& e) { return e.button == &button; });
  if (it == elements_.end()) return false;
  // The middle is taken of the part left showing: a button 100 high with only its top 40 in view
  // is tried 20 below its top edge.
  const Rect shown = Intersect(it->rect, it->clip);
  if (shown.width <= 0 || shown.height <= 0) return false;  // scrolled out of its view
  return ButtonAt({shown.x + shown.width / 2, shown.y + shown.height / 2}) == &button;
}
