// brindlemoor-sim: the plug-in against the simulated game. With no arguments it plays the demo
// road and prints a transcript; --idle runs frames with nobody at the controls; --scenario plays
// a scenario file; --trace writes every native call as a JSON line; --frames draws what the
// player saw.
#include <iostream>
#include <memory>
#include <string>

#include "command_line.h"
#include "pictures/frame_recorder.h"
#include "world/world.h"

int main(int argc, char** argv) {
    std::string framesDir;
    int every = 1;
    bool everyGiven = false;
    std::unique_ptr<sim::pictures::FrameRecorder> recorder;

    sim::CommandLineProgram program;
    program.extraFlags = " [--frames DIR [--every N]]";
    program.extraUsage =
        "  --frames DIR     draw what the player saw as 1280x720 PNG pictures in DIR, with a\n"
        "                   contact sheet DIR/index.html; a frame is drawn when the screen changed\n"
        "  --every N        with --frames: at most every Nth frame (default 1)\n";
    program.flag = [&](std::string_view arg, const std::function<const char*()>& value) {
        if (arg == "--frames") {
            const char* v = value();
            if (!v || !*v) throw sim::CommandLineError{"--frames needs a directory"};
            framesDir = v;
        } else if (arg == "--every") {
            const char* v = value();
            if (!v) throw sim::CommandLineError{"--every needs a number of frames"};
            auto n = sim::parsePositive(v);
            if (!n)
                throw sim::CommandLineError{"--every needs a positive number of frames, not '" + std::string(v) + "'"};
            every = *n;
            everyGiven = true;
        } else {
            return false;
        }
        return true;
    };
    program.checkFlags = [&] {
        if (everyGiven && framesDir.empty()) throw sim::CommandLineError{"--every needs --frames"};
    };
    program.prepare = [&] {
        if (framesDir.empty()) return;
        try {
            recorder = std::make_unique<sim::pictures::FrameRecorder>(framesDir, every);
        } catch (const std::exception& e) {
            throw sim::CommandLineError{e.what()};
        }
    };
    program.sessionMade = [&](sim::Session&) {
        if (recorder) sim::setFrameEndHook([&recorder] { recorder->capture(sim::scriptStateNow()); });
    };
    program.finish = [&] {
        if (!recorder || recorder->finish()) return true;
        std::cerr << "brindlemoor-sim: writing the pictures in '" << framesDir << "' failed\n";
        return false;
    };
    return sim::runCommandLine(argc, argv, program);
}
