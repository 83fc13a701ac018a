#pragma once
// A gameplay level built by the shipped level builder (content's BuildLevel) around its
// GameManager, on a ground of its own, with the test's progression rows and, when asked, without
// the ads manager or the target mode. The level starts at the first Step().
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "gameplay/game_manager.h"
#include "platform/ui/text.h"

class AdsRemoteSettings;

class GameManagerTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Stores what earlier runs left behind, then builds the level for `mode`.
  GameManager* BuildLevel(int mode, int launches = 0, int rank = 0);
  // Builds the level and runs its start.
  GameManager* StartLevel(int mode, int launches = 0, int rank = 0);

  // The objects whose `active` events the level start and the pop-ups write.
  std::vector<Ref<GameObject>> PowerButtons() const;
  bool Shown(const Ref<GameObject>& object) const { return object && object->activeSelf(); }
  std::string TextOf(const Ref<Text>& label) const { return label ? label->text() : "<no label>"; }
  // How many times the object was asked to show (its `active` events with value true).
  int TimesShown(const Ref<GameObject>& object) const;
  bool Logged(const std::string& text) const;
  AdsRemoteSettings& AdsSettings() const;  // the level's ads manager's
  bool LogMentions(const std::string& part) const;
  // The game's calls into the ads manager, as "op format [placement]" ("request MREC", "hide MREC").
  std::vector<std::string> AdCalls() const;

  GameManager* gm = nullptr;
  GameObject* targetsObject = nullptr;  // the target mode's object, when AddTargetManager was asked
  bool addTargetManager = true;
  bool addAdsManager = true;
};
