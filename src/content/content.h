#pragma once
// The game's content: every scene in build order and the operations the scenes bind.
void RegisterContent();
