#pragma once
// An enemy died. The one who died raises the kill once and knows nobody who hears it; each listener
// subscribes in its own file and decides what the kill means to it: the progression counts it
// toward the next power, the mode's goal toward the win, the tutorial toward its end, the wallet
// pays for it.
//
// Listeners hear a kill in the order of their stage, then in the order they subscribed: the count
// comes first, so a goal or the tutorial that ends the level sees the kill already on the panel,
// and the wallet pays last, after any victory the kill brought. A subscription ends when its
// handle goes; a listener that subscribes or leaves while a kill is heard is safe (the list is
// swept after the kill, and a newcomer first hears the next one).
//
// The listeners belong to the world (a part of it): a kill in one world is heard only there, and
// the list goes with its world. A handle that outlives its world finds its list gone and does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class GameObject;

struct Kill {
  GameObject* enemy = nullptr;  // the one who died, still in the scene while the kill is heard
};

class KillEvent {
 public:
  KillEvent() = delete;

  enum class Stage : std::uint8_t { Count, Goal, Tutorial, Wallet };
  using Listener = std::function<void(const Kill&)>;
  struct Listeners;  // a world's list

  // Move-only; an empty one (default, or moved from) holds nothing.
  class Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Cancel(); }
    void Cancel();  // stop hearing kills now
    bool active() const { return id_ != 0; }

   private:
    friend class KillEvent;
    Subscription(std::weak_ptr<Listeners> list, std::uint64_t id) : list_(std::move(list)), id_(id) {}
    std::weak_ptr<Listeners> list_;
    std::uint64_t id_ = 0;
  };

  // Both reach the current world's listeners.
  [[nodiscard]] static Subscription Subscribe(Stage stage, Listener listener);
  // Tells every listener; true when a listener of the Count stage heard it (the kill was counted).
  // With no world, nobody hears it.
  static bool Raise(const Kill& kill);
};
