#pragma once

namespace engine {

// How the desktop asks the game to end. SIGTERM and SIGINT only raise a flag, which the main loop polls once
// a frame and then ends the game as if its window had been closed, with exit code 0.

/// Installs the handlers. Call it once at start-up, before SDL starts, so that SDL leaves them in place.
void InstallShutdownSignals();

/// Whether a signal, or `RequestShutdown`, has asked the game to end.
bool ShutdownRequested();

/// The signal that asked for the end, or 0 when none did.
int ShutdownSignal();

/// Asks for the end from inside the game, such as when the window is closed.
void RequestShutdown();

}  // namespace engine
