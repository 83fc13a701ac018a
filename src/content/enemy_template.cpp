#include "content/enemy_template.h"

#include "content/ui_builder.h"
#include "enemies/ai_behaviour.h"
#include "enemies/ai_destroyer.h"
#include "enemies/enemy_ai.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"

namespace {
GameObject* Part(const char* name, Transform* parent, MeshRenderer::PrimitiveMesh mesh, Vector3 at, Vector3 size,
                 glm::vec4 colour, bool visible = true) {
  GameObject* part = ui::MeshPart(name, parent, mesh, at, size, colour);
  if (!visible) part->SetActive(false);
  return part;
}

GameObject* BuildEnemyWith(Transform* parent, bool removedOutOfView) {
  using Mesh = MeshRenderer::PrimitiveMesh;
  GameObject* enemy = GameObject::Create("Enemy", parent);
  enemy->tag = "Enemy";
  enemy->layer = Layers::Enemy;
  auto* capsule = enemy->AddComponent<CapsuleCollider>();
  capsule->radius = 0.4f;
  capsule->height = 1.8f;
  capsule->center = {0, 0.9f, 0};
  auto* body = enemy->AddComponent<Rigidbody>();
  body->mass = 70;
  body->SetKinematic(true);  // the agent moves it until it dies
  body->SetConstraints(RigidbodyConstraints::FreezeRotation);
  auto* agent = enemy->AddComponent<NavMeshAgent>();
  agent->speed = 3.2f;
  agent->stoppingDistance = 1.2f;
  auto* ai = enemy->AddComponent<EnemyAI>();
  ai->maxHealth = 100;
  ai->attackDamage = 6;
  ai->attackInterval = 2;
  ai->Rb = body;
  ai->navMeshAgent = agent;
  ai->BurningFire = Part("BurningFire", enemy->transform(), Mesh::Sphere, {0, 1, 0}, {1.2f, 1.6f, 1.2f}, {1, 0.45f, 0.1f, 1}, false);
  ai->Toilet = Part("Toilet", enemy->transform(), Mesh::Cylinder, {0, 0.5f, 0}, {0.8f, 0.5f, 0.8f}, {0.95f, 0.95f, 0.95f, 1}, false);
  // The model sits two levels below the root, where its renderer's clean-up expects it.
  // The blob shadow under its feet: when it leaves every view the body is given its gravity back.
  GameObject* shadow = Part("BlobShadow", enemy->transform(), Mesh::Plane, {0, 0.02f, 0}, {1.1f, 1, 1.1f}, {0, 0, 0, 0.5f});
  shadow->AddComponent<AiBehaviour>();
  GameObject* model = GameObject::Create("Model", enemy->transform());
  GameObject* torso = Part("Torso", model->transform(), Mesh::Capsule, {0, 0.9f, 0}, {0.8f, 0.9f, 0.8f}, {0.6f, 0.1f, 0.1f, 1});
  if (removedOutOfView) torso->AddComponent<AIDestroyer>();
  GameObject* head = Part("Head", model->transform(), Mesh::Sphere, {0, 1.65f, 0}, {0.45f, 0.45f, 0.45f}, {0.8f, 0.6f, 0.5f, 1});
  ai->_enemyBodyParts = {torso, head};
  return enemy;
}
}  // namespace

GameObject* BuildEnemy(Transform* parent) {
  GameObject* enemy = BuildEnemyWith(parent, false);
  enemy->GetComponent<EnemyAI>()->BindDeathHandler();  // a death counts, pays and frees the slot
  return enemy;
}

GameObject* BuildRoamingEnemy(Transform* parent) { return BuildEnemyWith(parent, true); }
