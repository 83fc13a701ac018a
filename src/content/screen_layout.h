#pragma once
// The game's screens laid out: where every HUD button, panel, pop-up and card of the scenes sits,
// with its background and caption. The power buttons and their badges come from the powers' table.

// Installs the table into the window's layout (RegisterContent does, before any scene is drawn).
void InstallScreenLayout();

// The placement of the hero's health bar, which the window draws itself.
inline constexpr const char* kHeroHealthBar = "HeroHealthBar";
