#pragma once
// A scene's services: what its components reach instead of a static (the level, the ads, the
// sound, the mode's goal). One service per type and scene:
//   - a scene builder offers one: scene.Provide(*level). Its objects wake after it returns, so
//     every Awake finds what it offered. A component may offer itself in its Awake
//     (gameObject()->scene()->Provide(*this)); then only what wakes after it, or asks from Start
//     on, finds it: a builder's objects wake in creation order;
//   - a component receives it with Service<Level>() (component.h), from its Awake on: its own
//     scene first, then the other loaded scenes (the active scene, the objects kept across loads),
//     so a kept sound manager is found from a level and a kept ads manager finds the level.
// A service that is a scene object or component is held by a checked handle: once destroyed it is
// no longer found, and it follows its object when DontDestroyOnLoad moves it to the kept objects.
// Anything else must outlive the scene that offers it. Providing a type again replaces the first.
// Lookups walk a few entries and allocate nothing; a component that asks every frame keeps the
// answer from its Awake instead.
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/engine/ref.h"

// One address per service type, never written: the key the services are found by.
template <class T>
inline constexpr char kServiceKey = 0;

class SceneServices {
 public:
  template <class T>
  void Provide(T& service) {
    Object* owner = nullptr;
    if constexpr (std::is_base_of_v<Object, T>) owner = &service;
    Put(&kServiceKey<T>, static_cast<void*>(&service), owner);
  }
  // Removes the type's service only while it is this one (a later copy that replaced it stays).
  template <class T>
  void Withdraw(const T& service) {
    Remove(&kServiceKey<T>, static_cast<const void*>(&service));
  }
  template <class T>
  T* Find() const {
    return static_cast<T*>(Find(&kServiceKey<T>));
  }

  void* Find(const void* key) const;
  // Hands over to `to` the services whose object `moves` says is moving (DontDestroyOnLoad).
  template <class Moves>
  void MoveTo(SceneServices& to, const Moves& moves) {
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (it->owner != nullptr && moves(it->owner)) {
        to.Put(it->key, it->service, it->owner);
        it = entries_.erase(it);
      } else {
        ++it;
      }
    }
  }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    const void* key;
    void* service;
    Object* owner;                // the scene object or component that is the service, else null
    std::weak_ptr<Object> alive;  // answers whether that owner is still there
  };
  void Put(const void* key, void* service, Object* owner);
  void Remove(const void* key, const void* service);
  std::vector<Entry> entries_;
};
