/*
 * Stores a label's text, then traces the stored copy, since the argument has been moved from.
 */
#include "platform/ui/text.h"

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/log/event_trace.h"

void Text::SetText(std::string value) {
  text_ = std::move(value);
  if (gameObject()->traced && EventTrace::isOpen()) EventTrace::Emit("text", {{"object", gameObject()->Path()}, {"value", text_}});
}
