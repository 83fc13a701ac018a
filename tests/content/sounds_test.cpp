// Every sound a scene of the build can play ships under assets/sounds: a missing file is silence
// in the window and a warning that names it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "content/content.h"
#include "engine_fixture.h"
#include "frontend/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/assets.h"
#include "platform/engine/scene.h"

namespace {

class SoundsTest : public EngineTest {};

// Walks the scenes of the build, gathers clip names from audio sources and sound managers, then
// looks for a .wav file of each name. The set keeps a clip shared by several scenes from being
// checked twice.
TEST_F(SoundsTest, EveryClipTheScenesNameHasItsFile) {
  RegisterContent();
  std::set<std::string> names;
  for (int index = 0; index < SceneManager::sceneCountInBuildSettings(); ++index) {
    ASSERT_TRUE(SceneManager::LoadScene(index)) << "scene " << index;
    // Lets two frames run, so that clips assigned during them are gathered too.
    Step(2);
    // Goes over whatever is loaded, not just the scene asked for by index.
    for (Scene* scene : SceneManager::LoadedScenes()) {
      for (const auto& object : scene->objects()) {
        if (auto* source = object->GetComponent<AudioSource>(); source != nullptr && source->clip) names.insert(source->clip->name);
        if (auto* manager = object->GetComponent<SoundManager>()) {
          for (const auto* list : {&manager->Sfx, &manager->Musics}) {
            for (const auto& clip : *list) {
              if (clip) names.insert(clip->name);
            }
          }
        }
      }
    }
  }
  // Guards against an empty walk: with no names gathered, the loop below would check nothing and
  // pass.
  ASSERT_TRUE(names.count("horn")) << "the vehicle screen's horn is among them";
  for (const std::string& name : names) {
    EXPECT_TRUE(std::filesystem::exists(std::string(Assets::SourceTreeRoot()) + "/sounds/" + name + ".wav")) << name;
  }
}

}  // namespace
