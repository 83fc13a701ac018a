/*
 * Finds component operations by class and name in one table and runs them with JSON arguments.
 * Call picks a live target at that moment and returns a problem as text; BindByName fixes the
 * operation and component up front and logs problems instead. Both turn the std::invalid_argument
 * an operation throws for bad arguments into a message.
 */
#include "platform/engine/operations.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/log/debug.h"

std::unordered_map<std::string, std::unordered_map<std::string, Operations::Op>>& Operations::Table() {
  // Built on first use, so operations can be registered during static initialisation in whatever
  // order it runs.
  static std::unordered_map<std::string, std::unordered_map<std::string, Op>> table;
  return table;
}

const Operations::Op* Operations::Find(const std::string& className, const std::string& name) {
  auto cls = Table().find(className);
  if (cls == Table().end()) return nullptr;
  auto op = cls->second.find(name);
  // The pointer survives later registrations, since an unordered_map does not move its elements
  // when it grows; bound listeners keep it.
  return op == cls->second.end() ? nullptr : &op->second;
}

bool Operations::HasClass(const std::string& className) { return Table().count(className) > 0; }

Component* Operations::FindTarget(const std::string& className) {
  for (Scene* scene : SceneManager::LoadedScenes()) {
    for (const auto& object : scene->objects()) {
      for (const auto& c : object->components()) {
        if (c->isActiveAndEnabled() && className == c->TypeName()) return c.get();
      }
    }
  }
  return nullptr;
}

std::optional<std::string> Operations::Call(const std::string& className, const std::string& name, const Json& args) {
  const Op* op = Find(className, name);
  if (op == nullptr) {
    return HasClass(className) ? "unknown operation " + className + "." + name : "unknown class " + className;
  }
  // Looked up after the operation, so a misspelt name is reported as such even when no component
  // of the class is active.
  Component* target = FindTarget(className);
  if (target == nullptr) return "no active " + className + " in the loaded scenes";
  try {
    (*op)(*target, args);
  } catch (const std::invalid_argument& e) {
    return className + "." + name + " " + e.what();
  }
  return std::nullopt;
}

void Operations::ReportUnregistered(const char* className) {
  Debug::LogError(std::string("Scene binding to an operation of ") + className +
                  " that is not registered: add it with Operations::Add where the class registers its operations");
}

// The target must not be null. Arguments are not checked here: a wrong one is logged each time the
// event fires.
void Operations::BindByName(SceneEvent& event, Component* target, const std::string& name, Json args) {
  const Op* op = Find(target->TypeName(), name);
  if (op == nullptr) {
    Debug::LogError(std::string("Scene binding to unknown operation ") + target->TypeName() + "." + name);
    return;
  }
  Ref<Component> handle(target);
  event.AddListener([handle, op, args, name] {
    if (!handle) return;  // the target left with its scene
    try {
      (*op)(*handle.get(), args);
    } catch (const std::invalid_argument& e) {
      Debug::LogError(std::string("Scene binding ") + handle->TypeName() + "." + name + " " + e.what());
    }
  });
}
