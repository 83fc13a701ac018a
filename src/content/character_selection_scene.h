#pragma once
class Scene;

// "CharaterSelection": where the first play's tutorial ends and a returning player's Play leads.
// For now it only leads on to the mode screen; the garage itself is still to come.
void BuildCharacterSelection(Scene& scene);
