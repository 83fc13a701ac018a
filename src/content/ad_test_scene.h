#pragma once
class Scene;

// "AdTest", the developer's ad test screen (start it with --scene AdTest): the policy gate, then one
// button per ad operation and the counter of granted rewards.
void BuildAdTest(Scene& scene);
