// The game in a browser page: the page's script hands it the command line (the URL's query as
// options) once the saved game is read back from the browser's storage; the browser then calls one
// frame at a time, and every frame that changed the store has it copied back to that storage.
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <variant>

#include "app/command_line.h"
#include "app/game_runner.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/screen/screen_elements.h"

namespace {
std::unique_ptr<GameRunner> runner;
std::uint64_t storedChanges = 0;

void Ended(int status) { EM_ASM({ Module.brakvoldEnded($0); }, status); }

// One copy per frame at most: a frame's writes are one batch.
void KeepSavesInTheBrowser() {
  if (PlayerPrefs::ChangeCount() == storedChanges) return;
  storedChanges = PlayerPrefs::ChangeCount();
  EM_ASM({ Module.brakvoldSave(); });
}

void Frame() {
  static bool first = true;
  const bool going = runner->Step();
  if (first) EM_ASM({ Module.brakvoldPlaying(); });  // the loading screen gives way to the game
  first = false;
  KeepSavesInTheBrowser();
  if (going) return;
  emscripten_cancel_main_loop();
  const int status = runner->End();
  runner.reset();
  EM_ASM({ Module.brakvoldSave(); });
  Ended(status);
}
}  // namespace

// Where the object at a scene path ("Canvas/PolicyPanel/AcceptButton") is drawn on a canvas of
// that many pixels, as JSON: {"x":..,"y":..,"width":..,"height":..,"reachable":true|false}, or
// {} when it is not on screen. A test in the browser finds what to touch as a player sees it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* brakvold_element_rect(const char* path, int width, int height) {
  static char json[160];
  std::snprintf(json, sizeof json, "{}");
  GameObject* object = GameObject::Find(path);
  if (object == nullptr) return json;
  ScreenElements screen;
  screen.Collect(Vector2(static_cast<float>(width), static_cast<float>(height)), Time::unscaledTime);
  for (const ScreenElement& element : screen.elements()) {
    if (element.object != object) continue;
    const bool reachable = element.button != nullptr && screen.Reaches(*element.button);
    std::snprintf(json, sizeof json, R"({"x":%.1f,"y":%.1f,"width":%.1f,"height":%.1f,"reachable":%s})", element.rect.x,
                  element.rect.y, element.rect.width, element.rect.height, reachable ? "true" : "false");
  }
  return json;
}

int main(int argc, char** argv) {
  auto parsed = ParseCommandLine(argc, argv);
  if (auto* status = std::get_if<int>(&parsed)) {
    Ended(*status);
    return *status;
  }
  runner = std::make_unique<GameRunner>(std::get<Options>(std::move(parsed)));
  if (!runner->Start()) {
    Ended(runner->status());
    return runner->status();
  }
  storedChanges = PlayerPrefs::ChangeCount();
  EM_ASM({ Module.brakvoldSave(); });  // a first start's new store is kept at once
  emscripten_set_main_loop(Frame, 0, false);  // the browser's own frame rate
  return 0;
}
