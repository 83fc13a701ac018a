#pragma once
// The generic scene singleton: Instance finds the first component of type T in the loaded scenes
// and caches it; a later copy of T removes its own scene object at creation.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace Orvane::Utils {

template <class T>
class SingletonX : public Component {
 public:
  static T* Instance() {
    if (!m_Instance) m_Instance = Find();
    return m_Instance.get();
  }
  static void ResetInstance() { m_Instance = nullptr; }

 protected:
  static inline Ref<T> m_Instance;

 private:
  static T* Find() {
    for (Scene* scene : SceneManager::LoadedScenes()) {
      for (const auto& object : scene->objects()) {
        // A copy being removed this frame is not the singleton.
        if (!object->activeInHierarchy() || object->destroying()) continue;
        if (T* found = object->template GetComponent<T>()) return found;
      }
    }
    return nullptr;
  }
};

}  // namespace Orvane::Utils
