/*
 * Draws people and pets as jointed sets of simple solids, posed anew on each call. Paint walks the
 * loaded scenes, turns an object's Look and components into a motion and a costume, and hands both
 * to PaintOne. PaintOne smooths the motion through a Track kept per object between frames, and
 * Draw then chains matrices from the feet to hips, torso, head and limbs. Paint must set the eye,
 * the shadow switch and the frame number first, since PaintOne reads them. The set figures_
 * gathers what is drawn or worn here, and Tracks not touched in a frame are dropped at its end.
 */
#include "look/figure_painter.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/kit/control_ai_melee.h"
#include "platform/kit/free_climb.h"
#include "platform/kit/melee_combat_input.h"
#include "platform/kit/third_person_controller.h"
#include "platform/render/look.h"
#include "platform/render/mesh_renderer.h"

namespace {
using glm::mat4;
using glm::vec4;
constexpr vec4 kSkin{0.93f, 0.74f, 0.6f, 1}, kDarkSkin{0.55f, 0.38f, 0.27f, 1};
constexpr vec4 kHulkSkin{0.35f, 0.62f, 0.22f, 1};
// Doubles as the mark of a torso that nobody recoloured. EnemyLook compares with it exactly, so if
// the template's colour drifts from this one, the template's shirt replaces those of the four
// kinds.
constexpr vec4 kDefaultEnemyShirt{0.6f, 0.1f, 0.1f, 1};  // the enemy template's torso

FigureLook HeroLook(bool hulk) {
  // The colours are given by position, here and in the looks below, so a change in the order of
  // FigureLook's fields would silently dress people in the wrong ones.
  FigureLook look{hulk ? kHulkSkin : kSkin, {0.12f, 0.28f, 0.85f, 1}, {0.1f, 0.2f, 0.6f, 1}, {0.8f, 0.1f, 0.12f, 1},
                  {0.18f, 0.1f, 0.06f, 1}, {0.98f, 0.8f, 0.15f, 1}};
  look.cape = true;
  look.bulk = hulk ? 1.35f : 1.05f;
  return look;
}

// Four kinds of street fighter, and the boss; a torso colour the scene set (a mode's own enemies)
// wins over the kind's own.
FigureLook EnemyLook(std::size_t seed, const vec4& torso, bool boss) {
  static const FigureLook kinds[] = {
      {kSkin, {0.75f, 0.14f, 0.12f, 1}, {0.15f, 0.17f, 0.25f, 1}, {0.9f, 0.9f, 0.9f, 1}, {0.1f, 0.08f, 0.07f, 1}, {0.2f, 0.2f, 0.2f, 1}, 1, false, false, false, true},
      {kDarkSkin, {0.12f, 0.12f, 0.13f, 1}, {0.3f, 0.26f, 0.2f, 1}, {0.25f, 0.18f, 0.1f, 1}, kDarkSkin, {0.7f, 0.7f, 0.72f, 1}, 1.3f},
      {kSkin, {0.45f, 0.2f, 0.55f, 1}, {0.12f, 0.12f, 0.14f, 1}, {0.1f, 0.1f, 0.1f, 1}, {0.85f, 0.75f, 0.3f, 1}, {0.1f, 0.1f, 0.1f, 1}, 1, false, false, true},
      {kSkin, {0.35f, 0.4f, 0.3f, 1}, {0.35f, 0.33f, 0.28f, 1}, {0.2f, 0.15f, 0.1f, 1}, {0.3f, 0.2f, 0.1f, 1}, {0.9f, 0.5f, 0.1f, 1}},
  };
  // The seed picks the kind by remainder, so an unchanged seed keeps its costume from frame to
  // frame: seed 6 gives 6 % 4 = 2, the third entry.
  FigureLook look = kinds[seed % std::size(kinds)];
  if (torso != kDefaultEnemyShirt) look.top = torso;
  // The boss overrides the picked kind, except that hair and shoes stay those of the kind its seed
  // chose.
  if (boss) {
    look.skin = {0.5f, 0.45f, 0.5f, 1};
    look.top = torso != kDefaultEnemyShirt ? torso : vec4(0.2f, 0.05f, 0.25f, 1);
    look.bottom = {0.1f, 0.08f, 0.1f, 1};
    look.accent = {1, 0.3f, 0.05f, 1};
    look.bulk = 1.45f;
    look.horns = look.cape = true;
    look.mask = look.hood = false;
    look.capeColour = {0.15f, 0.02f, 0.05f, 1};
  }
  return look;
}

FigureLook PasserByLook(std::size_t seed) {
  // One fraction from 0 to 96/97 drives shirt, trousers and hair together, while the skin hangs on
  // the seed's remainder by 3. Seed 100 gives h = 3/97, about 0.03, and, as 100 % 3 is 1, the
  // lighter skin.
  const float h = static_cast<float>(seed % 97) / 97.0f;
  return {seed % 3 == 0 ? kDarkSkin : kSkin, {0.3f + 0.6f * h, 0.5f - 0.3f * h, 0.4f + 0.4f * (1 - h), 1},
          {0.2f, 0.22f, 0.3f + 0.2f * h, 1}, {0.15f, 0.12f, 0.1f, 1}, {0.2f + 0.5f * h, 0.15f, 0.1f, 1}, {0.9f, 0.9f, 0.9f, 1}};
}

// Places a primitive by its centre and size within a frame. The size is part of the result, so it
// should not serve as the frame of further parts: they would be stretched with it.
mat4 Box(const mat4& frame, const Vector3& centre, const Vector3& size) {
  return glm::scale(glm::translate(frame, centre), size);
}

// The tags the garage's content gives its character models, heads and pets.
constexpr float kModelHeadHeight = 1.75f;  // a head's offset, from the feet, lands on the figure's head centre
constexpr float kModelBodyWidth = 0.74f;  // a character model's body at the plain hero's build

Shape ShapeOf(MeshRenderer::PrimitiveMesh mesh) {
  using Mesh = MeshRenderer::PrimitiveMesh;
  if (mesh == Mesh::Sphere) return Shape::Sphere;
  // A capsule loses its round ends and becomes a cylinder; a mesh not named here becomes a box.
  return mesh == Mesh::Capsule || mesh == Mesh::Cylinder ? Shape::Cylinder : Shape::Box;
}

// The renderer of the model's part with that look, or none.
const MeshRenderer* Part(const GameObject& model, Look::Kind kind) {
  // Looks at direct children only and stops at the first match, so a matching part without a
  // renderer yields null even if a later one has one.
  for (const Transform* part : model.transform()->children()) {
    if (LooksAs(*part->gameObject(), kind)) return part->gameObject()->GetComponent<MeshRenderer>();
  }
  return nullptr;
}

// The first shown object with this look under root; hidden branches are skipped.
GameObject* FindShown(const Transform& root, Look::Kind kind) {
  // Goes depth first and tests a child before its own children. The root itself is tested neither
  // for its look nor for being active, so callers that care must do that.
  for (Transform* child : root.children()) {
    GameObject& object = *child->gameObject();
    if (!object.activeSelf()) continue;
    if (LooksAs(object, kind)) return &object;
    if (GameObject* found = FindShown(*child, kind)) return found;
  }
  return nullptr;
}

// Starts at the parent, so the hero itself is not under a player. Paint asks this to avoid drawing
// a model worn by the hero as a second figure, since PlayerLook has already taken its colours.
bool UnderPlayer(const GameObject& object) {
  for (const Transform* up = object.transform()->parent(); up != nullptr; up = up->parent()) {
    if (LooksAs(*up->gameObject(), Look::Kind::Hero)) return true;
  }
  return false;
}

// A character model's parts say how its figure looks: the body's colour and width, the cape's
// and head's colours, a square head for a helmet, and the crest (hair, horns, helmet or ears).
void DressFromModel(FigureLook& look, const GameObject& model) {
  // Each part is optional, and a missing one leaves the look as it came in, so the caller must
  // pass a complete look to start from.
  if (const MeshRenderer* body = Part(model, Look::Kind::Body)) {
    look.top = body->material.color;
    look.bottom = vec4(glm::vec3(body->material.color) * 0.55f, 1);
    // Multiplies the build already set: a body 0.925 wide is 1.25 times the plain width, which
    // takes the hero's 1.05 to about 1.31.
    look.bulk *= body->size.x / kModelBodyWidth;
  }
  if (const MeshRenderer* cape = Part(model, Look::Kind::Cape)) look.capeColour = cape->material.color;
  if (const MeshRenderer* head = Part(model, Look::Kind::Head)) {
    look.skin = head->material.color;
    look.helmet = head->mesh == MeshRenderer::PrimitiveMesh::Box;
  }
  if (const MeshRenderer* hair = Part(model, Look::Kind::Hair)) look.hair = hair->material.color;
  if (const MeshRenderer* horns = Part(model, Look::Kind::Horns)) {
    look.horns = true;
    look.hornColour = horns->material.color;
  }
  if (const MeshRenderer* crest = Part(model, Look::Kind::Helmet)) look.accent = crest->material.color;
  // Ears are drawn in the hair colour, so this must follow the hair: with both parts present, the
  // ears' colour wins for both.
  if (const MeshRenderer* ear = Part(model, Look::Kind::Ears)) {
    look.ears = true;
    look.hair = ear->material.color;
  }
}

// A head's one primitive, placed from where the model's head sits; head 0 has none.
std::optional<HeadWear> WornFrom(const GameObject* holder) {
  if (holder == nullptr) return std::nullopt;
  for (const Transform* child : holder->transform()->children()) {
    const auto* part = child->gameObject()->GetComponent<MeshRenderer>();
    // A part of no width counts as nothing worn, and the search goes on to the next child.
    if (part != nullptr && part->size.x > 0) {
      // The model measures from the feet, the figure from the middle of its head. Draw puts that
      // middle at 0.95 + 0.8 = 1.75, so a part at height 1.95 ends up 0.2 above it.
      return HeadWear{ShapeOf(part->mesh), child->localPosition - Vector3(0, kModelHeadHeight, 0), part->size, part->material.color};
    }
  }
  return std::nullopt;
}

// Built upwards from the root at ground level and facing +z: the legs are 0.2 high with their
// centres at 0.1, so they just reach the ground.
void Pup(LitBatch& batch, const mat4& root, const vec4& fur, float time) {
  const vec4 dark = vec4(glm::vec3(fur) * 0.45f, 1);
  batch.Add(Shape::Box, Box(root, {0, 0.3f, 0}, {0.26f, 0.22f, 0.46f}), fur);
  batch.Add(Shape::Box, Box(root, {0, 0.47f, 0.28f}, {0.22f, 0.2f, 0.22f}), fur);
  batch.Add(Shape::Box, Box(root, {0, 0.43f, 0.42f}, {0.11f, 0.08f, 0.1f}), dark);
  for (float side : {-1.0f, 1.0f}) {
    batch.Add(Shape::Box, Box(root, {side * 0.09f, 0.6f, 0.24f}, {0.06f, 0.1f, 0.05f}), dark);
    batch.Add(Shape::Box, Box(root, {side * 0.055f, 0.5f, 0.395f}, {0.035f, 0.035f, 0.01f}), {0.05f, 0.05f, 0.05f, 1});
    for (float end : {-0.16f, 0.16f}) batch.Add(Shape::Box, Box(root, {side * 0.09f, 0.1f, end}, {0.07f, 0.2f, 0.07f}), fur);
  }
  // The frame is moved to the rear of the body before it turns, so the tail wags about its root,
  // half a radian to either side.
  const mat4 tail = glm::rotate(glm::translate(root, {0, 0.4f, -0.23f}), 0.5f * std::sin(time * 10), Vector3(0, 1, 0));
  batch.Add(Shape::Box, Box(glm::rotate(tail, 0.6f, Vector3(1, 0, 0)), {0, 0, -0.08f}, {0.05f, 0.05f, 0.16f}), fur);
}

void Owl(LitBatch& batch, const mat4& root, const vec4& feathers, float time) {
  const vec4 belly = glm::mix(feathers, vec4(1), 0.5f);
  batch.Add(Shape::Sphere, Box(root, {0, 0.2f, 0}, {0.3f, 0.38f, 0.28f}), feathers);
  batch.Add(Shape::Sphere, Box(root, {0, 0.17f, 0.06f}, {0.22f, 0.26f, 0.2f}), belly);
  // The half turn stands the cone the other way up from the ear tufts below. It can follow the
  // scaling only because a half turn merely flips the axes; another angle would skew the beak.
  batch.Add(Shape::Cone, glm::rotate(Box(root, {0, 0.26f, 0.15f}, {0.05f, 0.08f, 0.05f}), glm::pi<float>(), Vector3(1, 0, 0)), {0.95f, 0.6f, 0.1f, 1});
  for (float side : {-1.0f, 1.0f}) {
    batch.Add(Shape::Sphere, Box(root, {side * 0.065f, 0.31f, 0.12f}, {0.09f, 0.09f, 0.04f}), {1, 0.85f, 0.2f, 1});
    batch.Add(Shape::Sphere, Box(root, {side * 0.065f, 0.31f, 0.14f}, {0.04f, 0.04f, 0.02f}), {0.05f, 0.05f, 0.05f, 1});
    batch.Add(Shape::Cone, Box(root, {side * 0.09f, 0.42f, 0}, {0.05f, 0.1f, 0.05f}), feathers);
    batch.Add(Shape::Box, Box(root, {side * 0.06f, 0.02f, 0.05f}, {0.06f, 0.04f, 0.08f}), {0.95f, 0.6f, 0.1f, 1});
    // The side mirrors the angle, so both wings lift outwards together, between 0.05 and 0.25
    // radians.
    const mat4 wing = glm::rotate(glm::translate(root, {side * 0.15f, 0.28f, 0}), side * (0.15f + 0.1f * std::sin(time * 3)), Vector3(0, 0, 1));
    batch.Add(Shape::Box, Box(wing, {0, -0.1f, 0}, {0.04f, 0.22f, 0.2f}), vec4(glm::vec3(feathers) * 0.7f, 1));
  }
}

void Drone(LitBatch& batch, const mat4& root, float height, const vec4& body, float time) {
  // Bobs 0.05 above and below its height, about once in two seconds.
  const mat4 hover = glm::translate(root, {0, height + 0.05f * std::sin(time * 3), 0});
  batch.Add(Shape::Box, Box(hover, {0, 0, 0}, {0.26f, 0.08f, 0.26f}), body);
  batch.Add(Shape::Sphere, Box(hover, {0, -0.02f, 0.13f}, {0.06f, 0.06f, 0.04f}), {1, 0.15f, 0.1f, 1}, Surface::Glow);
  for (float x : {-1.0f, 1.0f}) {
    for (float z : {-1.0f, 1.0f}) {
      batch.Add(Shape::Box, Box(hover, {x * 0.14f, 0.01f, z * 0.14f}, {0.05f, 0.03f, 0.05f}), body);
      batch.Add(Shape::Cylinder, Box(hover, {x * 0.2f, 0.05f, z * 0.2f}, {0.2f, 0.01f, 0.2f}), {0.75f, 0.78f, 0.8f, 0.6f});
    }
  }
}

// One limb of two parts from its joint: the upper part swung and spread, the lower one bent.
void Limb(LitBatch& batch, const mat4& joint, float swing, float spread, float bend, float length, float width,
          const vec4& upper, const vec4& lower, const vec4& end, bool leg, bool withEnd) {
  // The limb hangs down -y, and the minus sign makes a positive swing carry it forwards, to +z.
  mat4 m = glm::rotate(joint, -swing, Vector3(1, 0, 0));
  m = glm::rotate(m, spread, Vector3(0, 0, 1));
  batch.Add(Shape::Box, Box(m, {0, -length / 2, 0}, {width, length, width}), upper);
  // Moving to the end of the upper part before turning makes the knee or elbow the hinge. The sign
  // differs because a knee folds the shin backwards and an elbow folds the forearm forwards. The
  // length is that of one part, so the whole limb is twice as long.
  m = glm::rotate(glm::translate(m, {0, -length, 0}), leg ? bend : -bend, Vector3(1, 0, 0));
  batch.Add(Shape::Box, Box(m, {0, -length / 2, 0}, {width * 0.9f, length, width * 0.9f}), lower);
  if (!withEnd) return;
  // The foot is longer than the leg is wide and sits forward of it, so the toes point to the
  // front.
  if (leg) batch.Add(Shape::Box, Box(m, {0, -length - 0.04f, 0.06f}, {width, 0.1f, width * 1.6f}), end);
  else batch.Add(Shape::Box, Box(m, {0, -length - 0.05f, 0}, Vector3(width * 1.05f)), end);
}

// A strip hanging from the shoulders, each piece swinging out further behind the last: lifted by
// pace and by falling, rippling as it flies.
void Cape(LitBatch& batch, const mat4& torso, const FigurePose& pose, const vec4& colour, float time) {
  constexpr int kPieces = 5;
  constexpr float kPiece = 0.2f;
  Vector3 at(0, 0.56f, -0.15f);
  float angle = 0.05f;
  for (int i = 0; i < kPieces; ++i) {
    const float t = static_cast<float>(i + 1) / kPieces;
    // The angle adds up from piece to piece, so the strip curls. A lift of 0.6 adds 0.072 per
    // piece: with the starting 0.05 the fifth hangs at 0.41 before any ripple. The factor t makes
    // the hem flutter more than the shoulders, and the shift by i sends the wave down the cloth.
    angle += pose[Joint::CapeLift] * 0.12f + 0.06f * std::sin(time * 7 - static_cast<float>(i) * 0.9f) * t;
    const Vector3 next = at + Vector3(0, -std::cos(angle), -std::sin(angle)) * kPiece;
    // t grows by 0.2 a piece, so a piece's upper width equals the lower width of the one before:
    // the first ends at 0.262 and the second starts there. Changing kPieces without the 0.2 would
    // leave steps in the edges.
    const float w0 = 0.25f + 0.06f * (t - 0.2f), w1 = 0.25f + 0.06f * t;
    auto world = [&](const Vector3& p) { return Vector3(torso * glm::vec4(p, 1)); };
    // A fourth component of 0 turns the vector with the torso but does not move it. It points to
    // the front; the decal takes its opposite, the side facing away from the back.
    const Vector3 normal = glm::normalize(Vector3(torso * glm::vec4(0, -std::sin(angle), std::cos(angle), 0)));
    batch.Decal(world(at + Vector3(-w0, 0, 0)), world(at + Vector3(w0, 0, 0)), world(next + Vector3(w1, 0, 0)), world(next + Vector3(-w1, 0, 0)),
                colour, Surface::Plain, -normal, true);
    at = next;
  }
}

void Head(LitBatch& batch, const mat4& torso, const FigureLook& look) {
  const mat4 head = glm::translate(torso, {0, 0.8f, 0});
  // The two simpler details return early, so a part added further down shows only on a figure
  // drawn in full. A shadow also goes without horns.
  if (look.detail == FigureDetail::Shadow) {
    batch.Add(Shape::Box, Box(torso, {0, 0.8f, -0.02f}, {0.3f, 0.42f, 0.32f}), look.skin);  // with the hair
    return;
  }
  if (look.detail == FigureDetail::Plain) {
    batch.Add(Shape::Box, Box(torso, {0, 0.74f, 0}, {0.26f, 0.3f, 0.27f}), look.skin);
    // At a distance a helmet needs no box of its own, as the head box already has its colour; a
    // hood is drawn either way.
    if (look.hood || !look.helmet) batch.Add(Shape::Box, Box(head, {0, 0.1f, -0.03f}, {0.28f, 0.14f, 0.28f}), look.hood ? Shaded(look.top, 0.9f) : look.hair);
    if (look.horns) {
      for (float side : {-1.0f, 1.0f}) batch.Add(Shape::Cone, Box(head, {side * 0.14f, 0.25f, 0}, {0.08f, 0.22f, 0.08f}), look.hornColour);
    }
    return;
  }
  batch.Add(Shape::Box, Box(torso, {0, 0.64f, 0}, {0.14f, 0.1f, 0.14f}), look.skin);
  if (look.helmet) {
    batch.Add(Shape::Box, glm::scale(head, {0.3f, 0.34f, 0.3f}), look.skin);
    batch.Add(Shape::Box, Box(head, {0, 0.19f, 0}, {0.06f, 0.07f, 0.34f}), look.accent);  // the crest
  } else {
    batch.Add(Shape::Sphere, glm::scale(head, {0.3f, 0.34f, 0.31f}), look.skin);
  }
  if (look.ears) {
    for (float side : {-1.0f, 1.0f}) batch.Add(Shape::Cone, Box(head, {side * 0.1f, 0.2f, 0}, {0.1f, 0.14f, 0.06f}), look.hair);
  }
  if (look.headWear) batch.Add(look.headWear->shape, Box(head, look.headWear->at, look.headWear->size), look.headWear->colour);
  // A hood covers the hair and takes the shirt's colour, slightly darkened.
  if (look.hood) batch.Add(Shape::Sphere, Box(head, {0, 0.03f, -0.04f}, {0.36f, 0.38f, 0.34f}), Shaded(look.top, 0.9f));
  else if (!look.helmet) batch.Add(Shape::Sphere, Box(head, {0, 0.07f, -0.03f}, {0.32f, 0.24f, 0.32f}), look.hair);
  // Horns also bring burning eyes, whether they come from the boss or from a model the hero wears.
  const vec4 eyes = look.horns ? vec4(1, 0.35f, 0.05f, 1) : vec4(0.08f, 0.08f, 0.1f, 1);
  for (float side : {-0.065f, 0.065f}) batch.Add(Shape::Box, Box(head, {side, 0.02f, 0.145f}, {0.05f, 0.035f, 0.02f}), eyes);
  if (look.mask) batch.Add(Shape::Box, Box(head, {0, 0.02f, 0.12f}, {0.3f, 0.08f, 0.08f}), look.accent);
  if (look.horns) {
    for (float side : {-1.0f, 1.0f}) {
      // The frame is set at the horn's foot and tilted outwards first; the shift that follows runs
      // along the tilted axis, so the horn leans from its foot instead of about its middle.
      mat4 horn = glm::translate(head, {side * 0.12f, 0.14f, 0});
      horn = glm::rotate(horn, -side * 0.5f, Vector3(0, 0, 1));
      batch.Add(Shape::Cone, glm::scale(glm::translate(horn, {0, 0.1f, 0}), {0.08f, 0.22f, 0.08f}), look.hornColour);
    }
  }
}
}  // namespace

// A dead enemy must have sunk out of sight before its object goes, or it would vanish in view.

void FigurePainter::Draw(LitBatch& batch, const Transform& at, const FigurePose& pose, const FigureLook& look, float time) {
  // The figure's origin is between its feet, so the object's scale makes it grow upwards from
  // where it stands.
  const mat4 root = glm::translate(mat4(1), at.position()) * glm::mat4_cast(at.rotation());
  Draw(batch, glm::scale(root, at.lossyScale()), pose, look, time);
}

// Draws a standing hero with no Track: nothing is smoothed or remembered, figures_ stays as it is,
// and EndPiece is not called, unlike in PaintOne.
void FigurePainter::DrawHeroAtEase(LitBatch& batch, const glm::mat4& root, float time, const Scene* scene) {
  FigureMotion motion;
  motion.time = time;
  FigurePose pose = FigurePose::For(motion, 0);
  pose[Joint::CapeLift] = 0.6f;  // a breeze on the roof
  FigureLook look = HeroLook(false);
  const Transform* stage = nullptr;
  // Without a scene the list is empty and the hero keeps the plain look. Otherwise the first
  // active root with a shown model beneath it is the stage, and the head and pet are sought under
  // that same root, so they belong together.
  for (GameObject* top : scene != nullptr ? scene->GetRootGameObjects() : std::vector<GameObject*>{}) {
    if (top->activeSelf() && FindShown(*top->transform(), Look::Kind::CharacterModel) != nullptr) {
      stage = top->transform();
      break;
    }
  }
  if (stage != nullptr) {
    if (const GameObject* model = FindShown(*stage, Look::Kind::CharacterModel)) DressFromModel(look, *model);
    look.headWear = WornFrom(FindShown(*stage, Look::Kind::HeadWear));
    // The pet is set beside the figure by its local position; its own rotation is not used, so it
    // faces the way the hero does.
    if (const GameObject* pet = FindShown(*stage, Look::Kind::Pet)) DrawPet(batch, root * glm::translate(mat4(1), pet->transform()->localPosition), *pet, time);
  }
  Draw(batch, root, pose, look, time);
}

void FigurePainter::Draw(LitBatch& batch, const glm::mat4& placed, const FigurePose& pose, const FigureLook& look, float time) {
  // Sinking comes before the tipping, so a body that lies down still goes straight down into the
  // ground. The pivot is then raised by 0.15, which keeps a lying body from being half buried.
  mat4 root = glm::translate(placed, {0, -pose[Joint::Sink], 0});
  // Lying dead: the body tips over backwards round its feet.
  if (pose[Joint::Lie] > 0) root = glm::rotate(glm::translate(root, {0, 0.15f, 0}), -pose[Joint::Lie], Vector3(1, 0, 0));
  // The legs hang from the hips and the arms and head from the torso, so a lean bends the upper
  // body and leaves the legs alone.
  const mat4 hips = glm::translate(root, {0, 0.95f + pose[Joint::Bob], 0});
  const mat4 torso = glm::rotate(hips, pose[Joint::Lean], Vector3(1, 0, 0));
  const float b = look.bulk;
  const bool shadow = look.detail == FigureDetail::Shadow;
  if (shadow) {
    // One box spans -0.14 to 0.58, nearly the same as the torso and hips it replaces (-0.12 to
    // 0.58), so the outline of the shadow hardly changes.
    batch.Add(Shape::Box, Box(torso, {0, 0.22f, 0}, {0.46f * b, 0.72f, 0.26f * b}), look.top);  // the hips with it
  } else {
    batch.Add(Shape::Box, Box(torso, {0, 0.33f, 0}, {0.46f * b, 0.5f, 0.26f * b}), look.top);
    batch.Add(Shape::Box, Box(hips, {0, -0.05f, 0}, {0.4f, 0.14f, 0.23f}), look.bottom);
  }
  if (look.detail == FigureDetail::Full) batch.Add(Shape::Box, Box(torso, {0, 0.04f, 0}, {0.42f, 0.12f, 0.24f}), look.accent);  // the belt
  // A cape without horns earns the badge on the chest. A hero dressed in a horned model loses it
  // and gets the shoulder plates below.
  if (look.cape && !look.horns && !shadow) batch.Add(Shape::Box, Box(torso, {0, 0.38f, 0.135f * b}, {0.16f, 0.16f, 0.02f}), look.accent);
  if (look.horns && !shadow) {
    for (float side : {-1.0f, 1.0f}) batch.Add(Shape::Box, Box(torso, {side * 0.3f * b, 0.56f, 0}, {0.26f, 0.12f, 0.32f}), Shaded(look.accent, 0.7f));
  }
  Head(batch, torso, look);
  // Build widens the arms but not the legs.
  const float arm = 0.09f * b, leg = 0.13f;
  for (int s = 0; s < 2; ++s) {
    const bool left = s == 0;
    const float side = left ? 1.0f : -1.0f;
    // Half the torso's width plus half the arm's puts the arm flush against the side for any
    // build: at 1.05 the joint is about 0.289 out.
    const mat4 shoulder = glm::translate(torso, {side * (0.23f * b + arm / 2), 0.52f, 0});
    // The side flips the spread, so a positive value moves either arm away from the body. A cape
    // stands for a full costume: sleeves to the wrist, gloves and boots in the shoe colour;
    // without one the forearms and hands are bare.
    Limb(batch, shoulder, pose[left ? Joint::LeftShoulder : Joint::RightShoulder], side * pose[left ? Joint::LeftArmOut : Joint::RightArmOut],
         pose[left ? Joint::LeftElbow : Joint::RightElbow], 0.3f, arm, look.top, look.cape ? look.top : look.skin,
         look.cape ? look.shoes : look.skin, false, !shadow);
    const mat4 hip = glm::translate(hips, {side * 0.11f, -0.05f, 0});
    Limb(batch, hip, pose[left ? Joint::LeftHip : Joint::RightHip], side * 0.03f, pose[left ? Joint::LeftKnee : Joint::RightKnee], 0.42f, leg,
         look.bottom, look.cape ? look.shoes : look.bottom, look.shoes, true, !shadow);
  }
  if (look.cape) Cape(batch, torso, pose, look.capeColour, time);
}

// With no eye given, figures are drawn in full detail at whatever distance. With shadows on,
// PaintOne puts a figure into the batch twice.
void FigurePainter::Paint(LitBatch& batch, float deltaTime, float time, std::optional<Vector3> eye, bool shadows) {
  ++frame_;
  eye_ = eye;
  shadows_ = shadows;
  figures_.clear();
  for (Scene* scene : SceneManager::LoadedScenes()) {
    for (const auto& owned : scene->objects()) {
      GameObject& object = *owned;
      if (!object.activeInHierarchy() || object.destroying()) continue;
      const Look* drawn = object.GetComponent<Look>();
      if (drawn == nullptr) continue;
      FigureMotion motion;
      motion.time = time;
      if (drawn->kind == Look::Kind::Hero) {
        const auto* controller = object.GetComponent<vThirdPersonController>();
        const auto* animator = object.GetComponent<Animator>();
        const auto* melee = object.GetComponent<vMeleeCombatInput>();
        const auto* climb = object.GetComponent<vFreeClimb>();
        // Without a controller the hero stands; with a parent he counts as grounded too, so he
        // does not fall while being carried.
        motion.grounded = controller == nullptr || controller->isGrounded || object.transform()->parent() != nullptr;
        motion.gliding = animator != nullptr && animator->runtimeAnimatorController == "PlayerParachute";
        motion.climbing = climb != nullptr && climb->inClimb;
        if (melee) motion.sinceStrike = static_cast<float>(Time::time - melee->lastStrikeTime());
        const auto* health = object.GetComponent<vHealthController>();
        // A health of -1 stands for unknown and keeps PaintOne from looking for hits.
        PaintOne(batch, object, motion, PlayerLook(object, animator != nullptr && animator->GetBool("Hulk")), deltaTime, health ? health->currentHealth : -1);
      } else if (drawn->kind == Look::Kind::Fighter || drawn->kind == Look::Kind::Boss) {
        const GameObject* body = drawn->part.get();
        // Skipping before PaintOne also keeps the enemy out of figures_ and lets its Track lapse.
        if (body != nullptr && !body->activeInHierarchy()) continue;  // the free mode's own model stands in
        const auto* torso = body != nullptr ? body->GetComponent<MeshRenderer>() : nullptr;
        const auto* ai = object.GetComponent<vControlAIMelee>();
        motion.dead = ai != nullptr && ai->isDead;
        if (ai != nullptr) motion.sinceStrike = static_cast<float>(Time::time - ai->lastStrikeTime());
        const bool boss = drawn->kind == Look::Kind::Boss;  // set by the template, whatever the size
        const vec4 shirt = torso != nullptr ? torso->material.color : kDefaultEnemyShirt;
        PaintOne(batch, object, motion, EnemyLook(LookSeed(object), shirt, boss), deltaTime, ai != nullptr ? ai->currentHealth : -1);
      } else if (drawn->kind == Look::Kind::CharacterModel && !UnderPlayer(object)) {
        PaintCharacterModel(batch, object, deltaTime, time);
      } else if (drawn->kind == Look::Kind::Pet) {
        PaintPet(batch, object, time);
      } else if (drawn->kind == Look::Kind::PasserBy) {
        PaintOne(batch, object, motion, PasserByLook(LookSeed(object)), deltaTime, -1);
      }
    }
  }
  // An object that was not drawn loses its Track and starts fresh when it returns. Otherwise the
  // distance it covered while hidden would count as one step and send its legs racing.
  std::erase_if(tracks_, [this](const auto& entry) { return entry.second.seen != frame_; });
}

// Speed from how far the figure moved since the last frame, smoothed so a single step does not
// jerk the pose; the pose eases towards its target the same way.
void FigurePainter::PaintOne(LitBatch& batch, GameObject& object, FigureMotion motion, const FigureLook& look, float deltaTime, float health) {
  figures_.insert(&object);
  Track& track = tracks_[&object];
  track.seen = frame_;
  const Vector3 position = object.transform()->position();
  // A new Track has no earlier position, and a paused clock would mean dividing by zero; both keep
  // the speeds as they are.
  if (!track.fresh && deltaTime > 0) {
    const Vector3 step = (position - track.lastPosition) / deltaTime;
    // The exponent makes the smoothing independent of the frame rate. One step of 1/60 s closes
    // about 15% of the gap, and two of them about 28%, the same as a single step of 1/30 s.
    const float ease = 1 - std::exp(-deltaTime * 10);
    track.speed += (std::hypot(step.x, step.z) - track.speed) * ease;
    track.verticalSpeed += (step.y - track.verticalSpeed) * ease;
  }
  // Needs a known health now and before. Losses up to 0.01 do not count as a hit, and healing
  // never does.
  if (health >= 0 && track.lastHealth >= 0 && health < track.lastHealth - 0.01f) track.sinceHit = 0;
  track.sinceHit += deltaTime;
  track.lastHealth = health;
  // Counts up while the figure is dead and returns to 0 if it comes back to life.
  track.sinceDeath = motion.dead ? track.sinceDeath + deltaTime : 0;
  motion.sinceDeath = track.sinceDeath;
  track.lastPosition = position;
  // Without this the vehicle's movement would be taken for running.
  if (object.transform()->parent() != nullptr && LooksAs(object, Look::Kind::Hero)) track.speed = 0;  // riding in the drop vehicle
  motion.speed = track.speed;
  motion.verticalSpeed = track.verticalSpeed;
  motion.sinceHit = track.sinceHit;
  // The stride is summed up rather than worked out from the clock, so a change of speed alters the
  // pace from here on and does not make the legs jump.
  track.stride += deltaTime * FigurePose::StrideRate(track.speed);
  const FigurePose target = FigurePose::For(motion, track.stride);
  // The first pose is taken as it is, so a new figure does not unfold from a default one. After
  // that about 21% of the gap closes in a step of 1/60 s.
  track.pose = track.fresh ? target : track.pose.Blend(target, 1 - std::exp(-deltaTime * 14));
  track.fresh = false;
  // The limit grows with the figure's height: one scaled to 2 keeps its full detail twice as far
  // out.
  const bool far = eye_ && glm::length(position - *eye_) > kPlainBeyond * object.transform()->lossyScale().y;
  FigureLook drawn = look;
  drawn.detail = far ? FigureDetail::Plain : FigureDetail::Full;
  Draw(batch, *object.transform(), track.pose, drawn, motion.time);
  if (!shadows_) {
    batch.EndPiece();
    return;
  }
  // The detailed figure is closed for the view before the coarse one is added for the shadow, so
  // that neither ends up in the other's pass. Both use the same pose, which keeps the shadow in
  // step.
  batch.EndPiece(PieceUse::View);
  drawn.detail = FigureDetail::Shadow;
  Draw(batch, *object.transform(), track.pose, drawn, motion.time);
  batch.EndPiece(PieceUse::Shadow);
}

FigureLook FigurePainter::PlayerLook(const GameObject& player, bool hulk) {
  FigureLook look = HeroLook(hulk);
  if (const GameObject* model = FindShown(*player.transform(), Look::Kind::CharacterModel)) DressFromModel(look, *model);
  look.headWear = WornFrom(FindShown(*player.transform(), Look::Kind::HeadWear));
  // Comes last because the worn model's head has just set the skin, and the Hulk must stay green
  // whatever he wears.
  if (hulk) look.skin = kHulkSkin;
  return look;
}

void FigurePainter::PaintCharacterModel(LitBatch& batch, GameObject& model, float deltaTime, float time) {
  FigureLook look = HeroLook(false);
  DressFromModel(look, model);
  // Head-wear is sought under the model's parent, so it may be a sibling of the model. A model
  // with no parent goes bare-headed.
  if (const Transform* stand = model.transform()->parent()) {
    GameObject* head = FindShown(*stand, Look::Kind::HeadWear);
    look.headWear = WornFrom(head);
    if (head != nullptr) figures_.insert(head);  // worn by the figure, not drawn beside it
  }
  FigureMotion motion;
  motion.time = time;
  PaintOne(batch, model, motion, look, deltaTime, -1);
}

// The pet's one part says what animal it is: a box walks on four legs, a ball is a bird, a disc
// hovers at its height.
void FigurePainter::PaintPet(LitBatch& batch, GameObject& pet, float time) {
  const Transform& at = *pet.transform();
  // A pet that cannot be drawn stays out of figures_, and no piece is closed for it. The object's
  // scale is not applied here.
  if (!DrawPet(batch, glm::translate(mat4(1), at.position()) * glm::mat4_cast(at.rotation()), pet, time)) return;
  figures_.insert(&pet);
  batch.EndPiece();
}

bool FigurePainter::DrawPet(LitBatch& batch, const mat4& root, const GameObject& pet, float time) {
  // Only the first child decides the animal, so the order of a pet's children matters.
  const Transform* part = pet.transform()->children().empty() ? nullptr : pet.transform()->GetChild(0);
  const auto* body = part != nullptr ? part->gameObject()->GetComponent<MeshRenderer>() : nullptr;
  if (body == nullptr) return false;
  using Mesh = MeshRenderer::PrimitiveMesh;
  // A mesh that is neither box nor ball becomes the hovering kind, which alone takes its height
  // from the part; the others stand at the root.
  if (body->mesh == Mesh::Box) Pup(batch, root, body->material.color, time);
  else if (body->mesh == Mesh::Sphere) Owl(batch, root, body->material.color, time);
  else Drone(batch, root, part->localPosition.y, body->material.color, time);
  return true;
}
