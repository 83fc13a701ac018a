#pragma once
class Scene;

// "CharaterSelection": the garage. The characters on a stage with their prices, status labels and
// stat bars, the heads and pets tabs, buying, the coin videos, the way on to the mode screen, the
// way to the vehicle screen and the way back to the menu.
void BuildCharacterSelection(Scene& scene);
