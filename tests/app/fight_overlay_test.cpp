// The fight's marks lie on the 3D view, under the screens: an open pop-up, with the dimming behind
// it, covers an enemy's health bar and the damage numbers, as the HUD's buttons do. ImGui runs
// here without a window; the draw lists show what is painted over what.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <imgui.h>

#include "app/fight_overlay.h"
#include "content/content.h"
#include "content/enemy_template.h"
#include "content/scene_paths.h"
#include "core/game_mode.h"
#include "engine_fixture.h"
#include "gameplay/game_manager.h"
#include "look/ui_painter.h"
#include "modes/target_manager.h"
#include "platform/kit/control_ai_melee.h"
#include "platform/prefs/player_prefs.h"
#include "platform/screen/screen_elements.h"
#include "platform/ui/button.h"
#include "player/player_controller.h"
#include "platform/engine/scene.h"

namespace {
constexpr ImU32 kEnemyBar = IM_COL32(220, 50, 40, 255);
constexpr ImU32 kBarTrack = IM_COL32(20, 20, 20, 200);  // behind every health bar, the hero's and the enemies'
constexpr ImU32 kDimming = IM_COL32(0, 0, 0, 110);
constexpr ImU32 kNumberInk = IM_COL32(255, 230, 90, 0);  // a damage number's colour, its alpha fading
constexpr ImU32 kWarning = IM_COL32(255, 190, 40, 255);  // a raised arm's bar, and the arrow toward one off the screen
constexpr ImU32 kTarget = IM_COL32(80, 220, 255, 255);   // the target hunt's marks and arrow

class FightOverlayTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1280, 720);
    font_ = io.Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  }
  void TearDown() override {
    ImGui::DestroyContext();
    GameMode::ModeIndex = GameMode::Mode::OpenWorld;
    EngineTest::TearDown();
  }

  // One window frame's screen, painted as the front end paints it.
  void PaintFrame() {
    ImGui::NewFrame();
    screen_.Collect(Vector2(1280, 720), Time::unscaledTime);
    const UiPainter painter(font_);
    painter.Paint(screen_, [this] { overlay_.Draw(viewProjection_, Vector2(1280, 720), Time::unscaledTime); });
    ImGui::Render();
  }

  // The first vertex of the background list in that colour (alpha ignored when it is 0), or -1.
  static int FirstOf(ImU32 colour) { return Find(colour, true); }
  static int CountOf(ImU32 colour) {
    const ImDrawList& list = *ImGui::GetBackgroundDrawList();
    int count = 0;
    for (int i = 0; i < list.VtxBuffer.Size; ++i) count += list.VtxBuffer[i].col == colour ? 1 : 0;
    return count;
  }
  static int LastOf(ImU32 colour) { return Find(colour, false); }

  static int Find(ImU32 colour, bool first) {
    const ImDrawList& list = *ImGui::GetBackgroundDrawList();
    const ImU32 mask = (colour & IM_COL32_A_MASK) != 0 ? 0xffffffffu : ~IM_COL32_A_MASK;
    int found = -1;
    for (int i = 0; i < list.VtxBuffer.Size; ++i) {
      if ((list.VtxBuffer[i].col & mask) != (colour & mask)) continue;
      found = i;
      if (first) break;
    }
    return found;
  }

  ImFont* font_ = nullptr;
  ScreenElements screen_;
  FightOverlay overlay_;
  glm::mat4 viewProjection_{1};
};

TEST_F(FightOverlayTest, AnOpenPopUpCoversTheEnemysHealthBarAndTheDamageNumbers) {
  PlayerPrefs::SetInt("GameLaunch", 1);
  RegisterContent();
  SceneManager::LoadScene(paths::kBrakvold);
  Step(3);
  SceneManager::ActiveService<GameManager>()->NotDamagePlayer = true;
  PlayerController* hero = SceneManager::ActiveService<PlayerController>();
  ASSERT_NE(hero, nullptr);
  ASSERT_TRUE(hero->gameObject()->activeInHierarchy()) << "the returning player starts on foot";
  const Vector3 feet = hero->transform()->position();
  GameObject* enemy = Instantiate(BuildEnemy, feet + Vector3(0, 0, 4), IdentityRotation());
  Step(1);
  const Vector3 eye = feet + Vector3(0, 2.5f, -5);
  viewProjection_ = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 500.0f) * glm::lookAt(eye, feet + Vector3(0, 1, 0), Vector3(0, 1, 0));

  PaintFrame();
  ASSERT_GE(FirstOf(kEnemyBar), 0) << "the enemy in view shows its bar";

  // A blow lands, and the player pauses: the pause panel is modal.
  enemy->GetComponent<vControlAIMelee>()->currentHealth -= 20;
  Button* pause = Button::PressableAt(paths::kPauseButton);
  ASSERT_NE(pause, nullptr);
  pause->Press();
  Step(1);
  PaintFrame();
  ASSERT_GE(screen_.modalIndex(), 0) << "the pause panel is up";
  const int dimming = FirstOf(kDimming);
  ASSERT_GE(dimming, 0);
  ASSERT_GE(LastOf(kNumberInk), 0) << "the blow's number shows";
  ASSERT_GE(LastOf(kBarTrack), 0) << "the bars show";
  EXPECT_LT(LastOf(kBarTrack), dimming) << "a health bar is painted over the pop-up";
  EXPECT_LT(LastOf(kNumberInk), dimming) << "a damage number is painted over the pop-up";
  EXPECT_EQ(ImGui::GetForegroundDrawList()->VtxBuffer.Size, 0) << "nothing of the fight lies over every screen";
}

// A blow wound up behind the camera shows as an arrow at the screen's edge; in the target hunt
// every target carries a mark, and the nearest one off the screen an arrow of the mark's colour.
TEST_F(FightOverlayTest, AnAttackerOffTheScreenAndTheHuntsTargetsArePointedAt) {
  PlayerPrefs::SetInt("GameLaunch", 1);
  RegisterContent();
  SceneManager::LoadScene(paths::kBrakvold);
  Step(3);
  SceneManager::ActiveService<GameManager>()->NotDamagePlayer = true;
  PlayerController* hero = SceneManager::ActiveService<PlayerController>();
  ASSERT_NE(hero, nullptr);
  const Vector3 feet = hero->transform()->position();
  GameObject* striker = Instantiate(BuildEnemy, feet + Vector3(0, 0, -1), IdentityRotation());
  const auto* ai = striker->GetComponent<vControlAIMelee>();
  for (int i = 0; i < 30 && !ai->isWindingUp(); ++i) Step(1);
  ASSERT_TRUE(ai->isWindingUp());
  // The camera stands in front of the hero looking away: the blow comes from behind it.
  const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 500.0f);
  viewProjection_ = projection * glm::lookAt(feet + Vector3(0, 2, 4), feet + Vector3(0, 1, 12), Vector3(0, 1, 0));
  PaintFrame();
  EXPECT_GE(FirstOf(kWarning), 0) << "the arrow toward the blow";
  EXPECT_LT(FirstOf(kTarget), 0) << "no hunt, no marks";

  GameMode::ModeIndex = GameMode::Mode::Target;  // the hunt, in a city of its own
  SceneManager::LoadScene(paths::kBrakvold);
  Step(3);
  auto* hunt = SceneManager::ActiveService<ManageTargets::Tavio::TargetManager>();
  ASSERT_NE(hunt, nullptr);
  hunt->timer = true;  // the briefing closed, the countdown runs
  const Vector3 at = SceneManager::ActiveService<PlayerController>()->transform()->position();
  viewProjection_ = projection * glm::lookAt(at + Vector3(0, 2, 4), at + Vector3(0, 1, 12), Vector3(0, 1, 0));
  Instantiate(BuildEnemy, at + Vector3(0, 0, -3), IdentityRotation());  // behind the camera
  GameObject* ahead = Instantiate(BuildEnemy, at + Vector3(0, 0, 20), IdentityRotation());
  Step(1);
  PaintFrame();
  const int withMark = CountOf(kTarget);
  Destroy(ahead);
  Step(1);
  PaintFrame();
  const int arrowOnly = CountOf(kTarget);
  EXPECT_GT(arrowOnly, 0) << "the nearest target off the screen gets the arrow";
  EXPECT_GT(withMark, arrowOnly) << "the target in view carries its mark";
}
}  // namespace
