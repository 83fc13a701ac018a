#pragma once
// The process-wide managers every startable scene carries: the sound manager and the ads manager
// with its adapters, remote fetches and shipped ad configuration. The first copies survive scene
// loads; later copies remove themselves. Each scene also gets its own no-internet panel.
class Scene;

// Without ads: a level built for a test of the game without its ads layer.
void AddProcessManagers(Scene& scene, bool withAds = true);
