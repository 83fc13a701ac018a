#include "platform/render/look.h"

#include "platform/engine/game_object.h"

// Mixed, so that neighbours in the making differ in every variation at once rather than in one
// step of one colour (a passer-by's clothes follow the seed's remainders).
std::uint32_t LookSeed(const GameObject& object) {
  std::uint32_t x = object.instanceId() * 0x9E3779B1u;
  x ^= x >> 15;
  x *= 0x85EBCA77u;
  return x ^ (x >> 13);
}

bool LooksAs(const GameObject& object, Look::Kind kind) {
  const auto* look = object.GetComponent<Look>();
  return look != nullptr && look->kind == kind;
}
