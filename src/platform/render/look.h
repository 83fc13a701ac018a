#pragma once
// What the window's painters draw an object as, beyond its mesh renderers. The content that builds
// an object attaches its look; the painters read only this, never the object's name or its game
// components, so a new effect or figure is a change in content alone. Headless runs keep the looks
// and draw nothing: a look has no callbacks and costs nothing a frame.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

class GameObject;

class Look final : public Component {
  COMPONENT(Look)
 public:
  enum class Kind : std::uint8_t {
    Fighter,      // a street fighter, its pose from its melee AI; part: the body that shows it and gives its shirt
    Boss,         // a fighter drawn bigger, horned and armoured, whatever its size
    Rocket,       // its first particle is a rocket in flight: body, flame, smoke trail, a blast where it ends
    LandingDust,  // on the hero: dust at the feet in the frame it shows
    Shockwave,    // on the hero: a shockwave at the feet when it shows, a rising aura while shown
    TearsRing,    // on the hero: a ring at the feet twice its scale across, tears falling on it
    Fire,         // flames rising from below its centre while shown; its own mesh is not drawn
    Beam,         // its line is a beam from its place along its facing to the first thing on castMask
    Rope,         // its line is a rope, drawn as smoke is, with a bite at its end
    Glow,         // a pick-up: a halo, a pillar of light and sparkles round it; its mesh glows
    BlobShadow,   // its mesh is a round shadow, drawn only where the sun's shadows are off
    OwnMesh,      // its mesh is drawn even on a figure, whose other parts the figure's look replaces
  };

  Kind kind = Kind::Fighter;
  Ref<GameObject> part;  // Fighter, Boss: the part whose showing shows the figure and whose colour is its shirt
  int castMask = ~0;     // Beam: the layers it stops at
};

// Whether the object carries a look of that kind.
bool LooksAs(const GameObject& object, Look::Kind kind);
