/*
 * Stores parameters, triggers and layer weights for others to read; nothing is animated here.
 */
#include "platform/animation/animator.h"

namespace {
// An unset name gives 0 or false, and unlike operator[] the lookup adds no entry to the map.
template <class Map>
auto Lookup(const Map& map, const std::string& name) -> typename Map::mapped_type {
  auto it = map.find(name);
  return it == map.end() ? typename Map::mapped_type{} : it->second;
}
}  // namespace

float Animator::GetFloat(const std::string& name) const { return Lookup(floats_, name); }
int Animator::GetInteger(const std::string& name) const { return Lookup(ints_, name); }
bool Animator::GetBool(const std::string& name) const { return Lookup(bools_, name); }
bool Animator::IsTriggerSet(const std::string& name) const { return Lookup(triggers_, name); }

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0) return;
  // Setting layer 3 on the initial single entry grows the list to four, with layers 1 and 2 at 0.
  if (static_cast<std::size_t>(layer) >= layerWeights_.size()) layerWeights_.resize(layer + 1, 0.0f);
  layerWeights_[layer] = weight;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || static_cast<std::size_t>(layer) >= layerWeights_.size()) return 0.0f;
  return layerWeights_[layer];
}
