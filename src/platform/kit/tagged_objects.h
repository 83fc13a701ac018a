#pragma once
// The kit's target searches: objects by tag in the loaded scenes (the active scene, then the
// objects kept across loads). Only active objects that are not being destroyed count. The
// pointers stay valid for the rest of the frame (destroys are swept at its end).
#include <string_view>
#include <vector>

class GameObject;

// Appends the matching objects to out (which the caller keeps, so a search allocates nothing once
// it has grown).
void CollectTagged(std::string_view tag, std::vector<GameObject*>& out);
GameObject* FindTagged(std::string_view tag);  // the first match, or none
