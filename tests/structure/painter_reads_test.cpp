// The painters read the looks content attaches: no game folder's header, no object's name or
// tag compared with a text. The checker is tried on small trees too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "include_layers.h"
#include "painter_reads.h"
#include "platform/engine/assets.h"

namespace {

// Derives the folders from kLayers, so a layer added there is forbidden to the painters without a
// change here.
std::vector<std::string> GameFolders() {
  std::vector<std::string> folders;
  for (const std::string& layer : structure::kLayers) {
    if (layer != "platform" && layer != "look") folders.push_back(layer);
  }
  return folders;
}

TEST(PainterReadsTest, ThePaintersReadLooksNotTheGame) {
  const structure::SourceFiles files = structure::ReadSourceTree(std::string(Assets::SourceTreeRoot()) + "/../src");
  // A tree that was not found would yield no faults and pass, so a file known to be in it is
  // required first.
  ASSERT_TRUE(files.count("look/effects_painter.cpp")) << "the source tree was not found beside the assets";
  const std::vector<std::string> faults = structure::PainterReadsBesidesLooks(files, GameFolders());
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

TEST(PainterReadsTest, TheCheckerFindsGameHeadersAndNamesOrTagsComparedWithTexts) {
  // The count is exact. Two comparisons on one line make one fault, as ComparedName returns the
  // first it finds, so the case with "A" and "B" owes its 2 to the include on its second line. The
  // include cases also need enemies, gameplay and core to be in kLayers.
  struct Case {
    const char* file;
    const char* text;
    int faults;
  };
  const Case cases[] = {
      {"look/a.cpp", "#include \"enemies/enemy_ai.h\"\n", 1},
      {"look/a.cpp", "  #  include \"gameplay/game_manager.h\"\n", 1},
      {"look/a.cpp", "if (object.name() == \"Rocket\") Fly();\n", 1},
      {"look/a.cpp", "return object.name()!=\"Toilet\";\n", 1},  // no blanks
      {"look/a.cpp", "if (a.name() == \"A\" || b.name() == \"B\") {}\n#include \"core/layers.h\"\n", 2},
      {"look/a.cpp", "#include \"platform/render/look.h\"\n#include \"look/b.h\"\n", 0},  // the engine and its own
      {"look/a.cpp", "// once: if (object.name() == \"Rocket\")\nconst auto n = object.name();\n", 0},
      {"look/a.cpp", "if (object.tag == \"Player\") Hero();\n", 1},
      {"look/a.cpp", "const Surface s = b.name == \"Ground\" ? Grass : Paving;\n", 1},  // a field
      {"look/a.cpp", "if (look.name() == other.name()) {}\n", 0},  // no text
      {"look/a.cpp", "if (surname == \"Ground\" || vintage == \"x\") {}\n", 0},  // other words
      {"content/a.cpp", "#include \"enemies/enemy_ai.h\"\nif (o.name() == \"Rocket\") {}\n", 0},  // not a painter
  };
  for (const Case& c : cases) {
    // The tree holds a single file, so the faults counted come from this case alone.
    const std::vector<std::string> faults = structure::PainterReadsBesidesLooks({{c.file, c.text}}, GameFolders());
    EXPECT_EQ(static_cast<int>(faults.size()), c.faults) << c.file << ": " << c.text << ::testing::PrintToString(faults);
  }
  const std::vector<std::string> faults =
      structure::PainterReadsBesidesLooks({{"look/a.cpp", "\n  if (o.name() == \"Toilet\") {}\n"}}, GameFolders());
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0], "look/a.cpp:2 compares a name or a tag with \"Toilet\": give the object a look instead");
}

}  // namespace
