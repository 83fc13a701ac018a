#pragma once
// An animator: the controller set it plays, its parameters and its layer weights. The state
// machines themselves are content; the game only sets what they read.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/component.h"

class Animator final : public Component {
  COMPONENT(Animator)
 public:
  std::string runtimeAnimatorController;  // the controller set, by name
  std::string avatar;

  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value) { ints_[name] = value; }
  int GetInteger(const std::string& name) const;
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name) { triggers_[name] = true; }
  void ResetTrigger(const std::string& name) { triggers_[name] = false; }
  bool IsTriggerSet(const std::string& name) const;
  void Play(const std::string& state) { currentState_ = state; }
  const std::string& currentState() const { return currentState_; }

  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, int> ints_;
  std::map<std::string, bool> bools_;
  std::map<std::string, bool> triggers_;
  std::vector<float> layerWeights_{1.0f};
  std::string currentState_;
};
