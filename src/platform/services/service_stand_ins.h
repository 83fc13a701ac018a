#pragma once
// The service stand-ins as a fresh install finds them: no scheduled or posted work, no ad up, the
// SDKs uninitialised with their listeners gone, the built-in ad demand, no remote configuration,
// analytics collection off and nowhere to write.
// Part of Engine::Reset, which calls it after the scenes have unloaded.
class ServiceStandIns {
 public:
  static void Reset();
};
