// The substitute host itself: frame hand-over, waits, termination, unknown natives, the trace.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <sstream>

#include "host/invoke.h"
#include "host/script_hook.h"
#include "script_host/native_call.h"
#include "session/session.h"
#include "world/world.h"

namespace {

namespace n = bm::native;

struct Probe {
    static inline int framesSeen = 0;
    static inline bool unwound = false;
    static inline std::int32_t wokeAt = 0;
    struct Guard {
        ~Guard() { unwound = true; }
    };
    static void main() {
        Guard guard;
        shv::scriptWait(100);  // resumes once 100 ms of game time have passed
        wokeAt = bm::invoke<int>(n::GET_GAME_TIMER);
        for (;;) {
            ++framesSeen;
            shv::scriptWait(0);
        }
    }
};

TEST(SimHost, WaitsResumeOnTimeAndEndingTheSessionUnwindsTheScript) {
    Probe::framesSeen = 0;
    Probe::unwound = false;
    {
        sim::Session session;
        const std::int32_t t0 = session.time();
        shv::scriptRegister(nullptr, &Probe::main);
        sim::hostStart();
        session.runFrames(20);
        // Frame 0 starts the script; 100 ms at 16 ms a frame is reached in frame 7 (t0 + 112).
        EXPECT_EQ(Probe::wokeAt, t0 + 112);
        EXPECT_EQ(Probe::framesSeen, 20 - 7);
        EXPECT_FALSE(Probe::unwound);
        sim::hostEnd();
        EXPECT_TRUE(Probe::unwound);
        EXPECT_TRUE(session.problems().empty());
        shv::scriptUnregister(nullptr);
    }
}

TEST(SimHost, UnknownNativesReturnZerosAndAreCounted) {
    sim::Session session;
    // A real native whose handler is taken away, and a hash that is no native at all.
    const sim::Handler saved = sim::replaceHandler(n::GET_GAME_TIMER, nullptr);
    EXPECT_EQ(bm::invoke<int>(n::GET_GAME_TIMER), 0);
    sim::replaceHandler(n::GET_GAME_TIMER, saved);
    bm::invoke(0x1122334455667788ull);
    EXPECT_EQ(sim::unknownNativeCalls(), 2u);
    const auto problems = session.problems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("0x1122334455667788"), std::string::npos);
}

TEST(SimHost, ArityMismatchesAreReportedByName) {
    sim::Session session;
    bm::invoke(n::GET_GAME_TIMER, 1);
    const auto problems = session.problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "GET_GAME_TIMER takes 0, got 1");
}

TEST(SimHost, TraceLinesCarrySlotsAndTexts) {
    std::ostringstream trace;
    sim::SessionOptions options;
    options.trace = &trace;
    sim::Session session(options);
    const int blip = bm::invoke<int>(n::ADD_BLIP_FOR_COORD, 1.0f, -1.0f, 0.0f);
    bm::invoke(n::SET_BLIP_NAME_FROM_TEXT_FILE, blip, "BIKER_\"WH\"");
    std::istringstream lines(trace.str());
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    // The fields of old first, then what the call returned and, for pointers, what they pointed at.
    EXPECT_EQ(first,
              "{\"frame\":0,\"hash\":\"0x5A039BB0BCA604B6\",\"args\":[\"0x000000003F800000\",\"0x00000000BF800000\","
              "\"0x0000000000000000\"],\"text\":{},\"return\":\"0x0000000000500001\",\"pointers\":{}}");
    EXPECT_EQ(second.rfind("{\"frame\":0,\"hash\":\"0xEAA0FFE120D92784\",\"args\":[\"0x0000000000500001\",\"0x", 0),
              0u);
    EXPECT_NE(second.find(",\"text\":{\"1\":\"BIKER_\\\"WH\\\"\"},\"return\":null,\"pointers\":{}}"), std::string::npos)
        << second;

    // A release: the handle it was given before the call and the 0 it left after; a vector result
    // as its three slots.
    int handle = sim::createEntity(sim::EntityKind::Object, 0x1234u, sim::Vec3{});
    sim::findEntity(handle)->missionEntity = true;
    const int object = handle;
    bm::invoke(n::DELETE_ENTITY, &handle);
    const sim::Vec3& at = sim::player().position;
    bm::invoke<bm::GameVector>(n::GET_ENTITY_COORDS, session.world().playerPed, 1);
    std::istringstream all(trace.str());
    std::string third, fourth;
    for (int k = 0; k < 3; ++k) std::getline(all, third);
    std::getline(all, fourth);
    char released[160];
    std::snprintf(
        released, sizeof released,
        ",\"return\":null,\"pointers\":{\"0\":{\"before\":[\"0x%016X\"],\"after\":[\"0x0000000000000000\"]}}}",
        static_cast<unsigned>(object));
    EXPECT_NE(third.find(released), std::string::npos) << trace.str();
    char vector[160];
    std::snprintf(vector, sizeof vector, ",\"return\":[\"0x%016llX\",\"0x%016llX\",\"0x%016llX\"],\"pointers\":{}}",
                  static_cast<unsigned long long>(std::bit_cast<std::uint32_t>(at.x)),
                  static_cast<unsigned long long>(std::bit_cast<std::uint32_t>(at.y)),
                  static_cast<unsigned long long>(std::bit_cast<std::uint32_t>(at.z)));
    EXPECT_NE(fourth.find(vector), std::string::npos) << fourth;
}

}  // namespace
