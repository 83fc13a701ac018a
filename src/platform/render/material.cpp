/*
 * Reads a named colour from a JSON asset; when there is no text or no usable colour, the caller
 * still gets a white material with the right name.
 */
#include "platform/render/material.h"

#include "platform/engine/assets.h"
#include "platform/json/json_text.h"
#include "platform/log/debug.h"
#include "platform/log/event_trace.h"

namespace {
// Writes channel by channel, so a false return can leave color partly filled; the caller must not
// use it then.
bool ReadColor(const Json& record, glm::vec4& color) {
  if (!record.is_object() || !record.contains("color")) return false;
  const Json& rgba = record["color"];
  if (!rgba.is_array() || rgba.size() != 4) return false;
  for (int i = 0; i < 4; ++i) {
    if (!rgba[static_cast<std::size_t>(i)].is_number()) return false;
    color[i] = rgba[static_cast<std::size_t>(i)].get<float>();
  }
  return true;
}
}  // namespace

Material Material::Load(const std::string& resource) {
  // Without a slash, npos + 1 wraps to 0 and the whole string is the name.
  Material material{resource.substr(resource.find_last_of('/') + 1)};
  const std::string file = resource + ".json";
  const auto text = Assets::LoadText(file);  // a missing file is reported there
  if (!text) return material;
  glm::vec4 color;
  if (!ReadColor(ParseJson(*text), color)) {
    Debug::LogWarning("Material " + Assets::PathOf(file) + " needs {\"color\": [r, g, b, a]}; it is drawn white");
    return material;
  }
  material.color = color;
  return material;
}
