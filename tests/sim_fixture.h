// A fresh simulated session per test, in its own temporary directory, with every process-wide
// record of the plug-in reset. At the end the test fails if the plug-in called a native the
// simulator has no handler for, pushed a wrong number of slots, or its script died.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "call_log.h"
#include "host/natives.h"
#include "session.h"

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
