#pragma once
// Paints the screen UI (ScreenElements) through Dear ImGui's background draw list, over the 3D
// view: panel backgrounds from the screens' placements, images in their colour up to their fill,
// buttons with their caption (dimmed when not interactable), and labels centred in their rects;
// the title logo on the splash and the main menu.
struct ImFont;
class ScreenElements;
struct ScreenElement;

class UiPainter {
 public:
  explicit UiPainter(ImFont* font) : font_(font) {}
  void Paint(const ScreenElements& screen) const;

 private:
  void PaintTitleLogo() const;
  void PaintElement(const ScreenElement& e) const;
  void PaintText(const ScreenElement& e, const char* text, unsigned colour, float size) const;

  ImFont* font_;
};
