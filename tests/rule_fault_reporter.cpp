// Every session of the test binary runs with the game's rules on: a rule fault of a session whose
// test never looked at its problems still fails that test.
#include <gtest/gtest.h>

#include "session/session.h"

namespace {

const bool installed = [] {
    sim::setUnreadProblemReporter([](const std::string& problem) { ADD_FAILURE() << "simulator: " << problem; });
    return true;
}();

}  // namespace
