#pragma once
// How the outside world stops a run. SIGINT and SIGTERM (Ctrl-C, a closing terminal, a service
// manager) ask the game to end as its own quit does: the frame loop stops at the next frame, the
// progress is saved and the summary written, and the process then exits with the signal's usual
// status (128 + its number). A second such signal ends the process at once, for a run that does
// not get to its next frame. SIGPIPE is ignored, so that a trace into a pipe nobody reads any more
// is a failed write the run reports, not a silent death.
namespace StopSignals {
void Install();
// The signal that asked the run to end; 0 while none has.
int Received();
}  // namespace StopSignals
