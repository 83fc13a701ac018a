#pragma once
// The names of a keyboard's keys as the window reports them and the game's input compares them:
// a printable key by its character (letters in upper case: "A", "5", ","), the others by name
// ("Space", "Return", "Escape", "Left Shift", "F12", ...). A script's key is checked against
// them, as a misspelt key would otherwise never go down and the line would pass unnoticed.
#include <string_view>

bool IsKeyName(std::string_view name);
