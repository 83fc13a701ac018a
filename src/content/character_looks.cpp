/*
 * Assembles characters, heads and pets from primitive mesh parts under a tagged holder that starts
 * hidden. The measurements and colours come from the header's tables, and callers decide where a
 * model stands and when it is shown.
 */
#include "content/character_looks.h"

#include "content/ui_builder.h"

GameObject* BuildCharacterModel(const std::string& name, Transform* parent, const CharacterLook& look) {
  GameObject* model = ui::Panel(name, parent, false);
  model->tag = kCharacterModelTag;
  using Mesh = MeshRenderer::PrimitiveMesh;
  Transform* at = model->transform();
  // Build scales only the body's width and depth: Ironclad's 1.3 gives 0.74 x 1.3 = 0.962. Heights
  // stay the same for every look, so one head offset fits them all.
  ui::MeshPart("Body", at, Mesh::Capsule, {0, 0.8f, 0}, {0.74f * look.build, 0.84f, 0.74f * look.build}, look.suit);
  ui::MeshPart("Head", at, look.headMesh, {0, 1.65f, 0}, {0.46f, 0.46f, 0.46f}, look.head);
  ui::MeshPart("Cape", at, Mesh::Box, {0, 1.1f, -0.28f}, {0.64f, 0.94f, 0.07f}, look.cape);
  // The window reads the parts by name: the crest's tells it what to draw on the head.
  switch (look.crest) {
    case Crest::Hair: ui::MeshPart("Hair", at, Mesh::Sphere, {0, 1.78f, -0.03f}, {0.44f, 0.3f, 0.44f}, look.crestColour); break;
    case Crest::Horns: ui::MeshPart("Horns", at, Mesh::Box, {0, 1.92f, 0}, {0.5f, 0.12f, 0.08f}, look.crestColour); break;
    case Crest::Helmet: ui::MeshPart("Helmet", at, Mesh::Box, {0, 1.9f, 0}, {0.1f, 0.12f, 0.5f}, look.crestColour); break;
    // The one crest made of two parts, mirrored about x = 0.
    case Crest::Ears:
      ui::MeshPart("LeftEar", at, Mesh::Box, {-0.13f, 1.9f, 0}, {0.1f, 0.16f, 0.06f}, look.crestColour);
      ui::MeshPart("RightEar", at, Mesh::Box, {0.13f, 1.9f, 0}, {0.1f, 0.16f, 0.06f}, look.crestColour);
      break;
  }
  return model;
}

GameObject* BuildAccessory(const std::string& name, Transform* parent, const Accessory& accessory, const char* tag) {
  GameObject* holder = ui::Panel(name, parent, false);
  holder->tag = tag;
  // A zero width means no mesh, as for head 0, "Own". The empty holder is still returned, so the
  // entry can be shown and indexed like the others.
  if (accessory.size.x > 0) ui::MeshPart(accessory.name, holder->transform(), accessory.mesh, accessory.offset, accessory.size, accessory.colour);
  return holder;
}
