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

// The fault sweep: each mission (the set-up, the six resupply missions, the sale's seven variants)
// played by a player who only moves it on, with one fault at one moment of it.
enum class Moment { Call, OnTheWay, AtTheTarget, Delivering };
inline constexpr int kMoments = 4;
const char* momentName(Moment moment);
enum class FaultKind { Throw, CreationZero, AssetNeverLoads, MissingLabel };
inline constexpr int kFaultKinds = 4;
const char* faultKindName(FaultKind kind);

struct FaultCase {
    int plan = 0;  // one of sweepPlans()
    Moment moment = Moment::Call;
    FaultKind kind = FaultKind::Throw;
    // Throw: the native's public name; CreationZero: the native's public name, with "after N" for
    // the creation that follows its first N calls of the moment ("CREATE_PED after 3"); AssetNeverLoads: the asset as a
    // `missing` scenario line names it ("model 0x4B657AF8", "movie cellphone_ifruit"); MissingLabel: the label's hash
    // ("0x6D96BA1F").
    std::string what;
};

// The plans the sweep plays: one of each mission, the sale's variants in one area.
std::vector<int> sweepPlans();
// Every case of the sweep, in a fixed order: for each plan and moment, a fault-free run records
// what the moment asks of the game (the natives it calls, the creations among them, the assets it
// requests and the labels it reads), and each of those is one case of its kind.
std::vector<FaultCase> sweepCases();
struct SweepOutcome {
    Outcome outcome;
    bool reached = false;  // the fault came (the native was called, the asset or label asked for)
};
SweepOutcome playFaultCase(const FaultCase& c);

}  // namespace soak
