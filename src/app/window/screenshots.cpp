#include "app/window/screenshots.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include <stb_image_write.h>

#include "platform/engine/time.h"
#include "platform/gl/gl.h"
#include "platform/log/debug.h"

namespace {
constexpr double kSceneSettles = 1.0;  // seconds: past the first frames of a new scene
}

void Screenshots::AfterDraw(const std::string& scene, double now, int width, int height) {
  if (scene != scene_) {
    scene_ = scene;
    sceneSince_ = now;
    sceneShot_ = false;
  }
  // A scene left before it settles gets no shot and uses up no number. The flag is set before
  // saving, so a failed write is not tried again each frame.
  if (sceneShots_ && !sceneShot_ && !scene_.empty() && now - sceneSince_ >= kSceneSettles) {
    sceneShot_ = true;
    char name[16];
    std::snprintf(name, sizeof name, "%02d-", ++count_);
    Save(directory_ + "/" + name + scene_ + ".png", width, height);
  }
  if (requested_) {
    requested_ = false;
    Save(directory_ + "/" + scene_ + "-f" + std::to_string(Time::frameCount) + ".png", width, height);
  }
}

bool Screenshots::Save(const std::string& path, int width, int height) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<unsigned char> pixels(count * 4);
  glReadBuffer(GL_BACK);
  // RGBA, the one format every GL reads back: WebGL2 refuses RGB and would leave the picture black.
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (std::size_t i = 0; i < count; ++i) {  // the alpha goes: the window shows no transparency
    for (int c = 0; c < 3; ++c) pixels[i * 3 + c] = pixels[i * 4 + c];
  }
  // OpenGL's rows run bottom up, a PNG's top down.
  stbi_flip_vertically_on_write(1);
  if (stbi_write_png(path.c_str(), width, height, 3, pixels.data(), width * 3) == 0) {
    Debug::LogWarning("Screenshot " + path + " cannot be written; check that the --screenshot directory is writable");
    return false;
  }
  Debug::Log("Screenshot " + path);
  return true;
}
