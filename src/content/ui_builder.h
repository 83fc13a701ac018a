#pragma once
// Small builders for the screens' objects. Every panel, pop-up, button, badge and label they make
// is traced, so a run shows what the screens asked for.
#include <string>
#include <vector>

#include "platform/engine/game_object.h"

class Button;
class Image;
class Text;

namespace ui {
GameObject* Panel(const std::string& name, Transform* parent, bool visible = true);
Text* Label(const std::string& name, Transform* parent, const std::string& text = "");
Button* MakeButton(const std::string& name, Transform* parent, bool visible = true);
Image* Bar(const std::string& name, Transform* parent, float fill = 0.0f);
// A plain scene object (not traced), optionally hidden.
GameObject* Thing(const std::string& name, Transform* parent = nullptr, bool visible = true);
}  // namespace ui
