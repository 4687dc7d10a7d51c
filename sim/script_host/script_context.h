// Where the script main runs beside the host, and how control passes between them: exactly one
// of the two runs at a time. The simulator gives the script its own thread and a baton; the
// Windows runner gives it a fibre, as the script hook does in the game.
#pragma once

namespace sim {

// Prepares the script's context; `body` begins at the first resume. Does nothing while one is
// already prepared.
void scriptContextStart(void (*body)());
// From the host: runs the script until it yields or its body has returned.
void scriptContextResume();
// From the script: hands control back to the host until the next resume. Throws
// ScriptTerminated (host.h) when the context is being ended and the script's stack must unwind.
void scriptContextYield();
// From the host: ends the script wherever it waits and releases its context.
void scriptContextEnd();
// A context is prepared and not yet ended.
bool scriptContextStarted();
// The caller is the script (not the host, nor plug-in code a test calls directly). Allocates
// nothing and takes no lock, so an allocation counter may ask it.
bool onScriptContext();

}  // namespace sim
