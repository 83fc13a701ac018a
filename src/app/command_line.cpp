/*
 * Turns the program's arguments into an Options value, or into the exit status with which the run
 * should end. CLI11 fills the fields and applies the per-option checks while it parses; what needs
 * the whole command line, or a format of its own, is settled afterwards: whether a window is
 * wanted, the window's size and the preference settings. Errors found in that second step print
 * their own message and return 2, the same status as a parse error.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdlib>

namespace {
// Splits at the first '=', so "a=b=c" gives key "a" and value "b=c". An empty value is accepted,
// an empty key is not, and out is left untouched on failure.
bool ParseSetting(const std::string& text, bool forceString, std::vector<PrefSetting>& out) {
  const std::size_t eq = text.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  out.push_back({text.substr(0, eq), text.substr(eq + 1), forceString});
  return true;
}

// nan passes CLI11's range checks (every comparison with it is false) and would run forever.
const CLI::Validator kFinite(
    [](std::string& text) {
      // Text that is no number gives 0 here and passes; the option's own conversion has to refuse
      // it. An overflow such as 1e999 becomes infinity and is refused.
      const double value = std::strtod(text.c_str(), nullptr);
      return std::isfinite(value) ? std::string() : "must be a finite number, got " + text;
    },
    "FINITE");

constexpr int kSmallestWindow = 320, kLargestWindow = 16384;

// "1600x900": two whole numbers of pixels, each within what a window can be.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos || x == 0 || x + 1 == text.size()) return false;
  const std::string w = text.substr(0, x), h = text.substr(x + 1);
  // Digits only, which rules out signs, spaces and a second 'x': "1600x900x2" leaves "900x2" as
  // the height.
  if (w.find_first_not_of("0123456789") != std::string::npos || h.find_first_not_of("0123456789") != std::string::npos) return false;
  // Five digits are enough for 16384 and keep std::stoi from throwing on a huge number, so this
  // test must come before the conversion.
  if (w.size() > 5 || h.size() > 5) return false;
  width = std::stoi(w);
  height = std::stoi(h);
  return width >= kSmallestWindow && width <= kLargestWindow && height >= kSmallestWindow && height <= kLargestWindow;
}

// An empty Options string means the option was not given, so an explicit "" would quietly pass for
// the default.
const CLI::Validator kNotEmpty([](std::string& text) { return text.empty() ? std::string("must not be empty") : std::string(); },
                               "NONEMPTY");
}  // namespace

bool DisplayAvailable() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as no display.
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

std::variant<Options, int> ParseCommandLine(int argc, char** argv) {
  Options o;
  CLI::App app{"Brakvold: a super-powered fight through an open-world city.", "brakvold"};
  std::vector<std::string> prefs, prefStrings;
  app.set_version_flag("--version", "Brakvold " BRAKVOLD_VERSION, "print the game's name and version, then exit");
  app.add_flag("--headless", o.headless, "no window, even with a display; the built-in bot plays unless a script is given");
  app.add_flag("--window", o.window, "open a window (default when a display is available)");
  app.add_option("--data-dir", o.dataDir, "where the preference store, analytics logs and advertising id live")->check(kNotEmpty);
  app.add_flag("--fresh", o.fresh, "start as a new install: empty the data directory first");
  app.add_option("--seconds", o.seconds, "stop after this many seconds of unscaled game time (0, the default: when the game quits)")->check(kFinite & CLI::NonNegativeNumber);
  app.add_option("--scene", o.scene, "start in this scene instead of the first scene of the build");
  app.add_option("--pref", prefs, "KEY=VALUE written to the preference store before the first scene (repeatable)");
  app.add_option("--pref-string", prefStrings, "KEY=VALUE always stored as a string (repeatable)");
  app.add_option("--script", o.script, "drive the game with an input script (JSON lines)")->check(kNotEmpty);
  app.add_flag("--bot", o.bot, "the built-in bot plays (default headless without a script)");
  app.add_option("--bot-skill", o.botSkill, "how the built-in bot plays: expert (default) or novice, a new person's pace and sight")
      ->check(CLI::IsMember({"expert", "novice"}));
  app.add_option("--trace", o.trace, "write the event trace as JSON lines to FILE (- for standard output)");
  app.add_option("--seed", o.seed, "random seed");
  app.add_option("--frame-step", o.frameStep, "headless frame step in seconds")->check(kFinite & CLI::Range(0.001, 1.0));
  app.add_flag("--fixed-clock", o.fixedClock,
               "window: game time steps by --frame-step each frame, as headless, so a run's pictures repeat (a comparison's)");
  app.add_flag("--offline", o.offline, "the device has no network");
  app.add_option("--device-memory", o.deviceMemory, "device memory in MB")->check(CLI::PositiveNumber);
  app.add_option("--language", o.language, "system language");
  app.add_option("--remote-config", o.remoteConfig, "remote configuration source (JSON file)");
  app.add_option("--ads", o.ads, "ad-demand profile (JSON file)");
  app.add_option("--screenshot", o.screenshot, "window: save PNG screenshots into this directory");
  std::string windowSize;
  app.add_option("--window-size", windowSize, "the window's size in pixels, WxH (default 1280x720)");
  app.add_option("--record", o.record, "write what the player (or the bot) did as an input script that --script replays");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    // Help and version derive from ParseError, so their handlers must stay above the general one,
    // or both would end with 2.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // Called for the message it prints; its own status is dropped for the fixed 2.
    app.exit(e);
    return 2;
  }
  // --headless beats --window, and --window holds even where no display is found.
  o.window = !o.headless && (o.window || DisplayAvailable());
  if (!windowSize.empty() && !ParseWindowSize(windowSize, o.windowWidth, o.windowHeight)) {
    std::fprintf(stderr, "--window-size needs WIDTHxHEIGHT in pixels, each from %d to %d, got '%s'\n", kSmallestWindow, kLargestWindow,
                 windowSize.c_str());
    return 2;
  }
  // All --pref settings go in before any --pref-string, whatever their order on the command line.
  for (const auto& p : prefs) {
    if (!ParseSetting(p, false, o.prefs)) {
      std::fprintf(stderr, "--pref needs KEY=VALUE, got '%s'\n", p.c_str());
      return 2;
    }
  }
  for (const auto& p : prefStrings) {
    if (!ParseSetting(p, true, o.prefs)) {
      std::fprintf(stderr, "--pref-string needs KEY=VALUE, got '%s'\n", p.c_str());
      return 2;
    }
  }
  return o;
}
