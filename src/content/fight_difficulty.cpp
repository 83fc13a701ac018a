#include "content/fight_difficulty.h"

// A new player (rank 0 and 1, the story and the first powers) meets few, slow, soft enemies that
// wind up long enough to be dodged on sight; by rank 7 (every power) the crowd is full, quick and
// hard. Rank 4 is the fight as it was before it ramped. Columns, left to right:
//   rank        from this rank on
//   around      spawn slots filled (of the city's 6)
//   at once     enemies that may close in and strike together; the rest circle and wait
//   health      of each enemy (the hero's strike takes 50)
//   blow        damage of one blow before the hero's rule (which takes a third off)
//   wind-up     seconds from the raised arm (the yellow "!") to the blow
//   interval    seconds between one enemy's blows
//   chase       metres per second (the hero walks at 4)
//   recovery    health per second the hero gets back...
//   delay       ...once this many seconds have passed without a blow
std::vector<FightDifficulty> FightDifficultyByRank() {
  return {
      // rank around at once health blow wind-up interval chase recovery delay
      {0, 4, 2, 70, 4, 0.8f, 2.6f, 2.6f, 10, 1.5f},
      {1, 4, 2, 80, 4, 0.8f, 2.5f, 2.8f, 10, 1.5f},
      {2, 5, 2, 90, 5, 0.7f, 2.3f, 3.0f, 9, 1.5f},
      {3, 5, 3, 100, 5, 0.65f, 2.2f, 3.0f, 8, 2},
      {4, 6, 3, 100, 6, 0.6f, 2.0f, 3.2f, 8, 2},
      {5, 6, 3, 110, 6, 0.55f, 1.9f, 3.3f, 7, 2},
      {6, 6, 4, 120, 7, 0.5f, 1.8f, 3.4f, 6, 2.5f},
      {7, 6, 4, 140, 8, 0.45f, 1.6f, 3.6f, 6, 2.5f},
  };
}
