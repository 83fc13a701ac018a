#include "content/enemy_template.h"

#include "content/ui_builder.h"
#include "core/layers.h"
#include "enemies/ai_behaviour.h"
#include "enemies/ai_destroyer.h"
#include "enemies/enemy_ai.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/look.h"
#include "platform/render/mesh_renderer.h"

namespace {
GameObject* Part(const char* name, Transform* parent, MeshRenderer::PrimitiveMesh mesh, Vector3 at, Vector3 size,
                 glm::vec4 colour, bool visible = true) {
  GameObject* part = ui::MeshPart(name, parent, mesh, at, size, colour);
  if (!visible) part->SetActive(false);
  return part;
}

// The city's foot soldier.
constexpr EnemyKind kFootSoldier{"Enemy", {0.6f, 0.1f, 0.1f, 1}, 1.0f, 100, 6, 2, 3.2f};

GameObject* BuildEnemyWith(Transform* parent, bool removedOutOfView, const EnemyKind& kind) {
  using Mesh = MeshRenderer::PrimitiveMesh;
  const float s = kind.size;
  GameObject* enemy = GameObject::Create(kind.name, parent);
  enemy->tag = "Enemy";
  enemy->layer = Layers::Enemy;
  auto* capsule = enemy->AddComponent<CapsuleCollider>();
  capsule->radius = 0.4f * s;
  capsule->height = 1.8f * s;
  capsule->center = {0, 0.9f * s, 0};
  auto* body = enemy->AddComponent<Rigidbody>();
  body->mass = 70;
  body->SetKinematic(true);  // the agent moves it until it dies
  body->SetConstraints(RigidbodyConstraints::FreezeRotation);
  auto* agent = enemy->AddComponent<NavMeshAgent>();
  agent->speed = kind.speed;
  agent->radius = 0.5f * s;
  auto* ai = enemy->AddComponent<EnemyAI>();
  ai->maxHealth = kind.health;
  ai->attackDamage = kind.damage;
  ai->attackInterval = kind.attackInterval;
  ai->attackRange = 1.6f + 0.6f * (s - 1);  // a bigger body strikes from farther away
  agent->stoppingDistance = 0.75f * ai->attackRange;  // stops well within its reach
  ai->Rb = body;
  ai->navMeshAgent = agent;
  ai->BurningFire = Part("BurningFire", enemy->transform(), Mesh::Sphere, {0, s, 0}, s * Vector3(1.2f, 1.6f, 1.2f), {1, 0.45f, 0.1f, 1}, false);
  ai->BurningFire->AddComponent<Look>(Look::Kind::Fire);
  ai->Toilet = Part("Toilet", enemy->transform(), Mesh::Cylinder, {0, 0.5f, 0}, {0.8f, 0.5f, 0.8f}, {0.95f, 0.95f, 0.95f, 1}, false);
  // The model sits two levels below the root, where its renderer's clean-up expects it.
  // The blob shadow under its feet: when it leaves every view the body is given its gravity back.
  ai->Toilet->AddComponent<Look>(Look::Kind::OwnMesh);  // the figure sits on it
  GameObject* shadow = Part("BlobShadow", enemy->transform(), Mesh::Plane, {0, 0.02f, 0}, {1.1f * s, 1, 1.1f * s}, {0, 0, 0, 0.5f});
  shadow->AddComponent<Look>(Look::Kind::BlobShadow);
  shadow->AddComponent<AiBehaviour>();
  GameObject* model = GameObject::Create("Model", enemy->transform());
  GameObject* torso = Part("Torso", model->transform(), Mesh::Capsule, {0, 0.9f * s, 0}, s * Vector3(0.8f, 0.9f, 0.8f), kind.colour);
  if (removedOutOfView) torso->AddComponent<AIDestroyer>();
  GameObject* head = Part("Head", model->transform(), Mesh::Sphere, {0, 1.65f * s, 0}, Vector3(0.45f * s), {0.8f, 0.6f, 0.5f, 1});
  ai->_enemyBodyParts = {torso, head};
  enemy->AddComponent<Look>(Look::Kind::Fighter)->part = torso;  // its shirt, and hidden where another model stands in
  return enemy;
}
}  // namespace

GameObject* BuildEnemyOfKind(Transform* parent, const EnemyKind& kind) {
  GameObject* enemy = BuildEnemyWith(parent, false, kind);
  enemy->GetComponent<EnemyAI>()->BindDeathHandler();  // a death counts, pays and frees the slot
  return enemy;
}

GameObject* BuildEnemy(Transform* parent) { return BuildEnemyOfKind(parent, kFootSoldier); }

GameObject* BuildRoamingEnemy(Transform* parent) { return BuildEnemyWith(parent, true, kFootSoldier); }
