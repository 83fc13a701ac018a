// A component does not publish itself in a static for others to find, nor hand itself out through
// a static accessor, nor reach the level through one: a scene offers its services and its
// components ask it. The few statics that remain are listed with the reason they remain. The
// checker is tried on small trees holding the fault.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/assets.h"
#include "scene_statics.h"

namespace {

// What still publishes itself, and why (nothing, today).
const std::map<std::string, std::string> kAllowed = {};

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

TEST(SceneStaticsTest, NoComponentPublishesItselfOrReachesTheLevelThroughAStatic) {
  const structure::SourceFiles files = structure::ReadSourceTree(std::string(Assets::SourceTreeRoot()) + "/../src");
  ASSERT_TRUE(files.count("core/level.h")) << "the source tree was not found beside the assets";
  const std::vector<std::string> faults = structure::SceneStatics(files, kAllowed);
  EXPECT_TRUE(faults.empty()) << Joined(faults);
  for (const auto& [file, why] : kAllowed) {
    EXPECT_FALSE(structure::SceneStatics({{file, files.count(file) ? files.at(file) : ""}}, {}).empty())
        << file << " no longer publishes an instance: take it off the allowed list";
  }
}

TEST(SceneStaticsTest, TheCheckerFindsAPublishedInstanceAStaticAccessorAndAStaticLevel) {
  struct Case {
    const char* text;
    bool fault;
  };
  const Case cases[] = {
      {"  static inline Ref<GameManager> instance;", true},
      {"  static inline Ref<TargetManager> Instance;  // the hunt", true},
      {"  static inline Ref<VehicleSpawner> _Instance = nullptr;", true},
      {"  static inline Ref<T> m_Instance;", true},
      {"static Ref<Grapple> instance{};", true},
      {"  if (Level* level = Level::Current()) level->PlayerFailed();", true},
      {"  Level::SetCurrent(this);", true},
      {"std::unique_ptr<AdsRemoteSettings> m_Instance;", true},                  // a file's own holder
      {"static std::shared_ptr<Pool> instance = nullptr;", true},
      {"  static AdsRemoteSettings& Instance();  // loads on first use", true},  // static accessors
      {"  static T* Instance() {", true},
      {"  static AdsManager* Ads();", true},
      {"  static AdsManager* InstanceFor(std::string_view caller);", true},
      {"class AdsManager final : public Orvane::Utils::SingletonX<AdsManager> {", true},
      {"  std::unique_ptr<Pool> instance;", false},                          // a member
      {"  AdsManager* Ads() const;  // the owner", false},                    // a member function
      {"AdsManager* AdsOrWarn(const Component& asker, std::string_view caller);", false},
      {"  static AdsRemoteSettings Loaded();", false},                        // another name
      {"  return static_cast<AdsManager*>(Instance());", false},
      {"  Ref<GameManager> instance;", false},                         // a member, not a static
      {"  static inline Ref<GameObject> instanceRoot;", false},         // another name
      {"  static Ref<Text> MakeInstance(Transform* parent);", false},   // a function
      {"  if (Level* level = Service<Level>()) level->PlayerFailed();", false},
      {"  // static inline Ref<GameManager> instance;", false},         // a comment
      {"  Debug::Log(\"Level::Current() is gone\");", false},           // a string
  };
  for (const Case& c : cases) {
    const std::vector<std::string> faults = structure::SceneStatics({{"modes/a.h", c.text}}, {});
    EXPECT_EQ(faults.size(), c.fault ? 1u : 0u) << c.text << Joined(faults);
  }
  const std::string text = "class A {\n  static inline Ref<A> instance;\n};\n";
  EXPECT_TRUE(structure::SceneStatics({{"traffic/a.h", text}}, {{"traffic/a.h", "kept"}}).empty()) << "an allowed file";
  const std::vector<std::string> faults = structure::SceneStatics({{"traffic/a.h", text}}, {});
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].substr(0, 14), "traffic/a.h:2 ");
}

}  // namespace
