#include "platform/screen/ui_layout.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kLow{0, 0}, kHigh{1, 1};

constexpr float kStackGap = 12;

bool EndsWithSegments(std::string_view path, std::string_view tail) {
  if (path.size() < tail.size() || path.substr(path.size() - tail.size()) != tail) return false;
  return path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/';
}

// Whether the tail's segments are the names of the object and its parents below the UI root.
bool EndsWithSegments(const GameObject& object, std::string_view tail) {
  const Transform* at = object.transform();
  while (!tail.empty()) {
    if (at == nullptr || at->parent() == nullptr) return false;  // the root is not part of the path
    const std::size_t slash = tail.rfind('/');
    const std::string_view segment = slash == std::string_view::npos ? tail : tail.substr(slash + 1);
    if (segment != at->gameObject()->name()) return false;
    tail = slash == std::string_view::npos ? std::string_view() : tail.substr(0, slash);
    at = at->parent();
  }
  return true;
}

// An unlisted panel right under the root is a centred card; other unlisted objects go below their
// earlier unlisted siblings: labels and bars across the parent, buttons at a finger's size.
bool IsCard(const GameObject& object) {
  const Transform* parent = object.transform()->parent();
  return parent != nullptr && parent->parent() == nullptr && object.GetComponent<Button>() == nullptr &&
         object.GetComponent<Text>() == nullptr && object.GetComponent<Image>() == nullptr;
}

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
  rect.sizeDelta = wide ? Vector2(-40, height) : Vector2(240, height);
  rect.anchoredPosition = {0, -top};
}

// A world's placement table (a part of it).
struct Placements {
  std::vector<UiPlacement> table;
};

const std::vector<UiPlacement>& Table() { return World::Current().Part<Placements>().table; }
}  // namespace

void UiLayout::SetPlacements(std::vector<UiPlacement> placements) { World::Current().Part<Placements>().table = std::move(placements); }

bool UiLayout::IsUiRoot(const GameObject& root) {
  return root.transform()->parent() == nullptr && (root.name() == "Canvas" || root.GetComponent<RectTransform>() != nullptr);
}

const UiPlacement* UiLayout::Find(std::string_view pathFromRoot) {
  const UiPlacement* best = nullptr;
  for (const UiPlacement& p : Table()) {
    const std::string_view tail(p.path);
    if (EndsWithSegments(pathFromRoot, tail) && (best == nullptr || tail.size() > std::string_view(best->path).size())) best = &p;
  }
  return best;
}

const UiPlacement* UiLayout::Find(const GameObject& object) {
  const UiPlacement* best = nullptr;
  for (const UiPlacement& p : Table()) {
    const std::string_view tail(p.path);
    if ((best == nullptr || tail.size() > std::string_view(best->path).size()) && EndsWithSegments(object, tail)) best = &p;
  }
  return best;
}

std::string UiLayout::PathFromRoot(const GameObject& object) {
  const std::string path = object.Path();
  const std::size_t slash = path.find('/');
  return slash == std::string::npos ? "" : path.substr(slash + 1);
}

Rect UiLayout::ScreenRectOf(const UiPlacement& p, Vector2 screenSize) {
  return ToScreen(RectTransform::Resolve(p.anchorMin, p.anchorMax, p.pivot, p.anchoredPosition, p.sizeDelta, {0, 0, screenSize.x, screenSize.y}),
                  screenSize);
}

Rect UiLayout::ToScreen(const Rect& rect, Vector2 screenSize) {
  return {rect.x, screenSize.y - rect.y - rect.height, rect.width, rect.height};
}

void UiLayout::Apply(const Scene& scene) {
  scene.ForEachRoot([](GameObject* root) {
    if (!IsUiRoot(*root)) return;
    if (root->GetComponent<RectTransform>() == nullptr) {
      auto* whole = root->AddComponent<RectTransform>();
      whole->anchorMin = kLow;
      whole->anchorMax = kHigh;
      whole->sizeDelta = {0, 0};
    }
    PlaceChildren(*root->transform());
  });
}

// Parents before children, so a stack counts its own earlier siblings only. Walked by recursion,
// not a list of its own: the bot lays the screen out each frame it weighs a press, and a UI tree is
// a few levels deep.
void UiLayout::PlaceChildren(const Transform& parent) {
  float stackedHeight = 0;
  for (Transform* child : parent.children()) Place(*child->gameObject(), stackedHeight);
  for (Transform* child : parent.children()) PlaceChildren(*child);
}

// The stack's slots follow from the siblings' kinds alone, so an object added later (a badge, a
// label) finds the same room whether or not its siblings were placed in an earlier frame.
void UiLayout::Place(GameObject& object, float& stackedHeight) {
  const UiPlacement* placement = Find(object);
  const bool stacked = placement == nullptr && !IsCard(object);
  const float top = stackedHeight + kStackGap;
  if (stacked) stackedHeight = top + StackedHeight(object);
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
    rect->sizeDelta = {600, 360};
  }
}
