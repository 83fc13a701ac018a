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
    Hero,            // the player's figure: suit, boots, a cape that moves, green under the Hulk
    CharacterModel,  // a garage's character, dressed from its parts' looks below (its figure is drawn)
    Body, Head, Cape, Hair, Horns, Helmet, Ears,  // a character model's parts: colours, build, crest
    HeadWear,        // worn on the head of the figure beside it: its one part, placed from the model's head
    Pet,             // a small animal from its one part: a box walks on four legs, a ball flies, a disc hovers
    PasserBy,        // a passer-by in everyday clothes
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
    Aircraft,     // its box is an aircraft: fuselage, cockpit, wings, tail, engines
    RoadVehicle,  // its box is a car, van or bus: body, cabin, windows, wheels, lights
    Canopy,       // a parachute's canopy over part (the one who hangs from it), lines to the shoulders
    TitleLogo,    // on a UI root: the game's title stands behind its screen
    LoadingArt,   // on a panel: the loading screen's skyline, the game's name and a tip
  };

  Kind kind = Kind::Fighter;
  // Fighter, Boss: the part whose showing shows the figure and whose colour is its shirt; Canopy:
  // the one under it
  Ref<GameObject> part;
  int castMask = ~0;     // Beam: the layers it stops at
};

// Whether the object carries a look of that kind.
bool LooksAs(const GameObject& object, Look::Kind kind);
