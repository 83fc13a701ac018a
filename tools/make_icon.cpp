// Writes the game's icon as PNG files in the sizes the desktop's icon theme asks for: a night-blue
// tile with the city's towers and the first hero's yellow bolt across them, drawn from shapes with
// 4x4 samples a pixel. Run it again after changing the drawing: `build/make_icon assets/desktop`.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <stb_image_write.h>

namespace {
struct Colour {
  float r, g, b, a;
};

struct Point {
  float x, y;  // 0 to 1 across the tile, y down
};

// Even-odd rule: whether p is inside the polygon.
bool Inside(const std::vector<Point>& polygon, Point p) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point a = polygon[i], b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// The tile's corners are rounded by a radius of 0.18.
bool InTile(Point p) {
  constexpr float r = 0.18f;
  const float dx = std::max({r - p.x, p.x - (1 - r), 0.0f}), dy = std::max({r - p.y, p.y - (1 - r), 0.0f});
  return p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1 && dx * dx + dy * dy <= r * r;
}

// The colour of one sample: the sky fading to the horizon, the towers, their lit windows, the bolt.
Colour Sample(Point p) {
  if (!InTile(p)) return {0, 0, 0, 0};
  static const std::vector<Point> bolt = {{0.58f, 0.08f}, {0.30f, 0.52f}, {0.48f, 0.52f}, {0.38f, 0.92f},
                                          {0.74f, 0.40f}, {0.55f, 0.40f}, {0.68f, 0.08f}};
  static const float towers[][3] = {{0.06f, 0.22f, 0.62f}, {0.22f, 0.38f, 0.48f}, {0.36f, 0.56f, 0.70f},
                                    {0.54f, 0.72f, 0.56f}, {0.70f, 0.94f, 0.66f}};  // left, right, top
  if (Inside(bolt, p)) return p.y < 0.45f ? Colour{1, 0.86f, 0.2f, 1} : Colour{1, 0.7f, 0.1f, 1};
  for (const auto& t : towers) {
    if (p.x < t[0] || p.x > t[1] || p.y < t[2]) continue;
    const bool window = std::fmod((p.x - t[0]) * 40, 2.0f) > 1.1f && std::fmod((p.y - t[2]) * 40, 2.5f) > 1.2f;
    return window ? Colour{0.95f, 0.8f, 0.45f, 1} : Colour{0.07f, 0.09f, 0.16f, 1};
  }
  const float h = p.y;  // the sky: deep blue above, a warm glow at the horizon
  return {0.10f + 0.45f * h * h, 0.14f + 0.18f * h, 0.35f + 0.05f * h, 1};
}

bool Write(const std::string& folder, int size) {
  constexpr int kSamples = 4;
  std::vector<unsigned char> rgba(static_cast<std::size_t>(size * size * 4));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Colour sum{0, 0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Colour c = Sample({(x + (sx + 0.5f) / kSamples) / size, (y + (sy + 0.5f) / kSamples) / size});
          sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
        }
      }
      unsigned char* out = &rgba[static_cast<std::size_t>((y * size + x) * 4)];
      const float a = sum.a / (kSamples * kSamples);
      const float k = sum.a > 0 ? 1 / sum.a : 0;  // colours were weighted by coverage
      out[0] = static_cast<unsigned char>(std::lround(255 * std::min(1.0f, sum.r * k)));
      out[1] = static_cast<unsigned char>(std::lround(255 * std::min(1.0f, sum.g * k)));
      out[2] = static_cast<unsigned char>(std::lround(255 * std::min(1.0f, sum.b * k)));
      out[3] = static_cast<unsigned char>(std::lround(255 * a));
    }
  }
  const std::string path = folder + "/icon-" + std::to_string(size) + ".png";
  if (stbi_write_png(path.c_str(), size, size, 4, rgba.data(), size * 4) == 0) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icon FOLDER\n");
    return 2;
  }
  for (int size : {48, 64, 128, 256}) {
    if (!Write(argv[1], size)) return 1;
  }
  return 0;
}
