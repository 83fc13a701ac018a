#pragma once
// A text label. Writing the text of a traced object's label writes a `text` event, changed or not.
#include <string>

#include "platform/engine/component.h"

class Text final : public Component {
  COMPONENT(Text)
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string value);

 private:
  std::string text_;
};
