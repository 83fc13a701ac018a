// The engine keeps its state in objects that an owner builds and destroys (the world, a scene, a
// component), not in statics: the few process-wide facilities left are listed here with their
// reason. The checker itself is tried on small files that hold what it must and must not find.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "mutable_statics.h"
#include "platform/engine/assets.h"

namespace {

using structure::MutableStatic;

// The form is `platform/a.h:3 static member count`. The last check of this file compares it
// literally, so a change of format must be made there too.
std::string Described(const MutableStatic& s) { return s.file + ":" + std::to_string(s.line) + " " + s.kind + " " + s.name; }

// The engine files that may hold process-wide state, each by design, and why: everything else is
// a part of the world. A new entry needs a reason of the same kind.
const std::map<std::string, const char*> kAllowed = {
    {"platform/engine/time.h", "the clock, one per process"},
    {"platform/log/debug.h", "the logger's switch, one per process"},
    {"platform/log/event_trace.h", "the trace, the tester's one record of the run"},
    {"platform/engine/world.h", "the current world, which the engine's static calls reach"},
    {"platform/engine/frame_loop.h", "the frame systems: wiring installed once, run on whichever world ticks"},
    {"platform/engine/operations.h", "the operations scripts may call: the program's bindings, registered once"},
    {"platform/engine/operations.cpp", "the operations scripts may call: the program's bindings, registered once"},
    {"platform/engine/object_store.cpp", "the allocator's pool of freed blocks, shared by every world"},
    {"platform/engine/scratch.h", "the pool of scratch lists, shared by every world"},
    {"platform/engine/scene.h", "the objects' version counter: unique across worlds, so no cache confuses two"},
    {"platform/engine/transform.h", "the transforms' version counter: unique across worlds, so no cache confuses two"},
    {"platform/engine/assets.h", "where the installed assets lie: a fact of the installation"},
    {"platform/engine/application.h", "whether this is a development build: a fact of the program"},
    {"platform/navigation/nav_mesh_cache.h", "where built meshes are cached: a folder of the data directory"},
};

// The list is held to the tree in both directions: state in an unlisted engine file fails, and so
// does a listed file in which the checker finds none.
TEST(MutableStaticsTest, TheEngineKeepsNoStateOutsideItsObjectsButWhatIsListed) {
  const structure::SourceFiles all = structure::ReadSourceTree(std::string(Assets::SourceTreeRoot()) + "/../src");
  // An assertion that stops the test, because an empty tree would yield no faults and then report
  // every listed file as out of date.
  ASSERT_TRUE(all.count("platform/engine/engine.h")) << "the source tree was not found beside the assets";
  std::set<std::string> allowedSeen;
  std::string faults;
  for (const MutableStatic& s : structure::MutableStatics(all)) {
    // The whole tree is scanned, but only paths that begin with this folder are judged; rfind from
    // position 0 can match nowhere else, so `app/platform/x.h` would be passed over.
    if (s.file.rfind("platform/", 0) != 0) continue;
    // The allowance goes by file, not by variable: a listed file may hold several statics, and the
    // set notes it once. Faults are gathered in one string, so a single failure shows them all.
    if (kAllowed.count(s.file) != 0) allowedSeen.insert(s.file);
    else faults += "\n  " + Described(s) + ": make it a member of the world or of the object that owns it";
  }
  EXPECT_TRUE(faults.empty()) << faults;
  // The reverse direction relies on the loop above having noted each listed file that still holds
  // state. The expectation does not stop the test, so one run names all the outdated entries.
  for (const auto& [file, reason] : kAllowed) {
    EXPECT_TRUE(allowedSeen.count(file)) << file << " holds no state any more: take it off the list (" << reason << ")";
  }
}

// Each snippet is scanned as a tree of one file, and the result must equal the expected list
// exactly, so a false find fails just as a missed one does.
TEST(MutableStaticsTest, TheCheckerFindsMutableStateAndLeavesConstantsFunctionsAndTypes) {
  struct Case {
    const char* text;
    // The order counts: a variable is recorded when the semicolon ending its statement is reached.
    // In the lambda case `inLambda` therefore comes before `f`, whose own statement ends only
    // after the closing brace.
    std::vector<std::string> found;  // "kind name"
  };
  // Some snippets differ by little on purpose. In `static void (*reset_[3])()` a star follows the
  // first parenthesis, so it reads as a variable, and its name is what remains once the array size
  // is dropped. In `static void Add(int slot, void (*run)())` the first parenthesis is followed by
  // `int`, so it reads as a function and is left out.
  const Case cases[] = {
      {"class A {\n static inline int count = 0;\n static std::vector<int> items_;\n};", {"static member count", "static member items_"}},
      {"class A {\n COMPONENT(A)\n public:\n  static inline Ref<A> instance;\n};", {"static member instance"}},
      {"struct A { static inline std::function<void()> hook; static void (*reset_[3])() = {}; };",
       {"static member hook", "static member reset_"}},
      {"namespace {\nint calls = 0;\nstd::vector<float> buffer{1, 2};\nvoid (*hook)() = nullptr;\n}",
       {"file scope calls", "file scope buffer", "file scope hook"}},
      {"static bool ready;\nstd::mutex lock_;", {"file scope ready", "file scope lock_"}},
      {"Table& Get() {\n  static Table table{};\n  for (int i = 0; i < 3; ++i) { static int seen; }\n  return table;\n}",
       {"function static table", "function static seen"}},
      {"auto f = [] { static int inLambda = 0; return inLambda; };", {"function static inLambda", "file scope f"}},
      // Constants, functions, types, declarations and out-of-class definitions are not state.
      {"class A {\n static constexpr int kMax = 3;\n static const std::string kName;\n static void Reset();\n"
       " static inline const char* const kText = \"x\";\n int member = 0;\n static A* Make(int a, int b);\n"
       " static bool operator==(const A&, const A&);\n static void Add(int slot, void (*run)());\n};",
       {}},
      {"namespace {\nconstexpr int kLimit = 4;\nconst std::vector<int> kRows = {1, 2};\nint Twice(int x) { return 2 * x; }\n"
       "struct Row { int a; };\nenum class Kind { A, B };\nusing Rows = std::vector<Row>;\nextern int elsewhere;\n}\n"
       "std::vector<int> A::items_;\nint A::count = 0;\ntemplate <class T> inline constexpr char kKey = 0;",
       {}},
      {"void F() {\n  int local = 0;\n  static_assert(sizeof(int) == 4);\n  static constexpr int kSteps = 2;\n"
       "  x = 3;\n  Call(a, b);\n  if (a) { b = 1; } else { c = 2; }\n}",
       {}},
      // Comments, strings and preprocessor lines are not read.
      {"// static int commented;\n/* int blocked = 0; */\nconst char* kDoc = \"static int quoted;\";\n#define X static int y;\n", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> found;
    // The map passed in is gone before the loop body runs; this works because each result owns its
    // strings instead of pointing into the map.
    for (const MutableStatic& s : structure::MutableStatics({{"platform/a.cpp", c.text}})) found.push_back(s.kind + " " + s.name);
    EXPECT_EQ(found, c.found) << c.text;
  }
  const auto lines = structure::MutableStatics({{"platform/a.h", "// one\nclass A {\n  static inline int count = 0;\n};\n"}});
  // Must stop the test on a mismatch, since the next line reads the first element, which an empty
  // result does not have.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(Described(lines[0]), "platform/a.h:3 static member count");
}

}  // namespace
