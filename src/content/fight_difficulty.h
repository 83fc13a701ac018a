#pragma once
// The city fight's pressure at each rank: the one table of its numbers.
#include <vector>

#include "enemies/fight_pressure.h"

std::vector<FightDifficulty> FightDifficultyByRank();
