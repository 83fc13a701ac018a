#pragma once
// Showing and hiding scene references that the scene may have left unset.
#include <vector>

#include "platform/engine/game_object.h"

inline void Show(const Ref<GameObject>& object, bool value) {
  if (object) object->SetActive(value);
}

inline void ShowAll(const std::vector<Ref<GameObject>>& objects, bool value) {
  for (const auto& object : objects) Show(object, value);
}
