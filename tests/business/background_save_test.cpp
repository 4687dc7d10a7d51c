// The save off the script thread: a save with nothing changed leaves an untouched file alone
// without reading it, a file changed behind the plug-in's back gets the full save again, the
// newest of several snapshots handed over is the one on disk, nothing handed over (or changed
// since the last save) is lost when the script ends, and a save with no thread to write it is
// written at once all the same.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "business/atomic_file.h"
#include "business/business_save.h"
#include "business/business_state.h"
#include "host/background_task.h"
#include "script_host/host.h"
#include "sim_fixture.h"

namespace {

const char* const kFile = "Brindlemoor.ini";

const std::string kOwned =
    "; kept by hand\r\n[Factory]\r\nValid=1\r\nID=2\r\nSupply=60\r\nFirstTime=0\r\nDisableMusic=0\r\n"
    "EquipmentUpgrade=0\r\nPersonalUpgrade=0\r\nSecurityUpgrade=0\r\nTotalResupplySuccess=0\r\n"
    "TotalResupplyFailed=0\r\nTotalEarnings=0\r\nTotalSellsLosSantos=0\r\nTotalFailsLosSantos=0\r\n"
    "TotalSellsBlaineCountry=0\r\nTotalFailsBlaineCountry=0\r\nProductionCNRaided=0\r\n"
    "ProductionCNSupplies=0\r\nProductionCNCapacity=0\r\nProductVL=10\r\nProducing=0\r\n";

std::string with(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Counts writes and replacements, can make each write slow, and notes any step taken on the
// script thread or while another write was still going on.
struct WatchedSteps {
    static inline std::atomic<int> writes{0};
    static inline std::atomic<int> replaces{0};
    static inline std::atomic<int> writing{0};
    static inline std::atomic<bool> overlapped{false};
    static inline std::atomic<bool> onScriptThread{false};
    static inline std::atomic<int> writeMs{0};

    static bool write(const std::string& path, std::string_view bytes) {
        if (sim::inPluginCodeOnScriptThread()) onScriptThread = true;
        if (writing.fetch_add(1) != 0) overlapped = true;
        ++writes;
        std::this_thread::sleep_for(std::chrono::milliseconds(writeMs.load()));
        const bool ok = bm::platformFileReplaceSteps().writeFlushed(path, bytes);
        writing.fetch_sub(1);
        return ok;
    }
    static bool replace(const std::string& source, const std::string& target) {
        if (sim::inPluginCodeOnScriptThread()) onScriptThread = true;
        ++replaces;
        return bm::platformFileReplaceSteps().replace(source, target);
    }
    static void install(int ms) {
        writes = replaces = writing = 0;
        overlapped = onScriptThread = false;
        writeMs = ms;
        bm::fileReplaceSteps() = bm::FileReplaceSteps{write, replace, bm::platformFileReplaceSteps().remove};
    }
};

struct stat statOf(const char* path) {
    struct stat st {};
    EXPECT_EQ(::stat(path, &st), 0);
    return st;
}

// Puts `bytes` into the file in place (same file), then gives it back the modification time of
// `before`: a change that neither the file's identity, size nor time reveals.
void rewriteUnnoticed(const std::string& bytes, const struct stat& before) {
    const int fd = ::open(kFile, O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::futimens(fd, times), 0);
    ::close(fd);
}

class BackgroundSaveTest : public SimTest {
protected:
    void SetUp() override { WatchedSteps::install(0); }
};

TEST_F(BackgroundSaveTest, AnUnchangedSaveLeavesTheFileUnreadUntilItIsChangedBehindThePlugInsBack) {
    session.writeFile(kFile, kOwned);
    session.start();
    session.runFor(1600);  // the first save reads the file, finds it holds the values, writes nothing
    const std::string foreign = with(kOwned, "Supply=60", "Supply=61");
    rewriteUnnoticed(foreign, statOf(kFile));
    session.runFor(6000);  // four periodic saves with nothing changed: the file is not even read
    EXPECT_EQ(session.readFile(kFile), foreign);
    EXPECT_EQ(WatchedSteps::writes, 0);

    // Each way of changing the file behind the plug-in's back gets it the full save again: read,
    // merged with the values (Supply back to 60), the hand-made lines kept.
    struct Case {
        const char* name;
        std::function<void()> change;
        std::string after;
    };
    const std::string merged = with(kOwned, "; kept by hand", "; edited");
    const std::vector<Case> cases = {
        {"replaced by another file",
         [&] {
             session.writeFile("other.ini", with(foreign, "; kept by hand", "; edited"));
             ASSERT_EQ(std::rename("other.ini", kFile), 0);
         },
         merged},
        {"rewritten in place at another size",
         [&] { session.writeFile(kFile, with(merged, "Supply=60", "Supply=7") + "; more\r\n"); },
         merged + "; more\r\n"},
        {"rewritten in place, its time changed",
         [&] {
             const struct stat before = statOf(kFile);
             rewriteUnnoticed(with(session.readFile(kFile).value(), "Supply=60", "Supply=61"), before);
             struct timespec times[2] = {before.st_atim, before.st_mtim};
             times[1].tv_sec -= 10;
             ASSERT_EQ(::utimensat(AT_FDCWD, kFile, times, 0), 0);
         },
         merged + "; more\r\n"},
        {"removed", [&] { ASSERT_EQ(std::remove(kFile), 0); },
         "[factory]\r\nvalid=1\r\nid=2\r\nsupply=60\r\nfirsttime=0\r\ndisablemusic=0\r\nequipmentupgrade=0\r\n"
         "personalupgrade=0\r\nsecurityupgrade=0\r\ntotalresupplysuccess=0\r\ntotalresupplyfailed=0\r\n"
         "totalearnings=0\r\ntotalsellslossantos=0\r\ntotalfailslossantos=0\r\ntotalsellsblainecountry=0\r\n"
         "totalfailsblainecountry=0\r\nproductioncnraided=0\r\nproductioncnsupplies=0\r\nproductioncncapacity=0\r\n"
         "productvl=10\r\nproducing=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WatchedSteps::writes = 0;
        c.change();
        session.runFor(1600);
        EXPECT_EQ(session.readFile(kFile), c.after);
        EXPECT_EQ(WatchedSteps::writes, 1);
    }

    // A value changed: saved at once, whatever the file looks like.
    const struct stat before = statOf(kFile);
    rewriteUnnoticed(with(session.readFile(kFile).value(), "supply=60", "supply=61"), before);
    bm::business().supplies = 42;
    session.runFor(1600);
    EXPECT_NE(session.readFile(kFile).value_or("").find("supply=42\r\n"), std::string::npos);
    EXPECT_FALSE(WatchedSteps::onScriptThread);
}

TEST_F(BackgroundSaveTest, TheNewestOfManySnapshotsIsTheOneOnDiskAndWritesNeverOverlap) {
    session.writeFile(kFile, kOwned);
    bm::buildWarehouseSites();
    bm::loadBusiness();
    WatchedSteps::install(20);  // a slow disk: snapshots pile up while one is written
    for (int i = 1; i <= 30; ++i) {
        bm::business().totalEarnings = i * 1000;
        bm::business().supplies = i;
        bm::saveBusiness();
    }
    bm::waitForSaves();
    EXPECT_EQ(session.readFile(kFile),
              with(with(kOwned, "TotalEarnings=0", "TotalEarnings=30000"), "Supply=60", "Supply=30"));
    EXPECT_GE(WatchedSteps::writes, 1);
    EXPECT_LT(WatchedSteps::writes, 30);
    EXPECT_FALSE(WatchedSteps::overlapped);
}

TEST_F(BackgroundSaveTest, WithNoThreadForTheWriterEachSaveStillReachesTheDiskAtOnce) {
    struct Refused {
        Refused() { bm::refuseBackgroundTasks(true); }
        ~Refused() { bm::refuseBackgroundTasks(false); }
    } refused;
    session.writeFile(kFile, kOwned);
    session.start();
    session.runFor(1600);
    bm::business().supplies = 42;
    session.runFor(1600);  // the next periodic save, long before the script ends
    EXPECT_EQ(session.readFile(kFile), with(kOwned, "Supply=60", "Supply=42"));
    EXPECT_EQ(WatchedSteps::writes, 1);
}

// A save that found nothing changed asks the writer to look at the file on its next round. When
// the plug-in unloads before that round, the unload does the looking: a file edited behind the
// plug-in's back still gets the full save, as it would have from the writer.
TEST_F(BackgroundSaveTest, TheUnloadAnswersASaveTheWriterHasNotLookedAtYet) {
    session.writeFile(kFile, kOwned);
    session.start();
    session.runFor(1600);  // one periodic save done, the writer waits for the next
    session.writeFile(kFile, with(kOwned, "Supply=60", "Supply=7"));
    bm::saveBusiness();  // nothing changed: only counted for the writer
    bm::writePendingSaveAtUnload();
    EXPECT_EQ(session.readFile(kFile), kOwned);
}

TEST(BackgroundSaveEndTest, NothingHandedOverOrChangedSinceTheLastSaveIsLostWhenTheScriptEnds) {
    struct Case {
        const char* name;
        std::function<void()> last;  // what happens in the session's last moments
    };
    const std::vector<Case> cases = {
        {"a save still being written on a slow disk",
         [] {
             WatchedSteps::writeMs = 300;
             bm::saveBusiness();
         }},
        {"a change the next periodic save would have written", [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Session s;
        WatchedSteps::install(0);
        s.writeFile(kFile, kOwned);
        s.start();
        s.runFor(1600);  // one periodic save done
        bm::business().supplies = 77;
        s.runFrames(1);
        c.last();
        s.end();
        EXPECT_EQ(s.readFile(kFile), with(kOwned, "Supply=60", "Supply=77"));
        EXPECT_EQ(s.problems(), std::vector<std::string>{});
    }
}

}  // namespace

namespace {

// The script's frames keep the writer: a game whose clock runs slowly against the wall clock (or
// stands, in the pause menu) starts no new writer thread for each save, however long the time
// between two saves; a script that stops running frames without its end lets the writer go, and
// the next save starts one again.
TEST_F(BackgroundSaveTest, TheWriterStaysWhileTheScriptRunsFramesAndGoesOnceTheyStop) {
    using namespace std::chrono_literals;
    bm::setSaveWriterIdleLimit(40ms);
    session.writeFile(kFile, kOwned);
    session.start();
    // Five periodic saves, each one a value changed and more than 200 ms of wall clock after the
    // one before: five times the writer's idle limit.
    for (int save = 1; save <= 5; ++save) {
        bm::business().totalEarnings = save * 1000;
        for (int frame = 0; frame < 95; ++frame) {
            session.runFrames(1);
            std::this_thread::sleep_for(2ms);
        }
    }
    EXPECT_EQ(bm::saveWriterStarts(), 1u);
    EXPECT_TRUE(bm::saveWriterRunning());
    EXPECT_NE(session.readFile(kFile).value_or("").find("TotalEarnings=5000\r\n"), std::string::npos);

    // No frame comes (the host has stopped running the script): the writer ends.
    std::this_thread::sleep_for(400ms);
    EXPECT_FALSE(bm::saveWriterRunning());
    bm::business().supplies = 12;
    session.runFor(1600);
    EXPECT_EQ(bm::saveWriterStarts(), 2u);
    EXPECT_NE(session.readFile(kFile).value_or("").find("Supply=12\r\n"), std::string::npos);
}

}  // namespace
