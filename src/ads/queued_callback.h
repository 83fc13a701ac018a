#pragma once
// Turns an adapter's reaction into an SDK callback. The SDK calls it on its own thread, where it only
// creates an action and queues it on the dispatcher; the reaction runs on the main thread at the end
// of the frame, and only while the adapter still exists, in the world the callback was made in.
#include <functional>

#include "ads/thread_dispatcher.h"
#include "platform/engine/ref.h"

// The reaction is any callable taking the adapter first, then the callback's arguments.
template <class... Args, class Adapter, class Reaction>
std::function<void(Args...)> QueuedCall(Adapter* adapter, Reaction reaction) {
  Ref<Adapter> self = adapter;
  return [self, reaction, dispatcher = ThreadDispatcher::Current()](Args... args) {
    dispatcher.Enqueue([self, reaction, args...] {
      if (Adapter* target = self.get()) reaction(*target, args...);
    });
  };
}

template <class Adapter, class... Args>
std::function<void(Args...)> Queued(Adapter* adapter, void (Adapter::*reaction)(Args...)) {
  return QueuedCall<Args...>(adapter, [reaction](Adapter& target, Args... args) { (target.*reaction)(args...); });
}
