/*
 * Turns rows of the garage's tables into objects made of primitive meshes. A character becomes a
 * hidden parent with body, head, cape and crest parts, and a head or pet becomes a hidden holder
 * with at most one mesh. Callers decide when to show the result.
 */
#include "content/character_looks.h"

#include "content/ui_builder.h"

GameObject* BuildCharacterModel(const std::string& name, Transform* parent, const CharacterLook& look) {
  GameObject* model = ui::Panel(name, parent, false);
  model->AddComponent<Look>(Look::Kind::CharacterModel);
  using Mesh = MeshRenderer::PrimitiveMesh;
  Transform* at = model->transform();
  // The window dresses the figure from the parts' looks: the crest's tells it what to draw on the head.
  auto part = [at](const char* name, Look::Kind kind, Mesh mesh, Vector3 centre, Vector3 size, const glm::vec4& colour) {
    ui::MeshPart(name, at, mesh, centre, size, colour)->AddComponent<Look>(kind);
  };
  // The build factor widens only x and z: at 1.3 the body is 0.96 across but still 0.84 high, so
  // head and crest fit unchanged.
  part("Body", Look::Kind::Body, Mesh::Capsule, {0, 0.8f, 0}, {0.74f * look.build, 0.84f, 0.74f * look.build}, look.suit);
  part("Head", Look::Kind::Head, look.headMesh, {0, 1.65f, 0}, {0.46f, 0.46f, 0.46f}, look.head);
  part("Cape", Look::Kind::Cape, Mesh::Box, {0, 1.1f, -0.28f}, {0.64f, 0.94f, 0.07f}, look.cape);
  switch (look.crest) {
    case Crest::Hair: part("Hair", Look::Kind::Hair, Mesh::Sphere, {0, 1.78f, -0.03f}, {0.44f, 0.3f, 0.44f}, look.crestColour); break;
    case Crest::Horns: part("Horns", Look::Kind::Horns, Mesh::Box, {0, 1.92f, 0}, {0.5f, 0.12f, 0.08f}, look.crestColour); break;
    case Crest::Helmet: part("Helmet", Look::Kind::Helmet, Mesh::Box, {0, 1.9f, 0}, {0.1f, 0.12f, 0.5f}, look.crestColour); break;
    case Crest::Ears:
      // Only this ear carries the Ears look, so a model has one crest look whichever crest it
      // wears.
      part("LeftEar", Look::Kind::Ears, Mesh::Box, {-0.13f, 1.9f, 0}, {0.1f, 0.16f, 0.06f}, look.crestColour);
      ui::MeshPart("RightEar", at, Mesh::Box, {0.13f, 1.9f, 0}, {0.1f, 0.16f, 0.06f}, look.crestColour);
      break;
  }
  return model;
}

GameObject* BuildAccessory(const std::string& name, Transform* parent, const Accessory& accessory, Look::Kind kind) {
  GameObject* holder = ui::Panel(name, parent, false);
  holder->AddComponent<Look>(kind);
  // A zero width means no mesh, as for head 0. The empty holder is still returned, so list indices
  // keep matching the table.
  if (accessory.size.x > 0) ui::MeshPart(accessory.name, holder->transform(), accessory.mesh, accessory.offset, accessory.size, accessory.colour);
  return holder;
}
