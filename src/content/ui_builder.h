#pragma once
// Small builders for the screens' objects. Every panel, pop-up, button, badge and label they make
// is traced, so a run shows what the screens asked for.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/operations.h"
#include "platform/log/event_trace.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"

class Image;
class Text;

namespace ui {
GameObject* Panel(const std::string& name, Transform* parent, bool visible = true);
Text* Label(const std::string& name, Transform* parent, const std::string& text = "");
Button* MakeButton(const std::string& name, Transform* parent, bool visible = true);
// A button whose click runs an operation of target, as a scene binds it.
template <class C, class R, class... A>
Button* BoundButton(const std::string& name, Transform* parent, C* target, R (C::*operation)(A...),
                    Json args = Json::array(), bool visible = true) {
  Button* button = MakeButton(name, parent, visible);
  Operations::Bind(button->onClick, target, operation, std::move(args));
  return button;
}
Image* Bar(const std::string& name, Transform* parent, float fill = 0.0f);
// Gives a screen object its own place: anchored and pivoted at anchor (a fraction of its parent,
// (0.5, 0.5) the centre), moved by offset pixels, of the given size. Objects left without one are
// stacked by the window's layout.
void Place(GameObject* object, Vector2 anchor, Vector2 offset, Vector2 size);
// The coin balance of a front-end screen, top right: a "Coins" caption and, beside it, the label
// that shows the number (the number alone reads as nothing). The names are the screen's own.
Text* CoinHeader(Transform* root, const std::string& captionName, const std::string& labelName);
// A coloured card behind a panel's children (an image filled whole).
void Backdrop(GameObject* panel, const glm::vec4& colour = {0.08f, 0.1f, 0.16f, 0.92f});
// A child that draws one primitive mesh at a local position (the parts of a model).
GameObject* MeshPart(const char* name, Transform* parent, MeshRenderer::PrimitiveMesh mesh, Vector3 at, Vector3 size,
                     const glm::vec4& colour);
// A plain scene object (not traced), optionally hidden.
GameObject* Thing(const std::string& name, Transform* parent = nullptr, bool visible = true);
}  // namespace ui
