// The mission texts composed at start-up from the game's labels.
#include "ui/prepared_texts.h"

#include <gtest/gtest.h>

#include "sim_fixture.h"
#include "world/game_image.h"
#include "world/world.h"

namespace {

class PreparedTexts : public SimTest {
protected:
    // Stores the text straight under its hash, for labels the test knows by hash alone;
    // sim::addLabel does it by name.
    void addHashed(std::uint32_t hash, const std::string& text) { session.world().labels[hash] = text; }
};

TEST_F(PreparedTexts, ComposedFromHashedAndNamedLabelsAtStartUp) {
    // The two placeholders are filled in order, first with the van and then with the warehouse.
    // The van's label brings its own colour codes, while the yellow around the warehouse is added
    // when the text is composed.
    addHashed(0x94FEC2ADu, "Take the ~a~ to the ~a~.");
    addHashed(0x08D9F62Au, "~g~van~w~");
    addHashed(0x93914BECu, "warehouse");
    addHashed(0xB40871C2u, "Get back in the ~a~ and the ~a~.");
    addHashed(0xC9F616E3u, "truck");
    addHashed(0xA3334BCBu, "$1 product");  // a "$" in a game text is taken as it is
    addHashed(0x99F9F641u, "SALE COMPLETE");
    addHashed(0x2BE43825u, "SALE FAILED");
    sim::addLabel("BRS_OPENSTRAP", "Steal the supplies");
    sim::addLabel("BRS_TITLE", "RESUPPLY");
    sim::addLabel("SB_SELL_BMOPN", "Deliver the product");
    sim::addLabel("SB_SELL_BM_01", "SELL");

    // The labels have to be in place before this, as the texts are composed during start-up.
    session.start();
    session.runFrames(2);
    const bm::PreparedTexts& t = bm::preparedTexts();
    EXPECT_EQ(t.textDeliverObjective, "Take the ~g~van~w~ to the ~y~warehouse~w~.");
    // One label fills both placeholders, and it gets its blue here too.
    EXPECT_EQ(t.textReboardObjective, "Get back in the ~b~truck~w~ and the ~b~truck~w~.");
    EXPECT_EQ(t.textResupplyStrap, "~w~Steal the supplies");
    EXPECT_EQ(t.textResupplyTitle, "~w~RESUPPLY");
    EXPECT_EQ(t.textSellStrap, "Deliver the product");
    EXPECT_EQ(t.textSellTitle, "SELL");
    // Passed and failed sales share this strap. In a std::regex replacement, $1 would mean a
    // captured group and vanish from the text.
    EXPECT_EQ(t.textSellPassedStrap, "$1 product");
    EXPECT_EQ(t.textSellPassedTitle, "SALE COMPLETE");
    EXPECT_EQ(t.textSellFailedStrap, "$1 product");
    EXPECT_EQ(t.textSellFailedTitle, "SALE FAILED");

    // The sell straps come from game labels with one placeholder, asked by name.
    const auto named = session.calls().find(bm::native::GET_FILENAME_FOR_AUDIO_CONVERSATION);
    // Six labels are asked for by name, and the last two of them are the sell straps. The size is
    // asserted first because the loop indexes up to 5.
    ASSERT_EQ(named.size(), 6u);
    for (const std::size_t k : {4u, 5u}) {
        const std::string* text = sim::findLabel(sim::labelHash(named[k].text(0)));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(*text, "~a~");
    }
}

TEST_F(PreparedTexts, WithoutTheTextRoutineHashedLabelsReadQuestionMarks) {
    // The image has to be replaced before the session starts, because start-up is when the routine
    // is needed.
    sim::buildGameImage(sim::GameImageLayout{1 << 16, false, true});
    // This label does exist, yet the objective still reads as a question mark: without the routine
    // its text is not reached, and nothing is composed around it.
    addHashed(0x94FEC2ADu, "Take the ~a~ home.");
    session.start();
    session.runFrames(2);
    const bm::PreparedTexts& t = bm::preparedTexts();
    EXPECT_EQ(t.textDeliverObjective, "?");
    EXPECT_EQ(t.textSellPassedStrap, "?");
    EXPECT_EQ(t.textSellFailedTitle, "?");
    EXPECT_EQ(t.textResupplyStrap, "~w~NULL");  // a named label the game lacks reads as the game answers
    // The routine must not have been called at all, not merely have failed.
    EXPECT_TRUE(sim::gameImage().routineCalls.empty());
    EXPECT_TRUE(session.problems().empty());
}

}  // namespace
