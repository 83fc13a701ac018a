#pragma once
// Scenes and scene loading. Scenes are registered by name in build order (the build index); a
// load builds the scene from its builder. Only one scene is active at a time; objects kept across
// loads live in a scene of their own. LoadScene switches at the end of the frame; LoadSceneAsync
// loads over a short stretch of unscaled time and, while allowSceneActivation is false, holds its
// progress at 0.9 and does not switch.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene_services.h"

class Component;
class GameObject;
class Transform;
class World;

class Scene {
 public:
  Scene(std::string name, int buildIndex);  // in the current world
  const std::string& name() const { return name_; }
  World& world() const { return *world_; }  // the world that loaded it
  int buildIndex() const { return buildIndex_; }

  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  std::vector<GameObject*> GetRootGameObjects() const;
  // The same objects, handed to f one by one in creation order with no list made (the screen's
  // layout walks them each frame a press is weighed); f must not create or destroy objects.
  template <class F>
  void ForEachRoot(F&& f) const {
    for (const auto& o : objects_) {
      if (IsRoot(o.get())) f(o.get());
    }
  }
  GameObject* Find(std::string_view path) const;
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
  // Another value each time an object joins or leaves the scene, so that a lookup over its objects
  // can be kept until then; unique across scenes, so a scene loaded again never repeats one.
  std::uint64_t objectsVersion() const { return objectsVersion_; }

  // The scene's services (scene_services.h): its components receive them with
  // Component::Service<T>(). They go when the scene unloads.
  template <class T>
  void Provide(T& service) { services_.Provide(service); }
  template <class T>
  void Withdraw(const T& service) { services_.Withdraw(service); }
  template <class T>
  T* Service() const { return services_.Find<T>(); }
  const SceneServices& services() const { return services_; }

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class FrameLoop;
  static bool IsRoot(const GameObject* object);
  std::string name_;
  int buildIndex_;
  World* world_;
  std::vector<std::shared_ptr<GameObject>> objects_;  // creation order
  std::uint32_t objectsMade_ = 0;                      // the last instance id given
  SceneServices services_;
  void ObjectsChanged() { objectsVersion_ = ++lastObjectsVersion_; }
  std::uint64_t objectsVersion_ = 0;
  static inline std::uint64_t lastObjectsVersion_ = 0;
};

// The loaded scenes as a range that needs no allocation (the frame walks it several times a frame).
class LoadedSceneList {
 public:
  Scene* const* begin() const { return scenes_; }
  Scene* const* end() const { return scenes_ + count_; }
  std::size_t size() const { return count_; }

 private:
  friend class SceneManager;
  Scene* scenes_[2] = {nullptr, nullptr};
  std::size_t count_ = 0;
};

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return isDone_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  int buildIndex_ = -1;
  double startedAt_ = 0;
  float progress_ = 0;
  bool isDone_ = false;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  static void AddToBuild(std::string name, Builder builder);
  static void ClearBuild();
  static int sceneCountInBuildSettings();
  static int BuildIndexOf(std::string_view name);  // -1 when not in the build

  // Both return false / null, with an error line, for a scene that is not in the build.
  static bool LoadScene(std::string_view name);
  static bool LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  static Scene* GetActiveScene() { return S().active.get(); }
  static Scene* persistentScene() { return S().persistent.get(); }
  static LoadedSceneList LoadedScenes();  // the active scene, then the kept objects
  // The service of that type the active scene offers, else the kept objects': how code outside the
  // scenes (the bot, the front ends, the painters) reaches what a scene's components receive.
  template <class T>
  static T* ActiveService() {
    for (const Scene* scene : LoadedScenes()) {
      if (T* service = scene->Service<T>()) return service;
    }
    return nullptr;
  }

  using SceneChanged = std::function<void(const std::string& previous, const std::string& next)>;
  static void AddActiveSceneChanged(SceneChanged listener) { S().sceneChanged.push_back(std::move(listener)); }

  // How long a background load takes, unscaled (0.5 s unless set).
  static float loadSeconds();
  static void SetLoadSeconds(float seconds);

  // Frame-loop hooks.
  static Scene* CreationTarget();  // the scene being built, else the active one (made on demand)
  static void AdvanceLoads();
  static void ActivateReadyLoads();
  static void UnloadAll();
  static void MoveSubtree(GameObject* object, Scene* to);
  static void DestroyObjectNow(GameObject* object, bool removeFromScene = true);
  static void DestroyComponentNow(Component* component);

 private:
  static void Unload(Scene& scene);
  static void Activate(int buildIndex);
  static std::shared_ptr<AsyncOperation> Request(int buildIndex);


 public:
  // What the scene manager holds for one world (world.h).
  struct State {
    struct Entry {
      std::string name;
      Builder builder;
    };
    std::vector<Entry> build;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    Scene* building = nullptr;  // the scene whose builder runs
    std::vector<std::shared_ptr<AsyncOperation>> loads;
    std::vector<SceneChanged> sceneChanged;
    float loadSeconds = 0.5f;
  };

 private:
  static State& S();
};
