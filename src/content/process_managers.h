#pragma once
// The process-wide managers every startable scene carries: the sound manager and the ads manager
// with its adapters. The first copies survive scene loads; later copies remove themselves.
class Scene;

void AddProcessManagers(Scene& scene);
