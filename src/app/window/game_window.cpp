#include "app/window/game_window.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "platform/gl/gl.h"
#include "platform/gl/gl_dialect.h"
#include "platform/log/debug.h"

namespace {
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float kFontPixels = 24;

double Seconds(Uint64 ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

// Mesa's software renderer shades on a thread per core, while the game's thread sends it every
// vertex and triangle: with half the cores it has fewer to feed and the game's thread keeps one of
// its own, and a frame of the city takes a quarter less here. A value the player set stays.
void ShareCoresWithTheSoftwareRenderer() {
  const unsigned cores = std::thread::hardware_concurrency();
  if (cores >= 4) setenv("LP_NUM_THREADS", std::to_string(cores / 2).c_str(), 0);
}
}  // namespace

GameWindow::~GameWindow() { Close(); }

std::optional<std::string> GameWindow::Open(const std::string& title, int width, int height) {
  ShareCoresWithTheSoftwareRenderer();  // read when the first context is made
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as fingers only, never twice
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return std::string("no display: ") + SDL_GetError();
  // Controllers are a bonus: without their subsystem the game is played with keys and touch.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Debug::LogWarning(std::string("No game controllers: ") + SDL_GetError());
  // With no display SDL falls back to a window drawn into memory that nobody can see; only a
  // driver asked for by name (SDL_VIDEODRIVER) is taken as meant.
  const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    const char* named = SDL_getenv("DISPLAY") != nullptr ? SDL_getenv("DISPLAY") : SDL_getenv("WAYLAND_DISPLAY");
    if (named != nullptr) return std::string("no display: ") + named + " cannot be reached";
    return "no display (neither DISPLAY nor WAYLAND_DISPLAY names one)";
  }
  gl_dialect::RequestContext();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the 3D view has its own; the view and the HUD laid over it test no depth
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) return std::string("the window cannot be created: ") + SDL_GetError();
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) return std::string("no ") + gl_dialect::ContextName() + " context: " + SDL_GetError();
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(1);  // may be refused; Present then paces the frames itself
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0) refreshRate_ = mode.refresh_rate;
  SDL_GL_GetDrawableSize(window_, &width_, &height_);

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of ImGui's own is stored
  std::error_code ec;
  if (std::filesystem::exists(kFont, ec)) font_ = io.Fonts->AddFontFromFileTTF(kFont, kFontPixels);
  if (font_ == nullptr) font_ = io.Fonts->AddFontDefault();
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window_, context_);
  ImGui_ImplOpenGL3_Init(gl_dialect::ImGuiShaderVersion());
  return std::nullopt;
}

void GameWindow::Close() {
  if (window_ == nullptr) return;
  if (ImGui::GetCurrentContext() != nullptr) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  window_ = nullptr;
  context_ = nullptr;
}

void GameWindow::PollEvents(const std::function<void(const SDL_Event& event, bool overUi)>& handler) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    NoteFinger(event);
    const ImGuiIO& io = ImGui::GetIO();
    const bool pointer = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEMOTION || event.type == SDL_FINGERDOWN;
    const bool key = event.type == SDL_KEYDOWN;
    handler(event, (pointer && io.WantCaptureMouse) || (key && io.WantCaptureKeyboard));
  }
  SDL_GL_GetDrawableSize(window_, &width_, &height_);
}

void GameWindow::NoteFinger(const SDL_Event& event) {
  if (event.type == SDL_FINGERDOWN && !finger_.held) {
    finger_ = {event.tfinger.fingerId, true, true, true, event.tfinger.x, event.tfinger.y};
  } else if ((event.type == SDL_FINGERMOTION || event.type == SDL_FINGERUP) && finger_.held &&
             event.tfinger.fingerId == finger_.id) {
    finger_.x = event.tfinger.x;
    finger_.y = event.tfinger.y;
    finger_.held = event.type == SDL_FINGERMOTION;
  }
}

// After the back end has read the mouse, which the finger overrides while it is down and for the
// frame after it lifts (the frame in which Dear ImGui sees the click).
void GameWindow::ApplyFinger() {
  if (!finger_.active) return;
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = ImVec2(finger_.x * io.DisplaySize.x, finger_.y * io.DisplaySize.y);
  io.MouseDown[0] = finger_.held || finger_.pressedThisFrame;
  finger_.active = io.MouseDown[0];
  finger_.pressedThisFrame = false;
}

void GameWindow::BeginImGuiFrame() {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ApplyFinger();
  ImGui::NewFrame();
}

void GameWindow::EndImGuiFrame() {
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void GameWindow::Present() {
  const Uint64 done = SDL_GetPerformanceCounter();
  workSeconds_ = Seconds(done - frameStart_);
  SDL_GL_SwapWindow(window_);
  if (!vSync_) return;
  const double period = 1.0 / refreshRate_;
  const double spent = Seconds(SDL_GetPerformanceCounter() - frameStart_);
  // A swap that came back at once did not wait for the display: wait here instead.
  if (!gl_dialect::SwapPacesFrames() && spent < period * 0.9) SDL_Delay(static_cast<Uint32>((period - spent) * 1000));
}

void GameWindow::SetFullScreen(bool on) {
  if (window_ == nullptr || on == fullScreen_) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Debug::LogWarning(std::string("Full screen cannot be switched ") + (on ? "on" : "off") + " (" + SDL_GetError() + ")");
  }
  fullScreen_ = on;  // asked once: a refusal is not asked again every frame
}

void GameWindow::SetVSync(bool on) {
  if (window_ == nullptr || on == vSync_) return;
  SDL_GL_SetSwapInterval(on ? 1 : 0);  // may be refused; Present then paces the frames itself
  vSync_ = on;
}

double GameWindow::TakeFrameSeconds() {
  const Uint64 now = SDL_GetPerformanceCounter();
  const double seconds = frameStart_ == 0 ? 1.0 / refreshRate_ : Seconds(now - frameStart_);
  frameStart_ = now;
  return seconds;
}
