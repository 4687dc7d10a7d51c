// Random play over every mission: one seed plays one mission from the business app (the set-up,
// each resupply kind and variant, each sale variant in both areas), with random player actions
// between the steps that move it on, and checks what the mission left behind once it is over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soak {

// How a mission ended, as the plug-in's log named it.
enum class End { Passed, Failed, Fault, Unfinished };
const char* endName(End end);

struct Outcome {
    std::string plan;  // the mission and its variant, e.g. "truck heist lot 2", "sale 4 area 1"
    End end = End::Unfinished;
    std::string detail;                 // the fault the plug-in caught, if any
    std::vector<std::string> problems;  // empty when every check after the mission held
    std::vector<std::string> log;       // with problems: the plug-in's log from the mission's start
};

// The missions and variants a run cycles through; seed S plays plan S modulo their number.
int planCount();
std::string planName(int plan);

// Plays the seed's mission in a fresh session; the same seed plays the same game every time.
Outcome playSeed(std::uint32_t seed);

}  // namespace soak
