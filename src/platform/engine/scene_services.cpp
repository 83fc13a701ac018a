#include "platform/engine/scene_services.h"

#include <algorithm>

void* SceneServices::Find(const void* key) const {
  for (const Entry& entry : entries_) {
    if (entry.key != key) continue;
    if (entry.owner != nullptr && entry.alive.expired()) return nullptr;
    return entry.service;
  }
  return nullptr;
}

void SceneServices::Put(const void* key, void* service, Object* owner) {
  Entry entry{key, service, owner, owner != nullptr ? owner->weak_from_this() : std::weak_ptr<Object>{}};
  // An object not (yet) held by its scene has nothing to watch: it is taken at its word, as a
  // plain value is.
  if (entry.alive.expired()) entry.owner = nullptr;
  auto it = std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.key == key; });
  if (it != entries_.end()) *it = std::move(entry);
  else entries_.push_back(std::move(entry));
}

void SceneServices::Remove(const void* key, const void* service) {
  std::erase_if(entries_, [&](const Entry& e) { return e.key == key && e.service == service; });
}
