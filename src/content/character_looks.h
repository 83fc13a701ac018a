#pragma once
// The garage's goods, one table each, read by the garage (models, prices, stat bars) and by the
// gameplay scenes (the models that play): the characters, the heads and the pets. A character's
// model is drawn a little larger than the window's plain player figure, which it covers.
#include <array>

#include "platform/engine/game_object.h"
#include "platform/render/look.h"
#include "platform/render/mesh_renderer.h"

// What sets a character's head apart, as a part of its model named after it.
enum class Crest { Hair, Horns, Helmet, Ears };

struct CharacterLook {
  const char* name;
  glm::vec4 suit, cape, head;
  MeshRenderer::PrimitiveMesh headMesh;
  Crest crest;
  glm::vec4 crestColour;
  float build;                 // across the shoulders, against the plain hero's
  int price;                   // coins
  std::array<float, 3> specs;  // the garage's bars: power, speed, defence (0 to 1)
};

struct Accessory {
  const char* name;
  MeshRenderer::PrimitiveMesh mesh;
  Vector3 offset, size;  // from the feet of the character it goes with
  glm::vec4 colour;
  int price;
};

inline constexpr int kCharacterCount = 5;
// Character 4 has a model, tears and skeleton of its own.
inline const std::array<CharacterLook, kCharacterCount> kCharacterLooks = {{
    {"Volt", {0.15f, 0.3f, 0.85f, 1}, {0.85f, 0.1f, 0.15f, 1}, {0.9f, 0.72f, 0.58f, 1}, MeshRenderer::PrimitiveMesh::Sphere, Crest::Hair, {0.2f, 0.12f, 0.06f, 1}, 1.0f, 0, {0.5f, 0.5f, 0.5f}},
    {"Ember", {0.8f, 0.25f, 0.05f, 1}, {0.2f, 0.2f, 0.2f, 1}, {0.95f, 0.8f, 0.65f, 1}, MeshRenderer::PrimitiveMesh::Sphere, Crest::Horns, {0.18f, 0.06f, 0.03f, 1}, 1.05f, 150, {0.7f, 0.5f, 0.4f}},
    {"Frost", {0.75f, 0.9f, 1.0f, 1}, {0.2f, 0.45f, 0.9f, 1}, {0.8f, 0.85f, 0.95f, 1}, MeshRenderer::PrimitiveMesh::Sphere, Crest::Hair, {0.92f, 0.96f, 1.0f, 1}, 0.92f, 600, {0.5f, 0.6f, 0.8f}},
    {"Ironclad", {0.45f, 0.45f, 0.5f, 1}, {0.75f, 0.6f, 0.1f, 1}, {0.6f, 0.6f, 0.65f, 1}, MeshRenderer::PrimitiveMesh::Box, Crest::Helmet, {0.85f, 0.68f, 0.12f, 1}, 1.3f, 1200, {0.8f, 0.4f, 1.0f}},
    {"HappyCat", {0.95f, 0.6f, 0.15f, 1}, {0.3f, 0.8f, 0.3f, 1}, {1.0f, 0.75f, 0.3f, 1}, MeshRenderer::PrimitiveMesh::Sphere, Crest::Ears, {1.0f, 0.75f, 0.3f, 1}, 0.85f, 2500, {0.9f, 0.9f, 0.7f}},
}};

// Head 0 is the character's own look (owned from the start); the others sit on the head.
inline const std::array<Accessory, 4> kHeads = {{
    {"Own", MeshRenderer::PrimitiveMesh::Sphere, {0, 1.65f, 0}, {0, 0, 0}, {0, 0, 0, 0}, 0},
    {"Helmet", MeshRenderer::PrimitiveMesh::Sphere, {0, 1.82f, 0}, {0.52f, 0.34f, 0.52f}, {0.3f, 0.3f, 0.35f, 1}, 300},
    {"Crown", MeshRenderer::PrimitiveMesh::Cylinder, {0, 1.95f, 0}, {0.34f, 0.08f, 0.34f}, {1.0f, 0.8f, 0.1f, 1}, 500},
    {"Visor", MeshRenderer::PrimitiveMesh::Box, {0, 1.77f, 0.17f}, {0.4f, 0.1f, 0.1f}, {0.1f, 0.9f, 0.9f, 1}, 800},
}};

// Pets walk beside the hero.
inline const std::array<Accessory, 3> kPets = {{
    {"Pup", MeshRenderer::PrimitiveMesh::Box, {0, 0.25f, 0}, {0.35f, 0.35f, 0.6f}, {0.55f, 0.35f, 0.2f, 1}, 400},
    {"Owl", MeshRenderer::PrimitiveMesh::Sphere, {0, 0.3f, 0}, {0.45f, 0.55f, 0.45f}, {0.85f, 0.85f, 0.8f, 1}, 700},
    {"Drone", MeshRenderer::PrimitiveMesh::Cylinder, {0, 1.2f, 0}, {0.5f, 0.08f, 0.5f}, {0.2f, 0.2f, 0.25f, 1}, 1000},
}};

// The model of a character under parent, hidden until shown; traced, so a run shows which plays.
GameObject* BuildCharacterModel(const std::string& name, Transform* parent, const CharacterLook& look);
// A head or a pet: one primitive at its offset, hidden until shown, with the look that has the
// window draw it as what it is (Look::Kind::HeadWear or Pet).
GameObject* BuildAccessory(const std::string& name, Transform* parent, const Accessory& accessory, Look::Kind kind);
