/*
 * Keeps the current world's scenes: one active, one persistent, the build list they are made from
 * and the loads still waiting. Request queues a load, AdvanceLoads raises its progress to 0.9, and
 * ActivateReadyLoads then unloads the active scene and runs the builder of the next. A scene owns
 * its objects through its list, so moving a subtree hands over the owning pointers. Destruction
 * tears components down first and frees the objects afterwards, because callbacks may create or
 * parent objects on the way.
 */
#include "platform/engine/scene.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/scratch.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/log/debug.h"
#include "platform/log/event_trace.h"

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex), world_(&World::Current()) {
  ObjectsChanged();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  auto object = std::allocate_shared<GameObject>(StoreAllocator<GameObject>{}, std::move(name), this);
  GameObject* raw = object.get();
  raw->instanceId_ = ++objectsMade_;
  // The scene owns the object from here on; raw stays valid because only the owning pointer moves.
  objects_.push_back(std::move(object));
  ObjectsChanged();
  // The transform comes before anything else: SetParent below, IsRoot and Find all go through it.
  raw->AddComponent<Transform>();
  if (parent != nullptr) raw->transform()->SetParent(parent, false);
  return raw;
}

bool Scene::IsRoot(const GameObject* object) { return object->transform()->parent() == nullptr; }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  ForEachRoot([&](GameObject* root) { roots.push_back(root); });
  return roots;
}

// The first segment must name a root and each later one is looked up from the transform reached so
// far. For "A/B/C", first is "A" and rest goes "B/C", "C", empty. When several roots share the
// name, one that lacks the rest of the path lets the next be tried. Null when none matches.
GameObject* Scene::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& o : objects_) {
    if (o->transform()->parent() != nullptr || o->name() != first) continue;
    Transform* t = o->transform();
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    while (t != nullptr && !rest.empty()) {
      const std::size_t next = rest.find('/');
      t = t->Find(rest.substr(0, next));
      rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
    }
    if (t != nullptr) return t->gameObject();
  }
  return nullptr;
}

SceneManager::State& SceneManager::S() { return World::Current().scenes; }

float SceneManager::loadSeconds() { return S().loadSeconds; }

void SceneManager::SetLoadSeconds(float seconds) { S().loadSeconds = seconds; }

// The position in the list is the build index, counted from 0 in order of adding. Waiting loads
// hold that index, so entries must keep their places while a load is pending.
void SceneManager::AddToBuild(std::string name, Builder builder) { S().build.push_back({std::move(name), std::move(builder)}); }

void SceneManager::ClearBuild() { S().build.clear(); }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(S().build.size()); }

// With duplicate names the first one added wins; -1 when there is none.
int SceneManager::BuildIndexOf(std::string_view name) {
  State& s = S();
  for (std::size_t i = 0; i < s.build.size(); ++i) {
    if (s.build[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The active scene comes first, and searches that stop at the first match depend on that order.
// The pointers do not own the scenes.
LoadedSceneList SceneManager::LoadedScenes() {
  State& s = S();
  LoadedSceneList scenes;
  if (s.active) scenes.scenes_[scenes.count_++] = s.active.get();
  if (s.persistent) scenes.scenes_[scenes.count_++] = s.persistent.get();
  return scenes;
}

// While a builder runs, new objects go to the scene being built. Otherwise they go to the active
// scene, and an empty one with index -1 is made if there is none yet.
Scene* SceneManager::CreationTarget() {
  State& s = S();
  if (s.building != nullptr) return s.building;
  if (!s.active) s.active = std::make_unique<Scene>("Untitled", -1);
  return s.active.get();
}

std::shared_ptr<AsyncOperation> SceneManager::Request(int buildIndex) {
  State& s = S();
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Debug::LogError("Scene " + std::to_string(buildIndex) + " could not be loaded: it is not in the build (" +
                    std::to_string(sceneCountInBuildSettings()) + " scenes)");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex_ = buildIndex;
  // Unscaled time, so the load is measured apart from the game's time scale.
  op->startedAt_ = Time::unscaledTime;
  s.loads.push_back(op);
  if (EventTrace::isOpen()) EventTrace::Emit("scene", {{"name", s.build[buildIndex].name}, {"op", "load"}});
  return op;
}

bool SceneManager::LoadScene(std::string_view name) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    Debug::LogError("Scene '" + std::string(name) + "' could not be loaded: no scene of that name is in the build");
    return false;
  }
  return LoadScene(index);
}

// True means that the load was queued; the active scene is still the old one on return.
bool SceneManager::LoadScene(int buildIndex) {
  auto op = Request(buildIndex);
  if (!op) return false;
  op->progress_ = 0.9f;  // an immediate load is ready at once and switches at the end of the frame
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    Debug::LogError("Scene '" + std::string(name) + "' could not be loaded: no scene of that name is in the build");
    return nullptr;
  }
  return Request(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) { return Request(buildIndex); }

void SceneManager::AdvanceLoads() {
  State& s = S();
  for (auto& op : s.loads) {
    const double elapsed = Time::unscaledTime - op->startedAt_;
    // With loadSeconds 2, one second gives a share of 0.5 and progress 0.45, and two seconds give
    // 0.9. Zero or less makes a load ready at the first advance and avoids the division.
    const float share = s.loadSeconds <= 0 ? 1.0f : static_cast<float>(elapsed / s.loadSeconds);
    // Progress never goes back here, which also keeps the 0.9 that LoadScene sets at once. The
    // rest, up to 1, is left to ActivateReadyLoads.
    op->progress_ = std::max(op->progress_, std::min(0.9f, share * 0.9f));
  }
}

void SceneManager::ActivateReadyLoads() {
  State& s = S();
  for (auto it = s.loads.begin(); it != s.loads.end(); ++it) {
    // A copy of the pointer, since the erase below drops the list's own. A load held back by
    // allowSceneActivation is skipped without blocking those behind it.
    auto op = *it;
    if (op->progress_ < 0.9f || !op->allowSceneActivation) continue;
    // Removed before activation: builders and listeners may queue further loads, which could
    // invalidate the iterator.
    s.loads.erase(it);
    Activate(op->buildIndex_);
    op->progress_ = 1.0f;
    op->isDone_ = true;
    return;  // one switch per frame
  }
}

void SceneManager::Activate(int buildIndex) {
  State& s = S();
  // Copied, because the old scene is freed before the listeners are told its name.
  const std::string previous = s.active ? s.active->name() : "";
  // The old scene is still the active one during its teardown, so objects its callbacks make
  // through CreationTarget land in it and Unload catches them.
  if (s.active) Unload(*s.active);
  s.active = std::make_unique<Scene>(s.build[buildIndex].name, buildIndex);
  if (EventTrace::isOpen()) EventTrace::Emit("scene", {{"name", s.active->name()}, {"op", "activated"}});
  s.building = s.active.get();
  Lifecycle::BeginBatch();
  s.build[buildIndex].builder(*s.active);
  s.building = nullptr;
  Lifecycle::EndBatch();
  // Iterating over a copy lets a listener add or remove listeners; one added now first hears the
  // next change.
  const auto listeners = s.sceneChanged;
  for (const auto& listener : listeners) listener(previous, s.active->name());
}

void SceneManager::Unload(Scene& scene) {
  // Children are destroyed with their roots, and a destroyed object's OnDisable may not touch
  // objects already gone: handles guard the walk.
  std::vector<Ref<GameObject>> roots;
  for (GameObject* root : scene.GetRootGameObjects()) roots.emplace_back(root);
  for (const auto& root : roots) {
    if (root) DestroyObjectNow(root.get(), false);
  }
  // OnDisable and OnDestroy may have made objects in the dying scene (an effect left behind); they
  // go too, or the frame loop would keep their freed components in its lists.
  for (std::size_t i = 0; i < scene.objects_.size(); ++i) {
    // The walk goes by index and rereads the size, because callbacks may append objects and
    // reallocate the list.
    if (!scene.objects_[i]->tornDown_) DestroyObjectNow(scene.objects_[i].get(), false);
  }
  // The objects leave the list only after every teardown callback has run, and the services go
  // after them.
  scene.objects_.clear();
  scene.services_.Clear();
  scene.ObjectsChanged();
}

// Both scenes are torn down before either is freed. Waiting loads are dropped without being
// activated; the build list stays.
void SceneManager::UnloadAll() {
  State& s = S();
  if (s.active) Unload(*s.active);
  if (s.persistent) Unload(*s.persistent);
  s.active.reset();
  s.persistent.reset();
  s.loads.clear();
  s.sceneChanged.clear();
}

// A null target means the persistent scene, made on first use. Addresses do not change, so handles
// to the moved objects stay valid.
void SceneManager::MoveSubtree(GameObject* object, Scene* to) {
  State& s = S();
  if (to == nullptr) {
    if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    to = s.persistent.get();
  }
  Scene* from = object->scene_;
  if (from == to) return;
  std::vector<GameObject*> subtree;
  object->CollectSubtree(subtree);
  for (GameObject* o : subtree) {
    auto it = std::find_if(from->objects_.begin(), from->objects_.end(), [o](const auto& p) { return p.get() == o; });
    // An object that the source scene does not own is passed over and keeps its scene.
    if (it == from->objects_.end()) continue;
    to->objects_.push_back(std::move(*it));
    from->objects_.erase(it);
    from->ObjectsChanged();
    to->ObjectsChanged();
    o->scene_ = to;
  }
  // A service that is one of the moving objects, or a component on one, goes with it.
  from->services_.MoveTo(to->services_, [&subtree](Object* owner) {
    auto* component = dynamic_cast<Component*>(owner);
    // An owner that is neither a component nor a game object gives null here, matches nothing and
    // stays behind.
    auto* object = component != nullptr ? component->gameObject() : dynamic_cast<GameObject*>(owner);
    return std::find(subtree.begin(), subtree.end(), object) != subtree.end();
  });
}

void SceneManager::DestroyObjectNow(GameObject* object, bool removeFromScene) {
  // OnDisable and OnDestroy may parent new objects under the dying ones: the walk repeats until a
  // pass finds nothing that was not torn down yet, so no child is left pointing at a freed parent.
  const Scratch<GameObject*> subtreeList;
  std::vector<GameObject*>& subtree = *subtreeList;
  for (bool found = true; found;) {
    subtree.clear();
    object->CollectSubtree(subtree);
    const Scratch<Ref<Component>> components;
    found = false;
    for (GameObject* o : subtree) {
      if (o->tornDown_) continue;
      // Marked before any callback runs, so a nested destroy or a later pass does not tear the
      // object down twice. If an OnDestroy parents one new object here, the second pass handles it
      // and the third finds nothing and ends the loop.
      o->tornDown_ = o->destroying_ = found = true;
      for (const auto& c : o->components_) components->emplace_back(c.get());
    }
    for (const auto& c : *components) {
      // The handles are checked because an earlier teardown in this list may already have freed a
      // later component.
      if (c) Lifecycle::DestroyNow(c.get());
    }
  }
  if (!removeFromScene) return;  // the whole scene goes at once
  Transform* t = object->transform();
  // Only the top object is unlinked: its parent survives and would keep a dangling child, while
  // the links below it go with the subtree.
  if (t->parent() != nullptr) {
    auto& siblings = t->parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
    t->parent_ = nullptr;
  }
  Scene* scene = object->scene_;
  auto& owned = scene->objects_;
  // The last pass left the complete subtree in the list, late additions included. This may free
  // object itself, so its scene was read beforehand.
  owned.erase(std::remove_if(owned.begin(), owned.end(),
                             [&](const auto& p) { return std::find(subtree.begin(), subtree.end(), p.get()) != subtree.end(); }),
              owned.end());
  scene->ObjectsChanged();
}

// Teardown runs while the object still lists the component; ComponentRemoved is told only once it
// is out of the list.
void SceneManager::DestroyComponentNow(Component* component) {
  Lifecycle::DestroyNow(component);
  GameObject* object = component->gameObject_;  // the erase below frees the component
  auto& owned = object->components_;
  owned.erase(std::remove_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == component; }), owned.end());
  object->ComponentRemoved();
}
