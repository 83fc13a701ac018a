#pragma once
class Scene;

// "HideAndSeek": a building of rooms in a row, each behind a door with a seeker at its post. The
// level is won by reaching the exit at the far end without being caught.
void BuildHideAndSeek(Scene& scene);
