// Writes the game's sounds as WAV files: the six interface effects, the three music loops, the
// fight's hit and death and the vehicle screen's horn, synthesised from tones and noise, so the game ships sound it owns. Run it again after changing a
// recipe: `build/make_sounds assets/sounds`. The output repeats exactly (the noise is seeded).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {
constexpr int kRate = 22050;  // mono, 16 bit: small files, enough for a phone speaker
constexpr double kPi = 3.14159265358979;

using Samples = std::vector<double>;

double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

std::uint32_t noiseState = 22222;
double Noise() {
  noiseState = noiseState * 1664525u + 1013904223u;
  return static_cast<double>(noiseState >> 8) / static_cast<double>(1u << 24) * 2 - 1;
}

// Adds a tone at a start time: a sine with a touch of its octave, an attack and an exponential fade.
void Tone(Samples& out, double start, double seconds, double frequency, double volume, double decay = 6) {
  const int first = static_cast<int>(start * kRate), count = static_cast<int>(seconds * kRate);
  for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double envelope = std::min(1.0, t * 200) * std::exp(-decay * t);
    const double wave = std::sin(2 * kPi * frequency * t) + 0.3 * std::sin(4 * kPi * frequency * t);
    out[static_cast<std::size_t>(first + i)] += volume * envelope * wave;
  }
}

void Hiss(Samples& out, double start, double seconds, double volume, double decay) {
  const int first = static_cast<int>(start * kRate), count = static_cast<int>(seconds * kRate);
  for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
    const double t = static_cast<double>(i) / kRate;
    out[static_cast<std::size_t>(first + i)] += volume * std::exp(-decay * t) * Noise();
  }
}

Samples Silence(double seconds) { return Samples(static_cast<std::size_t>(seconds * kRate), 0.0); }

// A loop of bars: each step of the pattern plays a note (or rests at -99) over a bass line.
Samples Loop(double bpm, const std::vector<int>& melody, const std::vector<int>& bass, double hats) {
  const double step = 60.0 / bpm / 2;  // eighth notes
  Samples out = Silence(step * static_cast<double>(melody.size()));
  for (std::size_t i = 0; i < melody.size(); ++i) {
    if (melody[i] > -99) Tone(out, step * static_cast<double>(i), step * 2, Note(melody[i]), 0.22, 5);
    if (i % 2 == 0) Tone(out, step * static_cast<double>(i), step * 2, Note(bass[(i / 2) % bass.size()] - 24), 0.3, 3);
    if (hats > 0) Hiss(out, step * static_cast<double>(i), 0.05, hats, 60);
  }
  return out;
}

bool Write(const std::string& path, const Samples& samples) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const std::uint32_t data = static_cast<std::uint32_t>(samples.size() * 2);
  auto u32 = [f](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [f](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
  std::fwrite("RIFF", 1, 4, f);
  u32(36 + data);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(data);
  for (double s : samples) {
    const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32000));
    std::fwrite(&v, 2, 1, f);
  }
  return std::fclose(f) == 0;
}

struct Recipe {
  const char* name;
  std::function<Samples()> make;
};

const Recipe kRecipes[] = {
    {"click", [] { Samples s = Silence(0.08); Tone(s, 0, 0.08, 1400, 0.5, 60); return s; }},
    {"purchased", [] { Samples s = Silence(0.7); Tone(s, 0, 0.5, Note(3), 0.4); Tone(s, 0.12, 0.55, Note(10), 0.4); Tone(s, 0.24, 0.45, Note(15), 0.35); return s; }},
    {"coinpick", [] { Samples s = Silence(0.3); Tone(s, 0, 0.1, Note(14), 0.4, 20); Tone(s, 0.07, 0.22, Note(19), 0.4, 12); return s; }},
    {"levelcomplete", [] {
       Samples s = Silence(1.6);
       const int notes[] = {3, 7, 10, 15};
       for (int i = 0; i < 4; ++i) Tone(s, 0.14 * i, i == 3 ? 1.2 : 0.3, Note(notes[i]), 0.35, i == 3 ? 2.5 : 6);
       return s;
     }},
    {"levelfailed", [] {
       Samples s = Silence(1.6);
       const int notes[] = {3, 2, 1, -2};
       for (int i = 0; i < 4; ++i) Tone(s, 0.25 * i, i == 3 ? 1.0 : 0.35, Note(notes[i] - 12), 0.4, i == 3 ? 2.5 : 5);
       return s;
     }},
    {"typing", [] { Samples s = Silence(0.5); for (int i = 0; i < 6; ++i) Hiss(s, 0.08 * i, 0.03, 0.35, 120); return s; }},
    {"mainmenumusic", [] { return Loop(96, {3, 7, 10, 7, 3, 7, 10, 14, 1, 5, 8, 5, 1, 5, 8, 12, 0, 3, 7, 3, 0, 3, 7, 10, -2, 2, 5, 2, -2, 2, 5, 9}, {3, 1, 0, -2}, 0); }},
    {"levelselectionmusic", [] { return Loop(112, {10, -99, 14, 15, -99, 14, 10, -99, 8, -99, 12, 13, -99, 12, 8, -99}, {3, 3, 1, 1}, 0.08); }},
    {"gameplaymusic", [] { return Loop(140, {3, 3, 15, 3, 13, 3, 10, 3, 1, 1, 13, 1, 10, 1, 8, 1, 0, 0, 12, 0, 10, 0, 7, 0, -2, -2, 10, -2, 8, -2, 7, 5}, {3, 3, 1, 1, 0, 0, -2, -2}, 0.12); }},
    // The fight's own, played by the window when a blow lands and when an enemy falls (last, so
    // the noise above stays as it was).
    {"hit", [] { Samples s = Silence(0.18); Hiss(s, 0, 0.12, 0.6, 40); Tone(s, 0, 0.15, 110, 0.5, 30); return s; }},
    {"death", [] {
       Samples s = Silence(0.7);
       for (int i = 0; i < 3; ++i) Tone(s, 0.12 * i, 0.3, Note(-2 - 5 * i), 0.35, 8);
       Hiss(s, 0, 0.25, 0.3, 12);
       return s;
     }},
    // The vehicle screen's horn, a bus's two-note blare (after the fight's, for the same reason).
    {"horn", [] { Samples s = Silence(0.6); Tone(s, 0, 0.6, 370, 0.35, 1.2); Tone(s, 0, 0.6, 466, 0.3, 1.2); return s; }},
};
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds DIRECTORY (the game reads assets/sounds)\n");
    return 2;
  }
  for (const Recipe& r : kRecipes) {
    const std::string path = std::string(argv[1]) + "/" + r.name + ".wav";
    if (!Write(path, r.make())) {
      std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
