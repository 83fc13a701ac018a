// The same play is drawn the same: the fighters' clothes and the flicker of their flames come from
// each object's place in its scene's making, not from where it happens to lie in memory, so a
// screenshot can be made again.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "content/enemy_template.h"
#include "engine_fixture.h"
#include "look/effects_painter.h"
#include "look/figure_painter.h"
#include "enemies/enemy_ai.h"

namespace {
class RepeatableLookTest : public EngineTest {
 protected:
  struct Picture {
    std::vector<std::uint32_t> figureColours;  // in the order drawn
    std::vector<Vector3> flames;
  };

  static constexpr int kCrowd = 6;

  static std::vector<GameObject*> MakeCrowd() {
    std::vector<GameObject*> crowd;
    for (int i = 0; i < kCrowd; ++i) crowd.push_back(Instantiate(BuildEnemy, Vector3(2.0f * static_cast<float>(i), 0, 6), IdentityRotation()));
    return crowd;
  }

  // A street crowd of the city's template, two of them burning, drawn by fresh painters.
  static Picture DrawCrowd() {
    const std::vector<GameObject*> crowd = MakeCrowd();
    for (int i = 0; i < kCrowd; i += 3) crowd[i]->GetComponent<EnemyAI>()->BurningFire->SetActive(true);
    Picture picture;
    LitBatch batch;
    FigurePainter figures;
    figures.Paint(batch, kFrame, 0);
    for (const LitVertex& v : batch.vertices()) picture.figureColours.push_back(v.colour);
    EffectsPainter effects;
    effects.Paint(batch, Vector3(0, 3, -4), 0.5f);
    for (const GlowVertex& v : effects.glow()) picture.flames.push_back(v.position);
    return picture;
  }
};

TEST_F(RepeatableLookTest, ACrowdMadeAgainInAnotherWorldIsDrawnTheSame) {
  const Picture first = DrawCrowd();
  // A second world beside the first, whose objects stay: the new crowd lies elsewhere in memory.
  World other;
  const World::Use inOther(other);
  const Picture again = DrawCrowd();
  ASSERT_FALSE(first.figureColours.empty());
  ASSERT_FALSE(first.flames.empty()) << "the burning fighters' flames are drawn";
  EXPECT_EQ(first.figureColours, again.figureColours) << "the fighters' clothes follow their addresses";
  EXPECT_EQ(first.flames, again.flames) << "the flames flicker by their addresses";
}

// Repeatable is not uniform: each copy of a template takes its own seed, not the template's.
TEST_F(RepeatableLookTest, ACrowdOfOneTemplateWearsDifferentClothes) {
  const std::vector<GameObject*> crowd = MakeCrowd();
  std::set<std::set<std::uint32_t>> outfits;
  for (GameObject* shown : crowd) {
    for (GameObject* enemy : crowd) enemy->SetActive(enemy == shown);
    LitBatch batch;
    FigurePainter figures;
    figures.Paint(batch, kFrame, 0);
    std::set<std::uint32_t> colours;
    for (const LitVertex& v : batch.vertices()) colours.insert(v.colour);
    outfits.insert(colours);
  }
  EXPECT_GE(outfits.size(), 3u) << "of " << kCrowd << " fighters";
}
}  // namespace
