#pragma once
// The built-in bot: plays as a new player would, at a human pace. Each frame it looks at the
// screen (which scene, which panels are up) and does what a player would do next: accepts the
// privacy policy, presses Play
// on the menu, goes on through the garage and picks a mode on the mode screen; in a level it
// closes any pop-up, rides the drop vehicle until the jump, collects a pick-up that appears, walks
// up to the nearest enemy with the camera turned toward it, and fights with what it has: the
// laser held while the enemy is in front, melee in reach, the rocket, Hulk and tears now and then,
// and the grappling hook toward an enemy far away. Now and then, once it has the laser, it steps
// into a car's way and burns it.
#include <string>
#include <vector>

#include "app/bot_lookups.h"
#include "platform/engine/math.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/screen/screen_elements.h"

class GameManager;
class GameObject;
class PlayerController;
class Button;

// expert: today's bot, which knows where every enemy is and sets its pace by the game; novice: a
// new person, who sees only what the main camera shows and is slower to react (bot_novice.cpp).
enum class BotSkill { Expert, Novice };

class Bot {
 public:
  explicit Bot(BotSkill skill = BotSkill::Expert) : skill_(skill) {}
  void Act(double unscaledTime);
  static const char* SkillName(BotSkill skill);

 private:
  bool ActOnScreen(double unscaledTime);  // menus and pop-ups; true when it pressed something
  bool LoadingScreenUp();
  // The front end (bot_front_end.cpp): on a later run the menu's settings, in the garage a
  // character bought when the balance allows it, then on to the mode screen.
  bool ActInMenu();
  bool ActInGarage();
  const std::string* FirstPressable(const std::vector<std::string>& paths);
  // The button on that object when a finger could press it now: shown, pressable and not behind a
  // pop-up or panel. The bot presses nothing else, as a player could not.
  Button* Reachable(const GameObject* object);
  bool Press(const std::string& path);
  bool Fight(double unscaledTime, PlayerController& player);
  // The novice's fight (bot_novice.cpp): the nearest enemy on screen, noticed late, pressed at a
  // person's pace, with Attack, Jump, the dodge and the laser only.
  bool FightAsNovice(double unscaledTime, PlayerController& player);
  GameObject* NearestOnScreen(const Vector3& from, float& distance, bool& blowComing);
  bool NovicePress(double unscaledTime, const std::string& path);
  void NoviceLaser(double unscaledTime, float distance, float angle);
  void NoviceUnstick(double unscaledTime, const Vector3& at);
  bool BurnCar(double unscaledTime, PlayerController& player);  // bot_traffic.cpp
  void UsePowers(double unscaledTime, float distance, bool inFront);
  void HoldLaser(bool hold);
  bool CollectPickUp(const GameManager& gm, const GameObject& player);
  void WalkToward(const GameObject& player, const Vector3& target);
  Vector3 NextWaypoint(const Vector3& from, const Vector3& target);
  bool OffRoute(const Vector3& from) const;
  static float AngleFromCamera(const Vector3& from, const Vector3& target);  // degrees, signed
  // The short modes (bot_modes.cpp).
  bool PressNextMode();                          // the mode screen: each visit the next mode
  bool PlayShortMode(const GameObject& player);  // true when the mode's own goal took this frame
  bool LeaveOpenWorld(double unscaledTime);      // after a while in the open world, home for the next mode

  BotSkill skill_;
  double nextActionAt_ = 1.0;  // a player looks at a screen before touching it
  double nextStrikeAt_ = 0;
  double nextRocketAt_ = 0;
  double nextPowerAt_ = 20;    // Hulk and tears are saved for when they count
  double nextHookAt_ = 0;
  double laserSince_ = -1;     // when the laser was pressed; -1 while it is not held
  double nextCarAt_ = 0;       // a car is burnt now and then, not every one that passes
  double carHuntSince_ = -1;   // when the bot went for a car; -1 while it does not
  Vector3 roadSpot_{0, 0, 0};  // where on the traffic's roads it waits for the car
  std::string scene_;
  NavMeshPath route_;  // kept between frames so that asking for a route does not allocate anew
  bool routePlanned_ = false;
  Vector3 routeTarget_{0, 0, 0};  // where the route was planned to
  std::size_t routeCorner_ = 1;   // the corner being walked to
  BotLookups lookups_;
  const std::string* popUpSeen_ = nullptr;  // the close button (in its list) of the pop-up being read, and since when
  double popUpSeenAt_ = 0;
  std::size_t settingsStep_ = 0;  // how far through the settings it has gone this run
  std::size_t modeVisits_ = 0;  // mode screen visits that chose a mode
  double sceneSince_ = 0;       // when the current scene came up
  // The novice's senses and pace.
  const GameObject* noticed_ = nullptr;  // the enemy it goes for, compared only, never followed
  const GameObject* seen_ = nullptr;     // the nearest on screen now, noticed once seen long enough
  double seenSince_ = 0;
  double windUpSeenAt_ = -1;             // when it first saw the blow coming; -1: none
  double nextPressAt_ = 0;               // at most three presses a second
  Vector3 lastSpot_{0, 0, 0};            // where it stood, and when, to see that it is stuck
  double lastSpotAt_ = 0;
  ScreenElements screen_;       // the screen as a player's phone lays it out, gathered when a press is weighed
  long screenFrame_ = -1;       // the frame it was gathered in
};
