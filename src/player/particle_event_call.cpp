/*
 * Passes the component's enable and disable callbacks on to two scene events.
 */
#include "player/particle_event_call.h"

void ParticleEventCall::OnEnable() { OnActive.Invoke(); }

void ParticleEventCall::OnDisable() { OnDisactive.Invoke(); }
