#pragma once
// Draws the people of the loaded scenes as articulated figures: the hero (suit, boots, cape that
// moves, green when the Hulk is on), the enemies (four kinds of street fighter, told apart by
// their clothes), the bosses (bigger, horned, armoured) and passers-by; the garage's characters,
// heads and pets from the parts the content gave their models (colours, build, hair, horns,
// helmet or ears), in the garage and on the hero who plays, and the pets as small animals. Each figure's pose is
// blended from what its kit reports (speed, ground, canopy, climb, strikes dealt and taken,
// death), so it eases between idle, walk, run, attack, hit, fall and glide.
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "look/figure_pose.h"
#include "platform/gl/lit_batch.h"

class GameObject;
class Scene;
class Transform;

// Worn on the head (a garage's head): a primitive placed from the head's centre.
struct HeadWear {
  Shape shape;
  Vector3 at, size;
  glm::vec4 colour;
};

// How much of a figure is drawn: all of it near the view; plain far off (a box for the head and
// the hair, no eyes, mask or belt); only its shape for the sun's shadow map (a box for the head, one
// for the body, two for each limb, and the cape), which throws the same shadow for a third of the
// triangles.
enum class FigureDetail { Full, Plain, Shadow };

struct FigureLook {
  glm::vec4 skin, top, bottom, shoes, hair, accent;
  float bulk = 1;  // shoulders and chest
  bool cape = false, horns = false, mask = false, hood = false;
  glm::vec4 capeColour{0.85f, 0.08f, 0.12f, 1}, hornColour{0.92f, 0.88f, 0.8f, 1};
  bool helmet = false, ears = false;  // a square steel head; a cat's ears
  FigureDetail detail = FigureDetail::Full;
  std::optional<HeadWear> headWear = std::nullopt;
};

class FigurePainter {
 public:
  // Figures farther than this from the eye are drawn plain: a few pixels tall, they look the same,
  // and a crowd's heads are most of a frame's triangles.
  static constexpr float kPlainBeyond = 9;

  // Once a frame: every figure of the loaded scenes into batch, each one a piece of it. deltaTime:
  // scaled seconds; eye: where the view is from (none: every figure in full); shadows: each figure
  // also paints its shadow's shape, a piece of its own, and its look is a piece for the view only.
  void Paint(LitBatch& batch, float deltaTime, float time, std::optional<Vector3> eye = std::nullopt, bool shadows = false);
  // Whether this object is drawn as a figure this frame (its own stand-in meshes are not drawn).
  bool IsFigure(const GameObject* object) const { return figures_.contains(object); }

  static void Draw(LitBatch& batch, const Transform& at, const FigurePose& pose, const FigureLook& look, float time);
  static void Draw(LitBatch& batch, const glm::mat4& root, const FigurePose& pose, const FigureLook& look, float time);
  // The hero standing at ease at root: the menus' preview, dressed as the character model shown in
  // the scene (the player's choice, which the menus' content shows) with the head and pet beside
  // it; the plain hero where there is none.
  static void DrawHeroAtEase(LitBatch& batch, const glm::mat4& root, float time, const Scene* scene = nullptr);

 private:
  struct Track {
    Vector3 lastPosition;
    float speed = 0, verticalSpeed = 0, stride = 0;
    float lastHealth = -1, sinceHit = 99, sinceDeath = 0;
    FigurePose pose;
    bool fresh = true;
    int seen = 0;
  };
  void PaintOne(LitBatch& batch, GameObject& object, FigureMotion motion, const FigureLook& look, float deltaTime, float health);
  // The garage's stand: the shown character model with the shown head beside it.
  void PaintCharacterModel(LitBatch& batch, GameObject& model, float deltaTime, float time);
  void PaintPet(LitBatch& batch, GameObject& pet, float time);
  // At root, not its own place; false when the pet has no body to draw.
  static bool DrawPet(LitBatch& batch, const glm::mat4& root, const GameObject& pet, float time);
  // What the content set on the player: the shown character model and head, over the hero's look.
  FigureLook PlayerLook(const GameObject& player, bool hulk);

  std::unordered_map<const GameObject*, Track> tracks_;
  std::unordered_set<const GameObject*> figures_;
  std::optional<Vector3> eye_;
  bool shadows_ = false;
  int frame_ = 0;
};
