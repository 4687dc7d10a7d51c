// The --trace file is buffered; a run that ends abnormally still leaves every line traced up to
// its end in the file: the last frames are the ones that show why it ended.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "host/invoke.h"
#include "script_host/trace.h"
#include "session/session.h"

namespace {

namespace n = bm::native;

// One traced call, still in the stream's buffer when `end` ends the process.
[[noreturn]] void traceOneCallThen(const std::string& path, void (*end)()) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    sim::flushTraceOnAnyEnd(&file);
    sim::SessionOptions options;
    options.trace = &file;
    sim::Session session(options);
    bm::invoke<int>(n::GET_GAME_TIMER);
    end();
    std::abort();
}

#if defined(__SANITIZE_ADDRESS__)
// A write one byte past a heap block.
void touchPastTheEnd() {
    char* volatile block = new char[1];
    block[1] = 0;
    delete[] block;
}
#endif

[[noreturn]] void throwSomething() { throw std::runtime_error("nobody catches this"); }
// The exception cannot leave this frame: the run ends in std::terminate.
void throwPastANoexceptFrame() noexcept { throwSomething(); }

// A file of this run's own, so that runs of the suite side by side do not share it. The dying child
// is a fresh run of this test binary with a process id of its own: it finds the name in the
// environment its parent set.
std::string traceFilePath() {
    const char* const kVariable = "BRINDLEMOOR_TRACE_FLUSH_TEST_FILE";
    if (const char* given = std::getenv(kVariable)) return given;
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("brindlemoor_trace_flush_test_" + std::to_string(::getpid()) + ".jsonl"))
                                 .string();
    ::setenv(kVariable, path.c_str(), 1);
    return path;
}

TEST(TraceFlush, ARunThatDiesStillLeavesItsLastLinesInTheTraceFile) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* name;
        void (*end)();
    } endings[] = {
        {"abort", [] { std::abort(); }},
        {"uncaught exception", [] { throwPastANoexceptFrame(); }},
        {"crash signal", [] { std::raise(SIGSEGV); }},
#if defined(__SANITIZE_ADDRESS__)
        {"sanitizer report", [] { touchPastTheEnd(); }},  // the address sanitizer ends the run
#endif
    };
    const std::string path = traceFilePath();
    for (const auto& e : endings) {
        SCOPED_TRACE(e.name);
        std::filesystem::remove(path);
        EXPECT_DEATH(traceOneCallThen(path, e.end), "");
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string line = bytes.str();
        EXPECT_EQ(line.rfind("{\"frame\":0,\"hash\":\"0x9CD27B0045628463\",\"args\":[],\"text\":{},\"return\":\"0x", 0),
                  0u)
            << line;
        EXPECT_TRUE(line.ends_with("\",\"pointers\":{}}\n")) << line;
    }
    std::filesystem::remove(path);
}

}  // namespace
