#pragma once
// The screen UI of the loaded scenes as it is drawn this frame: every shown object under a UI root,
// parents before children and siblings in order (later ones on top), with its rectangle in screen
// pixels (y down from the top left) and the scroll view that clips it. Drawing and pointer hits
// read the same list, so a click lands on what the player sees.
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/ui/rect_transform.h"

class Button;
class Image;
class Text;
struct UiPlacement;

struct ScreenElement {
  GameObject* object = nullptr;
  Rect rect;                  // screen pixels, y down
  Rect clip;                  // the area it may show in (a scroll view's, else the screen)
  int depth = 0;              // below its UI root
  const UiPlacement* placement = nullptr;
  Button* button = nullptr;   // its own button
  Button* owner = nullptr;    // the nearest button at or above it: a badge or a label is part of its button
  Text* text = nullptr;
  Image* image = nullptr;
  float opacity = 1;          // below 1 while a fade-in screen clears
  bool blocksPointer() const;  // a panel or an image stops a touch reaching what lies below
};

class ScreenElements {
 public:
  // With room for the modal and fading screens a level shows at once: the first pop-up of a
  // fight costs no allocation either.
  ScreenElements();
  // Lays out (UiLayout::Apply), places scroll views' contents and gathers the elements.
  // now: unscaled seconds, for the fade-in screens.
  void Collect(Vector2 screenSize, double now = 0);
  const std::vector<ScreenElement>& elements() const { return elements_; }
  // The button a touch at this screen point lands on: the topmost element under it decides; a
  // panel over a button takes the touch itself (none). A button that is not interactable is
  // still returned: it swallows the touch and ignores it.
  // While a modal screen (a pop-up, the loading screen) is up, only it and what lies on it take
  // a touch.
  Button* ButtonAt(Vector2 point) const;
  // Whether a finger on the middle of the button would press it now: it is drawn, can be pressed
  // and nothing lies over it (a panel, a modal screen behind which it waits). The keys and the bot
  // press only such a button, as a player can.
  bool Reaches(const Button& button) const;
  // The index in elements() of the modal screen on top, drawn after everything else; -1: none.
  int modalIndex() const { return modalIndex_; }

 private:
  void Gather(GameObject& object, Vector2 screenSize, const Rect& clip, int depth, Button* owner, bool deferModals = true);
  float FadeOpacity(GameObject& object, float fadeSeconds);

  struct Shown {
    Ref<GameObject> object;
    double since;
    long frame;  // the last frame it was seen; one not seen is shown afresh next time
  };
  std::vector<ScreenElement> elements_;  // reused each frame
  struct Deferred {
    GameObject* object;
    Rect clip;
    int depth;
    Button* owner;
  };
  std::vector<Deferred> modals_;         // the modal screens met this frame, gathered last
  int modalIndex_ = -1;
  std::vector<Shown> fading_;            // the fade-in screens up now
  double now_ = 0;
  long collects_ = 0;
};
