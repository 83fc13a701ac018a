// The garage's goods as the window draws them: each character, head and pet from the parts the
// content gave its model, told apart at a glance, worn by the hero who plays, and none of them also
// drawn as its plain stand-in meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/character_looks.h"
#include "engine_fixture.h"
#include "look/figure_painter.h"

namespace {
struct Painted {
  std::set<std::uint32_t> colours;
  float lowest = 1e9f, highest = -1e9f, widest = 0;
};

class FigurePainterTest : public EngineTest {
 protected:
  Painted Paint() {
    LitBatch batch;
    painter.Paint(batch, kFrame, 0);
    Painted p;
    for (const LitVertex& v : batch.vertices()) {
      p.colours.insert(v.colour);
      p.lowest = std::min(p.lowest, v.position.y);
      p.highest = std::max(p.highest, v.position.y);
      p.widest = std::max(p.widest, std::abs(v.position.x));
    }
    return p;
  }
  // A garage stand with only this model shown.
  GameObject* Stand(const CharacterLook& look) {
    GameObject* stage = Make("GarageStage");
    GameObject* model = BuildCharacterModel("Character", stage->transform(), look);
    model->SetActive(true);
    return model;
  }

  FigurePainter painter;
};

TEST_F(FigurePainterTest, EveryCharacterIsDrawnInItsOwnColoursAndBuildInsteadOfItsStandIn) {
  std::vector<Painted> drawn;
  for (const CharacterLook& look : kCharacterLooks) {
    GameObject* model = Stand(look);
    drawn.push_back(Paint());
    EXPECT_TRUE(painter.IsFigure(model)) << look.name << ": its capsule would be drawn over the figure";
    model->transform()->parent()->gameObject()->SetActive(false);
  }
  for (std::size_t a = 0; a < drawn.size(); ++a) {
    for (std::size_t b = a + 1; b < drawn.size(); ++b) {
      EXPECT_NE(drawn[a].colours, drawn[b].colours) << kCharacterLooks[a].name << " and " << kCharacterLooks[b].name << " look alike";
    }
  }
  EXPECT_GT(drawn[3].widest, drawn[2].widest + 0.05f) << "Ironclad is broader than Frost";
  EXPECT_GT(drawn[1].highest, drawn[0].highest + 0.05f) << "Ember's horns rise over Volt's hair";
}

TEST_F(FigurePainterTest, TheShownHeadIsWornOnTheFigureNotDrawnBesideIt) {
  GameObject* model = Stand(kCharacterLooks[0]);
  const float bare = Paint().highest;
  GameObject* crown = BuildAccessory("Head2", model->transform()->parent(), kHeads[2], Look::Kind::HeadWear);
  crown->SetActive(true);
  const Painted worn = Paint();
  EXPECT_TRUE(painter.IsFigure(crown));
  EXPECT_GT(worn.highest, bare + 0.02f) << "the crown sits on top of the head";
  EXPECT_LT(worn.highest, bare + 0.2f) << "and does not float above it";
}

TEST_F(FigurePainterTest, EachPetIsAnAnimalOfItsOwnShapeAndTheDroneHovers) {
  std::vector<std::size_t> shapes;
  for (std::size_t i = 0; i < kPets.size(); ++i) {
    GameObject* pet = BuildAccessory("Pet", nullptr, kPets[i], Look::Kind::Pet);
    pet->SetActive(true);
    LitBatch batch;
    painter.Paint(batch, kFrame, 0);
    EXPECT_TRUE(painter.IsFigure(pet)) << kPets[i].name;
    shapes.push_back(batch.vertices().size());
    const float lowest = std::ranges::min(batch.vertices(), {}, [](const LitVertex& v) { return v.position.y; }).position.y;
    if (kPets[i].mesh == MeshRenderer::PrimitiveMesh::Cylinder) EXPECT_GT(lowest, 1) << "the drone flies";
    else EXPECT_LT(lowest, 0.05f) << kPets[i].name << " stands on the ground";
    pet->SetActive(false);
  }
  EXPECT_EQ(std::set<std::size_t>(shapes.begin(), shapes.end()).size(), shapes.size()) << "two pets share a shape";
}

// The hero who plays wears the chosen character's look and head; without a model, the plain hero.
TEST_F(FigurePainterTest, TheHeroWearsTheChosenCharacterAndHead) {
  GameObject* player = Make("Player");
  player->AddComponent<Look>(Look::Kind::Hero);
  const Painted plain = Paint();
  GameObject* ironclad = BuildCharacterModel("Cat3", player->transform(), kCharacterLooks[3]);
  ironclad->SetActive(true);
  const Painted chosen = Paint();
  EXPECT_NE(chosen.colours, plain.colours);
  EXPECT_GT(chosen.widest, plain.widest);
  GameObject* visor = BuildAccessory("Head3", player->transform(), kHeads[3], Look::Kind::HeadWear);
  visor->SetActive(true);
  EXPECT_GT(Paint().colours.size(), chosen.colours.size()) << "the visor's colour is drawn";
}
// A figure is drawn for its look, whatever the object is called: a boss is bigger than a fighter
// of the same size, and a fighter whose body is hidden (another model stands in) is not drawn.
TEST_F(FigurePainterTest, AFighterIsDrawnByItsLookNotItsName) {
  GameObject* fighter = Make("Toilet");
  GameObject* body = Make("Rocket", fighter->transform());
  fighter->AddComponent<Look>(Look::Kind::Fighter)->part = body;
  const Painted drawn = Paint();
  EXPECT_TRUE(painter.IsFigure(fighter));
  fighter->GetComponent<Look>()->kind = Look::Kind::Boss;
  EXPECT_GT(Paint().widest, drawn.widest) << "a boss's shoulders and armour";
  body->SetActive(false);
  EXPECT_TRUE(Paint().colours.empty());
  EXPECT_FALSE(painter.IsFigure(fighter));
}
}  // namespace
