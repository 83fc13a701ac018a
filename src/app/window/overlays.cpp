/*
 * Paints two things over the game through ImGui: a window-sized ad panel with a close button or a
 * countdown, and a toast on the foreground draw list. DrawAdOverlay keeps nothing between frames
 * and reports the press to its caller, while ToastOverlay holds one message and its end time. Both
 * need an ImGui frame already begun.
 */
#include "app/window/overlays.h"

#include <cstdio>

#include <imgui.h>

bool DrawAdOverlay(const AdOverlayState& ad) {
  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(io.DisplaySize);
  ImGui::SetNextWindowBgAlpha(0.96f);
  constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;
  ImGui::Begin("##ad", nullptr, kFlags);
  ImGui::SetWindowFontScale(2.0f);
  ImGui::SetCursorPos(ImVec2(io.DisplaySize.x * 0.5f - 160, io.DisplaySize.y * 0.4f));
  ImGui::Text("Advertisement: %s", ad.format.c_str());
  ImGui::SetCursorPosX(io.DisplaySize.x * 0.5f - 160);
  if (!ad.network.empty()) ImGui::TextDisabled("%s", ad.network.c_str());
  bool closed = false;
  ImGui::SetCursorPos(ImVec2(io.DisplaySize.x - 220, 20));
  if (ad.closable) {
    closed = ImGui::Button("Close  X", ImVec2(200, 56));
  } else {
    char countdown[32];
    // Nearly rounds up, so a started second still counts: 4.2 becomes 4.69 and shows 5, while an
    // exact 4.0 becomes 4.49 and shows 4.
    std::snprintf(countdown, sizeof countdown, "%.0f s", ad.secondsLeft + 0.49f);
    ImGui::Text("%s", countdown);
  }
  ImGui::End();
  return closed;
}

void ToastOverlay::Show(const std::string& message, bool isLong, double now) {
  message_ = message;
  // Must be on the same clock as Draw's now; a later Show replaces both text and end time.
  until_ = now + (isLong ? 3.5 : 2.0);
}

void ToastOverlay::Draw(double now) const {
  if (now >= until_ || message_.empty()) return;
  const ImGuiIO& io = ImGui::GetIO();
  ImDrawList* draw = ImGui::GetForegroundDrawList();
  const float size = 24;
  const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(size, FLT_MAX, 0, message_.c_str());
  const ImVec2 at((io.DisplaySize.x - extent.x) * 0.5f, io.DisplaySize.y - 110);
  draw->AddRectFilled(ImVec2(at.x - 24, at.y - 12), ImVec2(at.x + extent.x + 24, at.y + extent.y + 12), IM_COL32(40, 40, 40, 220), 24);
  draw->AddText(ImGui::GetFont(), size, at, IM_COL32(255, 255, 255, 255), message_.c_str());
}
