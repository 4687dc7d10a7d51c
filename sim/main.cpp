// brindlemoor-sim: the plug-in against the simulated game. With no arguments it plays the demo
// road and prints a transcript; --idle runs frames with nobody at the controls; --scenario plays
// a scenario file; --trace writes every native call as a JSON line.
#include "command_line.h"

int main(int argc, char** argv) { return sim::runCommandLine(argc, argv); }
