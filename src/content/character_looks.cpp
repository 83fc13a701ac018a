#include "content/character_looks.h"

#include "content/ui_builder.h"

GameObject* BuildCharacterModel(const std::string& name, Transform* parent, const CharacterLook& look) {
  GameObject* model = ui::Panel(name, parent, false);
  using Mesh = MeshRenderer::PrimitiveMesh;
  ui::MeshPart("Body", model->transform(), Mesh::Capsule, {0, 0.8f, 0}, {0.74f, 0.84f, 0.74f}, look.suit);
  ui::MeshPart("Head", model->transform(), look.headMesh, {0, 1.65f, 0}, {0.46f, 0.46f, 0.46f}, look.head);
  ui::MeshPart("Cape", model->transform(), Mesh::Box, {0, 1.1f, -0.28f}, {0.64f, 0.94f, 0.07f}, look.cape);
  if (std::string_view(look.name) == "HappyCat") {
    ui::MeshPart("LeftEar", model->transform(), Mesh::Box, {-0.13f, 1.9f, 0}, {0.1f, 0.16f, 0.06f}, look.head);
    ui::MeshPart("RightEar", model->transform(), Mesh::Box, {0.13f, 1.9f, 0}, {0.1f, 0.16f, 0.06f}, look.head);
  }
  return model;
}

GameObject* BuildAccessory(const std::string& name, Transform* parent, const Accessory& accessory) {
  GameObject* holder = ui::Panel(name, parent, false);
  if (accessory.size.x > 0) ui::MeshPart(accessory.name, holder->transform(), accessory.mesh, accessory.offset, accessory.size, accessory.colour);
  return holder;
}
