/*
 * Makes the objects that screens are composed of, each created under the given parent with its
 * component and starting values already set. Panels and buttons go through one helper that hides
 * them, if asked, before tracing begins; labels follow the same order with their text. Bars, mesh
 * parts and plain things stay untraced.
 */
#include "content/ui_builder.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace ui {
namespace {
// The scene's own starting state is content, not a call of the game: it is set before tracing starts.
GameObject* Traced(const std::string& name, Transform* parent, bool visible) {
  // The order matters: with traced set first, the initial hide would show up in the trace as if
  // the game had asked for it.
  GameObject* object = GameObject::Create(name, parent);
  if (!visible) object->SetActive(false);
  object->traced = true;
  return object;
}
}  // namespace

GameObject* Panel(const std::string& name, Transform* parent, bool visible) { return Traced(name, parent, visible); }

Text* Label(const std::string& name, Transform* parent, const std::string& text) {
  GameObject* object = GameObject::Create(name, parent);
  auto* label = object->AddComponent<Text>();
  label->SetText(text);
  object->traced = true;
  return label;
}

Button* MakeButton(const std::string& name, Transform* parent, bool visible) {
  return Traced(name, parent, visible)->AddComponent<Button>();
}

Image* Bar(const std::string& name, Transform* parent, float fill) {
  auto* image = GameObject::Create(name, parent)->AddComponent<Image>();
  image->SetFillAmount(fill);
  return image;
}

void Place(GameObject* object, Vector2 anchor, Vector2 offset, Vector2 size) {
  auto* rect = object->AddComponent<RectTransform>();
  // One value serves for both anchors and the pivot, so the object's own matching point is what
  // the offset moves. With anchor {1, 1} and offset {-30, -30}, its top right corner lies 30
  // pixels in from the parent's right edge and 30 below its top.
  rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
  rect->anchoredPosition = offset;
  rect->sizeDelta = size;
}

Text* CoinHeader(Transform* root, const std::string& captionName, const std::string& labelName) {
  const Vector2 topRight{1, 1};
  // The caption ends where the balance begins: the balance is 140 wide and 30 from the edge, and
  // 30 + 140 = 170. Widening one means moving the other.
  Place(Label(captionName, root, "Coins")->gameObject(), topRight, {-170, -30}, {120, 50});
  Text* balance = Label(labelName, root);
  Place(balance->gameObject(), topRight, {-30, -30}, {140, 50});
  return balance;
}

void Backdrop(GameObject* panel, const glm::vec4& colour) { panel->AddComponent<Image>()->color = colour; }

GameObject* MeshPart(const char* name, Transform* parent, MeshRenderer::PrimitiveMesh mesh, Vector3 at, Vector3 size,
                     const glm::vec4& colour) {
  GameObject* part = GameObject::Create(name, parent);
  part->transform()->localPosition = at;
  auto* look = part->AddComponent<MeshRenderer>();
  look->mesh = mesh;
  look->size = size;
  look->material = Material{name, colour};
  return part;
}

GameObject* Thing(const std::string& name, Transform* parent, bool visible) {
  GameObject* object = GameObject::Create(name, parent);
  if (!visible) object->SetActive(false);
  return object;
}
}  // namespace ui
