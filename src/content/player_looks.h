#pragma once
// The looks the garage offers, as they play in a gameplay scene: the character models under the
// player (character 4's own model and tears beside them), the heads on the player, the pets that
// follow the player, and the ApplySettings component that shows the ones chosen.
class GameManager;
class Scene;

void AddPlayerLooks(Scene& scene, GameManager* gm);
// The menus' stand: the same looks, hidden, with the ApplySettings that shows the ones chosen, so
// the main menu and the mode screen show the player's hero (the window draws it on the rooftop).
void AddChosenHero(Scene& scene);
