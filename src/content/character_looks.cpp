#include "content/character_looks.h"

#include "content/ui_builder.h"

namespace {
void AddPart(const char* name, Transform* parent, MeshRenderer::PrimitiveMesh mesh, Vector3 at, Vector3 size, glm::vec4 colour) {
  GameObject* part = GameObject::Create(name, parent);
  part->transform()->localPosition = at;
  auto* look = part->AddComponent<MeshRenderer>();
  look->mesh = mesh;
  look->size = size;
  look->material = Material{name, colour};
}
}  // namespace

GameObject* BuildCharacterModel(const std::string& name, Transform* parent, const CharacterLook& look) {
  GameObject* model = ui::Panel(name, parent, false);
  using Mesh = MeshRenderer::PrimitiveMesh;
  AddPart("Body", model->transform(), Mesh::Capsule, {0, 0.8f, 0}, {0.74f, 0.84f, 0.74f}, look.suit);
  AddPart("Head", model->transform(), look.headMesh, {0, 1.65f, 0}, {0.46f, 0.46f, 0.46f}, look.head);
  AddPart("Cape", model->transform(), Mesh::Box, {0, 1.1f, -0.28f}, {0.64f, 0.94f, 0.07f}, look.cape);
  if (std::string_view(look.name) == "HappyCat") {
    AddPart("LeftEar", model->transform(), Mesh::Box, {-0.13f, 1.9f, 0}, {0.1f, 0.16f, 0.06f}, look.head);
    AddPart("RightEar", model->transform(), Mesh::Box, {0.13f, 1.9f, 0}, {0.1f, 0.16f, 0.06f}, look.head);
  }
  return model;
}

GameObject* BuildAccessory(const std::string& name, Transform* parent, const Accessory& accessory) {
  GameObject* holder = ui::Panel(name, parent, false);
  if (accessory.size.x > 0) AddPart(accessory.name, holder->transform(), accessory.mesh, accessory.offset, accessory.size, accessory.colour);
  return holder;
}
