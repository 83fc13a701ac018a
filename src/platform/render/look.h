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
    // Figures (the figure painter).
    Hero,            // the player's figure: suit, boots, a cape that moves, green under the Hulk
    Fighter,         // a street fighter, posed from its melee AI; part: the body that shows it and gives its shirt
    Boss,            // a fighter drawn bigger, horned and armoured, whatever its size
    PasserBy,        // a passer-by in everyday clothes
    CharacterModel,  // a garage's character, dressed from its parts' looks (the next seven)
    Body, Head, Cape, Hair, Horns, Helmet, Ears,
    HeadWear,        // worn on the head of the figure beside it: its one part, placed from the model's head
    Pet,             // a small animal from its one part: a box walks on four legs, a ball flies, a disc hovers
    OwnMesh,         // its mesh is drawn even on a figure, whose other parts the figure's look replaces
    BlobShadow,      // its mesh is a round shadow, drawn only where the sun's shadows are off
    // Effects (the effects painter).
    Rocket,       // its first particle is a rocket in flight: body, flame, smoke trail, a blast where it ends
    LandingDust,  // on the hero: dust at the feet in the frame it shows
    Shockwave,    // on the hero: a shockwave at the feet when it shows, a rising aura while shown
    TearsRing,    // on the hero: a ring at the feet twice its scale across, tears falling on it
    Fire,         // flames rising from below its centre while shown; its own mesh is not drawn
    Beam,         // its line is a beam from its place along its facing to the first thing on castMask
    Rope,         // its line is a rope, drawn as smoke is, with a bite at its end
    Glow,         // a pick-up: a halo, a pillar of light and sparkles round it; its mesh glows
    // Machines (the vehicle painter).
    Aircraft,     // its box is an aircraft: fuselage, cockpit, wings, tail, engines
    RoadVehicle,  // its box is a car, van or bus: body, cabin, windows, wheels, lights
    Canopy,       // a parachute's canopy over part (the one who hangs from it), lines to the shoulders
    // The city (its dressing): a root whose boxes never move, and what each box is.
    StaticCity,
    Ground, Road, Facade, Wall, Water,  // grass or paving, asphalt with markings, a building, a wall, the harbour
    // Screens (the UI painter).
    TitleLogo,   // on a UI root: the game's title stands behind its screen
    LoadingArt,  // on a panel: the loading screen's skyline, the game's name and a tip
  };

  explicit Look(Kind drawnAs) : kind(drawnAs) {}

  Kind kind;
  Ref<GameObject> part;  // Fighter, Boss: the part that shows the figure and gives its shirt; Canopy: who hangs
  int castMask = ~0;     // Beam: the layers it stops at
};

// Whether the object carries a look of that kind.
bool LooksAs(const GameObject& object, Look::Kind kind);
// Which of its kind's variations the object is drawn in (a fighter's clothes, a passer-by's, the
// flicker of a fire): from its instance id, so the same run draws the same picture.
std::uint32_t LookSeed(const GameObject& object);
