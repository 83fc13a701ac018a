#pragma once
// An agent that walks the navigation mesh. While enabled on an active object it is one agent of
// the mesh's crowd, placed at its transform's position snapped onto the mesh; each frame the crowd
// step moves it, writes its position back to the transform and turns it toward its velocity.
// Disabling it takes it out of the crowd, where it stands. Set the tuning fields before enabling,
// or they reach the crowd at its next step.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

class dtCrowd;

class NavMeshAgent final : public Component {
  COMPONENT(NavMeshAgent)
 public:
  float speed = 3.5f;           // metres per second, top speed
  float angularSpeed = 120;     // degrees per second when turning toward the velocity
  float acceleration = 8;       // metres per second squared
  float stoppingDistance = 0;   // stops this far from the destination
  float radius = 0.5f;
  float height = 2;
  bool isStopped = false;       // holds the agent on its path without dropping it
  // Off: no avoidance sampling; only separation and the crowd's collision pass keep the agent off
  // its neighbours. For agents milling about in a pack, where the finer steering shows little and
  // the sampling is most of the crowd's cost.
  bool obstacleAvoidance = true;

  // Plans a path to the point of the mesh nearest target; false when the agent is not on a mesh or
  // the target is nowhere near it.
  bool SetDestination(Vector3 target);
  // Drops the path; the agent slows to a stop where it is.
  void ResetPath();
  // Along the path from the agent to its destination; the straight line while the path is still
  // being searched (so a fresh destination never reads as reached); 0 without a path.
  float remainingDistance() const;
  bool hasPath() const;
  Vector3 velocity() const;
  // Places the agent at the mesh point nearest position, dropping its path; false when there is none.
  bool Warp(Vector3 position);
  Vector3 destination() const;
  bool isOnNavMesh() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMesh;

  bool Join();  // enters the crowd at the mesh point nearest the transform; false off the mesh
  void Leave();
  // Carries the agent from the crowd it was in (old, still intact) into NavWorld::Current().crowd: the same
  // place, velocity, path and target, so a crowd that grows shows nothing.
  void MoveInto(dtCrowd& old);
  void Place(const Vector3& onMesh, unsigned int polygon);  // moves the crowd agent there at once
  void FollowTransform();  // a transform moved by other code takes the agent along
  // The view's position, when there is a camera: far from it, avoidance runs at a lower quality.
  // step numbers the crowd's steps: work done every few steps is spread over the agents by it.
  void SyncParameters(const Vector3* viewPoint, unsigned step);
  void WriteBack(float deltaTime);  // after a crowd step; turns by this frame's share
  void Coast(float deltaTime);      // a frame between crowd steps: on at the last velocity
  void TurnToHeading(float deltaTime);
  void Arrive();  // drops the path once the end of it is reached
  float PathLength() const;
  void WarnOnce(const char* what);

  int crowdIndex_ = -1;        // its slot in the crowd, -1 when not in it
  bool joinPending_ = false;   // enters the crowd at the next step (its position is then final)
  bool hasPath_ = false;
  bool warned_ = false;        // one warning per agent, not one per frame
  Vector3 destination_{0, 0, 0};
  Vector3 velocity_{0, 0, 0};
  Vector3 lastWritten_{0, 0, 0};  // where the crowd step last put the transform
};
