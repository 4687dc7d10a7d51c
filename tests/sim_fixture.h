// A fresh simulated session per test, in its own temporary directory, with every process-wide
// record of the plug-in reset. At the end the test fails if the plug-in called a native the
// simulator has no handler for, pushed a wrong number of slots, or its script died.
#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "host/log.h"
#include "host/natives.h"
#include "script_host/call_log.h"
#include "session/session.h"

class SimTest : public ::testing::Test {
protected:
    explicit SimTest(sim::SessionOptions options = {}) : session(options) {}

    void TearDown() override {
        session.end();
        const std::vector<std::string> problems = session.problems();
        for (const std::string& problem : problems) ADD_FAILURE() << "simulator: " << problem;
    }

    sim::Session session;
};

namespace bmtest {

// The messages of the session's Brindlemoor.log (everything logged so far), without their clock
// stamps; fails the test on a line of another shape.
// Every message of the session's log, without the time stamps.
inline std::vector<std::string> allLogMessages(const sim::Session& session) {
    bm::flushLog();
    const std::string log = session.readFile(bm::kLogFileName).value_or("");
    std::vector<std::string> out;
    static const std::regex line(R"(([0-2][0-9]:[0-5][0-9]:[0-5][0-9]) (.*))");
    std::size_t start = 0;
    while (start < log.size()) {
        std::size_t end = log.find('\n', start);
        EXPECT_NE(end, std::string::npos) << "the log ends inside a line";
        if (end == std::string::npos) end = log.size();
        const std::string text = log.substr(start, end - start);
        std::smatch m;
        EXPECT_TRUE(std::regex_match(text, m, line)) << text;
        out.push_back(m.size() == 3 ? m[2].str() : text);
        start = end + 1;
    }
    return out;
}

// The log's messages of events: without the game texts not found (the simulated game has a text
// only for what a test gives one, so a session notes many) and the session's last line.
inline bool isMissingTextLine(const std::string& message) {
    return message.rfind("Game text ", 0) == 0 && message.find(" not found: ") != std::string::npos;
}
inline std::vector<std::string> logMessages(const sim::Session& session) {
    std::vector<std::string> out;
    for (std::string& message : allLogMessages(session)) {
        if (!isMissingTextLine(message) && message != "Session ended") out.push_back(std::move(message));
    }
    return out;
}

}  // namespace bmtest
