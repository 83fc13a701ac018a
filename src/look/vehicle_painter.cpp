/*
 * Walks the loaded scenes once a frame and builds machines out of scaled unit shapes in a
 * LitBatch, choosing the model by the object's Look. Each model is laid out in the object's own
 * frame, with +z as its front, so position, turn and scale come from the transform alone.
 * Renderers whose box has been swapped for a model are remembered until the next Paint, so
 * Replaces answers for the frame only after Paint has run. Movement such as engine flicker and
 * canopy sway depends only on the time passed in.
 */
#include "look/vehicle_painter.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/render/look.h"
#include "platform/render/mesh_renderer.h"

namespace {
using glm::mat4;
using glm::vec4;
constexpr vec4 kGlass{0.2f, 0.3f, 0.4f, 1}, kTyre{0.08f, 0.08f, 0.09f, 1}, kHub{0.7f, 0.7f, 0.72f, 1};
constexpr vec4 kHeadlight{1, 0.97f, 0.85f, 1}, kTaillight{0.9f, 0.1f, 0.08f, 1};

// The scale applies to the unit shape first and the shift second, so centre is in the frame's
// units and isn't multiplied by size.
mat4 Box(const mat4& frame, const Vector3& centre, const Vector3& size) { return glm::scale(glm::translate(frame, centre), size); }

// The object's place and turn, without its renderer's size: the painters size the parts.
mat4 Frame(const Transform& t) { return glm::scale(glm::translate(mat4(1), t.position()) * glm::mat4_cast(t.rotation()), t.lossyScale()); }
}  // namespace

void VehiclePainter::Paint(LitBatch& batch, float time) {
  // The set holds bare pointers and is rebuilt from nothing, so a renderer that has gone, been
  // disabled or changed its look isn't reported from an earlier frame.
  replaced_.clear();
  for (Scene* scene : SceneManager::LoadedScenes()) {
    for (const auto& owned : scene->objects()) {
      const GameObject& object = *owned;
      if (!object.activeInHierarchy() || object.destroying()) continue;
      const Look* drawn = object.GetComponent<Look>();
      if (drawn == nullptr) continue;
      // This comes before the renderer test because a canopy needs no MeshRenderer. It hangs from
      // the look's part when one is set, otherwise from the object itself, and it doesn't enter
      // replaced_.
      if (drawn->kind == Look::Kind::Canopy) {
        Canopy(batch, drawn->part ? *drawn->part->transform() : *object.transform(), time);
        batch.EndPiece();
      }
      const auto* look = object.GetComponent<MeshRenderer>();
      // Only an enabled box is swapped for a model; an object with another mesh keeps its own
      // drawing.
      if (look == nullptr || !look->enabled() || look->mesh != MeshRenderer::PrimitiveMesh::Box) continue;
      const mat4 frame = Frame(*object.transform());
      if (drawn->kind == Look::Kind::Aircraft) {
        Aircraft(batch, frame, look->material.color, time);
        batch.EndPiece();
        replaced_.insert(look);
      } else if (drawn->kind == Look::Kind::RoadVehicle) {
        RoadVehicle(batch, frame, look->size, look->material.color);
        batch.EndPiece();
        replaced_.insert(look);
      }
    }
  }
}

// Nose along +z; the placeholder's 6 x 2 x 14 box is the fuselage's reach.
void VehiclePainter::Aircraft(LitBatch& batch, const mat4& frame, const vec4& colour, float time) {
  const vec4 body = Shaded(colour, 1.2f), trim{0.85f, 0.25f, 0.15f, 1};
  // Here local y runs along the frame's +z and local z along its -y, which matters for the engine
  // offsets below.
  const mat4 along = glm::rotate(frame, glm::half_pi<float>(), Vector3(1, 0, 0));  // cylinders' axis to z
  batch.Add(Shape::Cylinder, glm::scale(along, {2.4f, 11, 2.4f}), body);
  batch.Add(Shape::Cone, glm::scale(glm::translate(along, {0, 6.5f, 0}), {2.4f, 2.2f, 2.4f}), body);
  // The opposite turn points this cone to -z. With centred unit shapes it starts at 6.3 - 0.9 =
  // 5.4, just inside the fuselage's end at 5.5, so no gap shows.
  batch.Add(Shape::Cone, glm::scale(glm::translate(glm::rotate(frame, -glm::half_pi<float>(), Vector3(1, 0, 0)), {0, 6.3f, 0}), {2.4f, 1.8f, 2.4f}), body * 0.9f);
  batch.Add(Shape::Sphere, Box(frame, {0, 0.8f, 4.6f}, {1.5f, 1.1f, 2.8f}), kGlass, Surface::Glass);
  batch.Add(Shape::Box, Box(frame, {0, -0.2f, 0.5f}, {17, 0.25f, 3.2f}), body);          // wings
  // Slightly larger than the wing in span and thickness, so the stripe stands 0.01 clear of both
  // faces instead of sharing their plane.
  batch.Add(Shape::Box, Box(frame, {0, -0.2f, 0.5f}, {17.2f, 0.27f, 0.5f}), trim);
  batch.Add(Shape::Box, Box(frame, {0, 0.2f, -6.2f}, {6.5f, 0.2f, 1.8f}), body);          // tailplane
  batch.Add(Shape::Box, Box(frame, {0, 1.9f, -6.3f}, {0.25f, 2.8f, 2.2f}), trim);         // fin
  for (float side : {-4.2f, 4.2f}) {
    // In the turned axes this is x = side, y = -0.55, z = 0.3 of the frame: under the wing, which
    // sits at y = -0.2.
    const mat4 engine = glm::translate(along, {side, 0.3f, 0.55f});
    batch.Add(Shape::Cylinder, glm::scale(engine, {1.1f, 2.6f, 1.1f}), {0.3f, 0.32f, 0.35f, 1});
    // Swings between 0.6 and 1; adding side puts the two engines out of step.
    const float flicker = 0.8f + 0.2f * std::sin(time * 40 + side);
    batch.Add(Shape::Cylinder, glm::scale(glm::translate(engine, {0, -1.35f, 0}), {0.8f, 0.12f, 0.8f}), vec4(1, 0.55f, 0.15f, 1) * flicker, Surface::Glow);
  }
  for (float side : {-8.5f, 8.5f}) batch.Add(Shape::Box, Box(frame, {side, -0.2f, 0.5f}, Vector3(0.3f)), side < 0 ? vec4(1, 0.1f, 0.1f, 1) : vec4(0.1f, 1, 0.2f, 1), Surface::Glow);
}

// The placeholder box is the vehicle's reach: a body on wheels, a cabin with its windows.
void VehiclePainter::RoadVehicle(LitBatch& batch, const mat4& frame, const Vector3& size, const vec4& colour) {
  const float w = size.x, h = size.y, l = size.z;
  // Wheel diameter, capped for tall vehicles: a height of 1.5 gives 0.63, a height of 3 would give
  // 1.26 and gets 0.9.
  const float wheel = std::min(h * 0.42f, 0.9f);
  const float bodyBottom = -h / 2 + wheel * 0.45f, bodyTop = -h / 2 + h * 0.55f;
  const bool long_ = l > 2.6f * w;  // a bus or a truck: a cabin along the whole length
  batch.Add(Shape::Box, Box(frame, {0, (bodyBottom + bodyTop) / 2, 0}, {w, bodyTop - bodyBottom, l}), colour);
  // A 2 by 4.5 car isn't long (4.5 < 5.2), so its cabin is 2.25 long and sits 0.27 towards the
  // tail; a 2.5 by 10 bus is (10 > 6.5) and gets a centred cabin of 9.6.
  const float cabinLength = long_ ? l * 0.96f : l * 0.5f, cabinShift = long_ ? 0 : -l * 0.06f;
  const float cabinTop = h / 2;
  batch.Add(Shape::Box, Box(frame, {0, (bodyTop + cabinTop) / 2, cabinShift}, {w * 0.9f, cabinTop - bodyTop, cabinLength}), Shaded(colour, 0.95f));
  // Wider than the cabin but shorter and lower, so the glass emerges only on the two sides.
  batch.Add(Shape::Box, Box(frame, {0, (bodyTop + cabinTop) / 2 + 0.02f, cabinShift}, {w * 0.92f, (cabinTop - bodyTop) * 0.6f, cabinLength * 0.92f}), kGlass, Surface::Glass);
  for (float x : {-1.0f, 1.0f}) {
    for (float z : {-1.0f, 1.0f}) {
      // The turn lays the cylinder's axis across the vehicle, and the height rests the tyre on the
      // box's floor. The hub is 0.02 thicker than the tyre, so it shows on its face.
      const mat4 hub = glm::rotate(glm::translate(frame, {x * (w / 2 - 0.12f), -h / 2 + wheel / 2, z * (l / 2 - wheel * 0.9f)}), glm::half_pi<float>(), Vector3(0, 0, 1));
      batch.Add(Shape::Cylinder, glm::scale(hub, {wheel, 0.3f, wheel}), kTyre);
      batch.Add(Shape::Cylinder, glm::scale(hub, {wheel * 0.5f, 0.32f, wheel * 0.5f}), kHub);
    }
    batch.Add(Shape::Box, Box(frame, {x * w * 0.35f, bodyTop - 0.15f, l / 2}, {w * 0.18f, 0.14f, 0.04f}), kHeadlight, Surface::Glow);
    batch.Add(Shape::Box, Box(frame, {x * w * 0.35f, bodyTop - 0.15f, -l / 2}, {w * 0.18f, 0.14f, 0.04f}), kTaillight, Surface::Glow);
  }
}

// A dome of alternating panels over the hero, lines from its rim down to the shoulders.
void VehiclePainter::Canopy(LitBatch& batch, const Transform& hero, float time) {
  const mat4 frame = Frame(hero);
  const float sway = 0.05f * std::sin(time * 1.3f);
  const mat4 dome = glm::rotate(glm::translate(frame, {0, 5.2f, 0}), sway, Vector3(0, 0, 1));
  constexpr int kPanels = 10;
  // The panel count must stay even, or two panels of one colour would meet where the circle
  // closes.
  for (int i = 0; i < kPanels; ++i) {
    const float a0 = glm::two_pi<float>() * static_cast<float>(i) / kPanels, a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / kPanels;
    const vec4 colour = i % 2 == 0 ? vec4(1, 0.5f, 0.08f, 1) : vec4(0.97f, 0.97f, 0.95f, 1);
    for (int ring = 0; ring < 3; ++ring) {
      // Angles from the dome's top run 0.35, 0.75, 1.15, 1.55: the first leaves a round opening at
      // the crown, the last ends just short of the horizontal.
      const float r0 = std::sin(0.35f + 0.4f * static_cast<float>(ring)), r1 = std::sin(0.35f + 0.4f * static_cast<float>(ring + 1));
      const float y0 = std::cos(0.35f + 0.4f * static_cast<float>(ring)), y1 = std::cos(0.35f + 0.4f * static_cast<float>(ring + 1));
      auto p = [&](float a, float r, float y) { return Vector3(dome * glm::vec4(3.4f * r * std::cos(a), 1.6f * y, 3.4f * r * std::sin(a), 1)); };
      // Points from the dome's centre through the panel's middle, so it faces outwards and follows
      // the sway.
      const Vector3 n = glm::normalize(p(a0 * 0.5f + a1 * 0.5f, (r0 + r1) / 2, (y0 + y1) / 2) - Vector3(dome[3]));
      batch.Decal(p(a0, r0, y0), p(a1, r0, y0), p(a1, r1, y1), p(a0, r1, y1), colour, Surface::Plain, n, true);
    }
  }
  // Taken from the hero's frame, not the dome's, so the lower ends stay put while the rim sways.
  const Vector3 leftHand = Vector3(frame * glm::vec4(0.35f, 2.2f, 0, 1)), rightHand = Vector3(frame * glm::vec4(-0.35f, 2.2f, 0, 1));
  for (int i = 0; i < kPanels; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / kPanels;
    // Must equal the last ring's edge, 0.35 + 3 * 0.4, or the lines come off the rim. They start
    // at the seams between panels.
    const float r = std::sin(1.55f), y = std::cos(1.55f);
    const Vector3 rim(dome * glm::vec4(3.4f * r * std::cos(a), 1.6f * y, 3.4f * r * std::sin(a), 1));
    // Each line goes to the hand on its own side, five to each, so none cross over.
    batch.Segment(rim, std::cos(a) > 0 ? leftHand : rightHand, 0.025f, {0.9f, 0.9f, 0.85f, 1});
  }
}
