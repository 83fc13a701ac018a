#pragma once
// The world: what a running game holds, as one object its owner builds and destroys, as a physics
// engine's dynamics world is built from parts and an entity registry is a value. The runner owns
// one; a test builds its own, and two can run side by side in one program.
//   - its scenes and scene manager (the build list, the active and kept scenes, the loads), and
//     its frame loop (the callback lists, the destroy queue, the fixed-step accumulator) are
//     members;
//   - every other subsystem keeps its state in a part of the world (Part<T>: the timed sequences,
//     the physics world, the navigation, the tweens, the random source, input), made on first use
//     and destroyed with it.
// The engine's calls (SceneManager::LoadScene, GameObject::Create, FrameLoop::Tick) reach the
// current world: the one whose frame runs (Tick), or the one a Use scope names, else the one made
// last that is still alive (a world made inside another's run, as a test runs the game, takes over
// until it goes). A component reaches its world through its scene (Scene::world()).
// Destroying the world unloads its scenes first, so every OnDisable and OnDestroy runs while the
// parts still work, then drops its sequences and its parts, the last made first.
// A part that stands for what outlives the game's process (the preference store: the phone's disk)
// says so with `static constexpr bool kOutlivesProcess = true;`; a relaunch hands it to the next
// world (Engine::Relaunch), a reset destroys it with the rest.
// Time, the logger and the trace stay process-wide (see Engine).
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/frame_loop.h"
#include "platform/engine/scene.h"

// One address per part type, never written: the key the parts are found by.
template <class T>
inline constexpr char kWorldPartKey = 0;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // One frame of this world, which is the current one meanwhile.
  void Tick(float unscaledDelta);

  // The world the engine's calls reach; a program that uses the engine builds one first (else it stops with a line saying so).
  static World& Current();
  static bool exists() { return current_ != nullptr; }

  // Makes a world the current one until the scope ends (to build into a world that is not ticking).
  class Use {
   public:
    explicit Use(World& world) : previous_(std::exchange(current_, &world)) {}
    ~Use() { current_ = previous_; }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

   private:
    World* previous_;
  };

  // The subsystem state of that type, made (default-constructed) on first use.
  template <class T>
  T& Part() {
    if (void* found = FindPart(&kWorldPartKey<T>)) return *static_cast<T*>(found);
    auto holder = std::make_unique<Holder<T>>();
    T& part = holder->value;
    parts_.push_back({&kWorldPartKey<T>, &part, std::move(holder), OutlivesProcess<T>()});
    return part;
  }

  class LastingParts;
  // Unloads the scenes (what they store on their way out is kept), then takes out the parts that
  // outlive the process, for the next world to adopt.
  LastingParts TakeLastingParts();
  void Adopt(LastingParts parts);

  SceneManager::State scenes;  // the scene manager's state
  FrameLoop::State loop;       // the frame loop's state

 private:
  struct PartBase {
    virtual ~PartBase() = default;
  };
  template <class T>
  struct Holder final : PartBase {
    T value;
  };
  struct PartEntry {
    const void* key;
    void* value;
    std::unique_ptr<PartBase> part;
    bool outlivesProcess;
  };
  template <class T>
  static constexpr bool OutlivesProcess() {
    if constexpr (requires { T::kOutlivesProcess; }) return T::kOutlivesProcess;
    else return false;
  }
  void* FindPart(const void* key) const;
  void Unload();

  std::vector<PartEntry> parts_;  // in the order they were made
  World* previous_;               // the current world when this one was made, current again after it
  static World* current_;

 public:
  class LastingParts {
   private:
    friend class World;
    std::vector<PartEntry> parts_;
  };
};
