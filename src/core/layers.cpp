/*
 * Translates layer names into numbers and bit masks through one small table, searched in order.
 * GetMask resolves each name with NameToLayer, so both accept exactly the same spellings, case and
 * spaces included.
 */
#include "core/layers.h"

#include <array>
#include <string>
#include <utility>

#include "platform/log/debug.h"

namespace {

constexpr std::array<std::pair<std::string_view, int>, 7> kLayerNames{{
    {"Default", Layers::Default},
    {"TransparentFX", Layers::TransparentFX},
    {"Ignore Raycast", Layers::IgnoreRaycast},
    {"Water", Layers::Water},
    {"UI", Layers::UI},
    {"Enemy", Layers::Enemy},
    {"Player", Layers::Player},
}};

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  for (const auto& [layerName, layer] : kLayerNames) {
    if (layerName == name) return layer;
  }
  return -1;
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    // Skipped before the shift, because shifting by -1 is undefined.
    if (layer < 0) {
      Debug::LogWarning("Layers::GetMask: there is no layer named '" + std::string(name) +
                        "'; the layers are Default, TransparentFX, Ignore Raycast, Water, UI, Enemy and Player");
      continue;
    }
    // Enemy and Player give 1 << 8 | 1 << 9, which is 768; repeating a name changes nothing.
    mask |= 1 << layer;
  }
  return mask;
}
