#include "platform/render/look.h"

#include "platform/engine/game_object.h"

bool LooksAs(const GameObject& object, Look::Kind kind) {
  const auto* look = object.GetComponent<Look>();
  return look != nullptr && look->kind == kind;
}
