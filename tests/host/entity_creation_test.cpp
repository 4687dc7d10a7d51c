// Loading assets and creating entities: the natives in order with their constant arguments, and
// what the game then holds.
#include "host/entity_creation.h"

#include <gtest/gtest.h>

#include "host/asset_loading.h"
#include "host/game_utilities.h"
#include "host/log.h"
#include "phone/dialogue_data.h"
#include "phone/phone_call.h"
#include "script_host/host.h"
#include "sim_fixture.h"
#include "world/movies.h"
#include "world/phone_world.h"
#include "world/sync_scenes.h"
#include "world/world.h"

namespace {

namespace n = bm::native;
using Hashes = std::vector<std::uint64_t>;

// Tests the helpers that load assets and create vehicles, peds, objects and pickups, against a
// simulated game that logs each native call. A test calls a helper, compares the logged calls and
// their arguments, and then looks at the entity the world holds. Creation goes through loading:
// the model is requested and waited for, the entity is made, and the model is released. A loaded
// model is remembered within a session, so a second creation in the same test logs a shorter list
// of calls. The test of assets that never load opens a new session for each asset, because giving
// up is remembered as well.
constexpr std::uint32_t kVan = 0x9E7A8C0Eu;
constexpr std::uint32_t kGuard = 0x5E3DA4A4u;
constexpr std::uint32_t kCrate = 0x8F5F3BEBu;

// Adds nothing to SimTest; the name only groups these tests.
class EntityCreation : public SimTest {};

TEST_F(EntityCreation, LoadersRequestOnceAndYieldUntilLoaded) {
    const int frame = session.frame();
    bm::loadModel(kVan);
    // One poll comes before the request and one follows in each frame until the model is there: 1
    // + 3 polls, with two waited frames between the last three.
    EXPECT_EQ(session.calls().hashes(), (Hashes{n::HAS_MODEL_LOADED, n::REQUEST_MODEL, n::HAS_MODEL_LOADED,
                                                n::HAS_MODEL_LOADED, n::HAS_MODEL_LOADED}));
    EXPECT_EQ(session.frame(), frame + session.world().loadDelayFrames);
    std::size_t from = session.calls().size();
    bm::loadModel(kVan);  // already loaded: no request, no wait
    EXPECT_EQ(session.calls().hashes(from), (Hashes{n::HAS_MODEL_LOADED}));

    const std::string dictionary = "anim@amb@business@coc@coc_unpack_cut_left@";
    // Indexing inserts an entry, which makes the dictionary known to the simulated game without
    // marking it as requested.
    sim::animState().dictionaries[dictionary];  // a dictionary the game has
    bm::loadAnimDict(dictionary);
    EXPECT_EQ(session.calls().count(n::REQUEST_ANIM_DICT), 1u);
    EXPECT_EQ(session.calls().last(n::REQUEST_ANIM_DICT)->text(0), dictionary);
    EXPECT_TRUE(sim::animDictLoaded(dictionary));
}

// A vehicle model a game update removed: no request, no wait, no vehicle, and one log line however
// often the plug-in asks.
TEST_F(EntityCreation, VehiclesOfAnInvalidModelAreNeitherRequestedNorCreated) {
    bm::startLog();
    session.world().streaming.invalidModels.insert(kVan);
    const std::size_t entities = session.world().entities.size();
    EXPECT_EQ(bm::createVehicle(kVan, bm::Vector3(1, 2, 3), 90.0f, true), 0);
    EXPECT_EQ(bm::createVehicle(kVan, bm::Vector3(1, 2, 3), 90.0f, true), 0);
    // Each attempt asks again whether the model exists and stops at that answer. Only the log line
    // is held back the second time.
    EXPECT_EQ(session.calls().hashes(), (Hashes{n::IS_MODEL_IN_CDIMAGE, n::IS_MODEL_IN_CDIMAGE}));
    EXPECT_EQ(session.world().entities.size(), entities);
    const std::vector<std::string> lines = bmtest::logMessages(session);
    ASSERT_EQ(lines.size(), 2u);  // the banner besides
    EXPECT_EQ(lines[1], "Model 0x9E7A8C0E is not in the game: going on without it");
}

TEST_F(EntityCreation, VehiclesWithAndWithoutHeadingAndExtra) {
    // A heading of -1 means that none is set, so the vehicle keeps the 0 it was created with.
    const int plain = bm::createVehicle(kVan, bm::Vector3(1, 2, 3), -1.0f, false);
    ASSERT_NE(plain, 0);
    EXPECT_EQ(session.calls().count(n::SET_ENTITY_HEADING), 0u);
    EXPECT_EQ(sim::findEntity(plain)->rotation.z, 0.0f);
    const auto create = session.calls().last(n::CREATE_VEHICLE);
    EXPECT_EQ(create->slot(0), kVan);
    // The heading passed to the native is 0; a wanted heading is applied by a separate call after
    // creation, as the second vehicle shows.
    EXPECT_EQ((std::vector<float>{create->f(1), create->f(2), create->f(3), create->f(4)}),
              (std::vector<float>{1, 2, 3, 0}));
    EXPECT_EQ((std::vector<int>{create->i(5), create->i(6), create->i(7)}), (std::vector<int>{1, 1, 0}));

    const std::size_t from = session.calls().size();
    const int turned = bm::createVehicle(kVan, bm::Vector3(4, 5, 6), 135.0f, true);
    // No REQUEST_MODEL here, because the model is still loaded from the first vehicle. The release
    // comes only after the vehicle exists.
    EXPECT_EQ(session.calls().hashes(from),
              (Hashes{n::IS_MODEL_IN_CDIMAGE, n::HAS_MODEL_LOADED, n::CREATE_VEHICLE, n::SET_ENTITY_HEADING,
                      n::SET_MODEL_AS_NO_LONGER_NEEDED, n::FREEZE_ENTITY_POSITION, n::SET_ENTITY_DYNAMIC}));
    const sim::Entity* vehicle = sim::findEntity(turned);
    EXPECT_EQ(vehicle->rotation.z, 135.0f);
    EXPECT_FALSE(vehicle->frozen);
    EXPECT_TRUE(vehicle->dynamic);
    // Vehicles and peds are left unmarked; a caller that needs the mark calls markMissionEntity()
    // itself.
    EXPECT_FALSE(vehicle->missionEntity);  // not marked here
    // The 0 unfreezes the vehicle; the native's name alone suggests the opposite.
    EXPECT_EQ(session.calls().last(n::FREEZE_ENTITY_POSITION)->i(1), 0);
    EXPECT_EQ(session.calls().last(n::SET_ENTITY_DYNAMIC)->i(1), 1);
}

TEST_F(EntityCreation, PedsOnFootAndInTheDriverSeat) {
    // Unlike a vehicle, a ped gets its heading directly in the creating call, as the 45 among the
    // floats below shows.
    const int ped = bm::createPed(kGuard, bm::Vector3(10, 20, 30), 45.0f);
    const auto create = session.calls().last(n::CREATE_PED);
    // createPed() supplies this ped type itself, while createPedInVehicle() passes on the one its
    // caller gives, 4 below.
    EXPECT_EQ(create->i(0), 26);
    EXPECT_EQ(create->slot(1), kGuard);
    EXPECT_EQ((std::vector<float>{create->f(2), create->f(3), create->f(4), create->f(5)}),
              (std::vector<float>{10, 20, 30, 45}));
    EXPECT_EQ(create->i(6), 0);
    EXPECT_EQ(create->i(7), 1);
    // Checked as a subsequence because the loading polls fall between these calls.
    EXPECT_TRUE(session.calls().hasSubsequence({n::REQUEST_MODEL, n::CREATE_PED, n::SET_MODEL_AS_NO_LONGER_NEEDED}));
    ASSERT_NE(sim::findEntity(ped), nullptr);
    EXPECT_FALSE(sim::findEntity(ped)->missionEntity);
    // Returns the handle it was given, so it can be wrapped around a creating call.
    EXPECT_EQ(bm::markMissionEntity(ped), ped);
    EXPECT_TRUE(sim::findEntity(ped)->missionEntity);
    const auto mark = session.calls().last(n::SET_ENTITY_AS_MISSION_ENTITY);
    EXPECT_EQ((std::vector<int>{mark->i(0), mark->i(1), mark->i(2)}), (std::vector<int>{ped, 1, 0}));

    const int van = bm::createVehicle(kVan, bm::Vector3(0, 0, 0), -1.0f, false);
    const int driver = bm::createPedInVehicle(van, kGuard, 4);
    const auto inside = session.calls().last(n::CREATE_PED_INSIDE_VEHICLE);
    // Argument 2, the model, is left out of the list. The -1 is the driver's seat, which the seat
    // check below confirms.
    EXPECT_EQ((std::vector<int>{inside->i(0), inside->i(1), inside->i(3), inside->i(4), inside->i(5)}),
              (std::vector<int>{van, 4, -1, 0, 1}));
    EXPECT_EQ(sim::findEntity(driver)->vehicle, van);
    EXPECT_EQ(sim::findEntity(driver)->seat, -1);
}

TEST_F(EntityCreation, ObjectsAreMadeAtTheOriginThenMovedAndTurned) {
    // Three different values away from the origin, so that a position taken from the player cannot
    // be mistaken for the creation point.
    sim::player().position = sim::Vec3{-50, 60, 70};
    const std::size_t from = session.calls().size();
    // An x of -1 stands for "not given" and discards the whole vector, so neither the 99s nor the
    // 45s may show up. The position falls back to the player's, (-50, 60, 70), and the rotation to
    // zero.
    const int object = bm::createObject(kCrate, bm::Vector3(-1.0f, 99, 99), bm::Vector3(-1.0f, 45, 45));
    // The player's position is read before the model is waited for, so the fallback is where the
    // player stood when the call was made.
    EXPECT_EQ(
        session.calls().hashes(from),
        (Hashes{n::PLAYER_PED_ID, n::GET_ENTITY_COORDS, n::HAS_MODEL_LOADED, n::REQUEST_MODEL, n::HAS_MODEL_LOADED,
                n::HAS_MODEL_LOADED, n::HAS_MODEL_LOADED, n::CREATE_OBJECT, n::SET_ENTITY_AS_MISSION_ENTITY,
                n::SET_ENTITY_COORDS, n::SET_ENTITY_ROTATION, n::SET_MODEL_AS_NO_LONGER_NEEDED}));
    const auto create = session.calls().last(n::CREATE_OBJECT);
    EXPECT_EQ((std::vector<float>{create->f(1), create->f(2), create->f(3)}), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ((std::vector<int>{create->i(4), create->i(5), create->i(6)}), (std::vector<int>{1, 1, 0}));
    const auto mark = session.calls().last(n::SET_ENTITY_AS_MISSION_ENTITY);
    // Objects are marked during creation, with 1 as the last argument where markMissionEntity()
    // passes 0.
    EXPECT_EQ((std::vector<int>{mark->i(1), mark->i(2)}), (std::vector<int>{1, 1}));
    const auto move = session.calls().last(n::SET_ENTITY_COORDS);
    EXPECT_EQ((std::vector<int>{move->i(4), move->i(5), move->i(6), move->i(7)}), (std::vector<int>{1, 0, 0, 0}));
    const auto turn = session.calls().last(n::SET_ENTITY_ROTATION);
    EXPECT_EQ(turn->i(4), 2);
    EXPECT_EQ(turn->i(5), 1);
    const sim::Entity* e = sim::findEntity(object);
    EXPECT_EQ((std::vector<float>{e->position.x, e->position.y, e->position.z}), (std::vector<float>{-50, 60, 70}));
    EXPECT_EQ((std::vector<float>{e->rotation.x, e->rotation.y, e->rotation.z}), (std::vector<float>{0, 0, 0}));
    EXPECT_TRUE(e->missionEntity);

    // With any other x both vectors are used as given.
    const int placed = bm::createObject(kCrate, bm::Vector3(1, 2, 3), bm::Vector3(10, 20, 30));
    e = sim::findEntity(placed);
    EXPECT_EQ((std::vector<float>{e->position.x, e->position.y, e->position.z}), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ((std::vector<float>{e->rotation.x, e->rotation.y, e->rotation.z}), (std::vector<float>{10, 20, 30}));
}

// An asset a game update took away never loads. Its wait polls as a normal one does, reads the
// game timer only once 30 frames have passed, gives up 10 s of game time later with one log line,
// and a second wait for it gives up at once. The caller gets no entity (no conversation).
TEST(AssetWaits, AnAssetThatNeverLoadsIsLoggedOnceAndTheCallerGoesOnWithoutIt) {
    const std::string dictionary = "anim@amb@business@coc@coc_unpack_cut_left@";
    // The two function pointers can only hold lambdas without captures, so each lambda names its
    // asset itself.
    const struct {
        const char* kind;
        // Changes the world of the current session, so it may run only after the loop has opened
        // one.
        void (*remove)();
        bool (*load)();  // true when the caller got what it asked for
        std::uint64_t request, poll;
        // Is 1 where the helper first checks whether the asset is already loaded, and 0 where it
        // requests straight away.
        int pollsFirst;  // polls before the request (has the game already got it?)
        const char* line;
    } cases[] = {
        {"model", [] { sim::world().streaming.invalidModels.insert(kGuard); },
         [] { return bm::createPed(kGuard, bm::Vector3(1, 2, 3), 0.0f) != 0; }, n::REQUEST_MODEL, n::HAS_MODEL_LOADED,
         1, "Model 0x5E3DA4A4 did not load within 10 s: going on without it"},
        {"animation dictionary",
         [] { sim::animState().removedDictionaries.insert("anim@amb@business@coc@coc_unpack_cut_left@"); },
         [] { return bm::loadAnimDict("anim@amb@business@coc@coc_unpack_cut_left@"); }, n::REQUEST_ANIM_DICT,
         n::HAS_ANIM_DICT_LOADED, 1,
         "Animation dictionary anim@amb@business@coc@coc_unpack_cut_left@ did not load within 10 s: going on "
         "without it"},
        {"text block", [] { sim::world().phone.removedTextBlocks.insert("BIKEAUD"); },
         [] {
             bm::startConversation("LJT", "BIKEAUD", "BKR_SETUP");
             // The result is read from the phone's state: no conversation may start without its
             // text block.
             return sim::world().phone.conversation.started;
         },
         n::REQUEST_ADDITIONAL_TEXT_FOR_DLC, n::HAS_ADDITIONAL_TEXT_LOADED, 0,
         "Text block BIKEAUD did not load within 10 s: going on without it"},
        {"contact picture", [] { sim::world().removedTextureDictionaries.insert("char_ljt"); },
         [] {
             bm::ensureContactPicture();
             // The picture counts as loaded once its load frame has been reached. For a removed
             // dictionary that frame must still lie ahead when the wait gives up.
             return sim::world().textureDictionaries.at("char_ljt").loadedFrame <= sim::currentFrame();
         },
         n::REQUEST_STREAMED_TEXTURE_DICT, n::HAS_STREAMED_TEXTURE_DICT_LOADED, 1,
         "Texture dictionary char_ljt did not load within 10 s: going on without it"},
        {"phone movie", [] { sim::world().removedMovies.insert("cellphone_ifruit"); },
         [] { return sim::movieLoaded(bm::requestPhoneMovie()); }, n::REQUEST_SCALEFORM_MOVIE,
         n::HAS_SCALEFORM_MOVIE_LOADED, 0, "Movie cellphone_ifruit did not load within 10 s: going on without it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // A new session gives each case an empty call log and log file and forgets assets given up
        // on before, which would otherwise end the wait at once.
        sim::Session session;
        bm::startLog();
        c.remove();
        const int frame = session.frame();
        EXPECT_FALSE(c.load());
        const int waited = session.frame() - frame;
        // The time limit starts after the quiet frames, and a simulated frame lasts 16 ms: 30 +
        // 10,000 / 16 = 30 + 625 = 655 frames. The checks below allow 655 to 657.
        const int limitFrames = bm::kAssetQuietFrames + bm::kAssetWaitLimitMs / 16;
        EXPECT_GE(waited, limitFrames);
        EXPECT_LE(waited, limitFrames + 2);
        EXPECT_EQ(session.calls().count(c.request), 1u);
        // The extra 1 is the poll made in the starting frame, before any waiting. For a model and
        // 655 waited frames that gives 1 + 655 + 1 = 657 polls.
        EXPECT_EQ(session.calls().count(c.poll), static_cast<std::size_t>(c.pollsFirst + waited + 1));  // one a frame
        // No timer read in the first 30 frames of a wait: one that ends by then makes only its own calls.
        const auto timerReads = session.calls().find(n::GET_GAME_TIMER);
        // Must stop the test when empty, since front() needs an element.
        ASSERT_FALSE(timerReads.empty());
        EXPECT_EQ(timerReads.front().frame(), frame + bm::kAssetQuietFrames);
        // None of the three may appear: when loading fails, the helper has to return before it
        // creates anything.
        EXPECT_EQ(session.calls().count(n::CREATE_PED) + session.calls().count(n::CREATE_SYNCHRONIZED_SCENE) +
                      session.calls().count(n::CREATE_NEW_SCRIPTED_CONVERSATION),
                  0u);

        const int again = session.frame();
        EXPECT_FALSE(c.load());
        // The same frame number means that the second attempt did not wait for even one frame.
        EXPECT_EQ(session.frame(), again);
        const std::vector<std::string> lines = bmtest::logMessages(session);
        // Read after both attempts, so it also shows that the second one logged nothing.
        ASSERT_EQ(lines.size(), 2u);  // the banner besides
        EXPECT_EQ(lines[1], c.line);
        // The session is ended first, so that problems found while closing it are part of the list
        // checked next.
        session.end();
        EXPECT_EQ(session.problems(), std::vector<std::string>{});
    }
}

TEST_F(EntityCreation, PackagePickups) {
    const int pickup = bm::createPackagePickup(bm::Vector3(7, 8, 9));
    const auto call = session.calls().last(n::CREATE_PICKUP_ROTATE);
    EXPECT_EQ(call->slot(0), 0x80AB931Cu);
    // The position is followed by a rotation of zero on all three axes; the helper takes no
    // rotation from its caller.
    EXPECT_EQ((std::vector<float>{call->f(1), call->f(2), call->f(3), call->f(4), call->f(5), call->f(6)}),
              (std::vector<float>{7, 8, 9, 0, 0, 0}));
    EXPECT_EQ((std::vector<int>{call->i(7), call->i(8), call->i(9), call->i(10), call->i(11)}),
              (std::vector<int>{8, -1, 2, 1, 0}));
    // Stops the test on an unknown handle, because the next line dereferences the entity.
    ASSERT_NE(sim::findEntity(pickup), nullptr);
    EXPECT_EQ(sim::findEntity(pickup)->kind, sim::EntityKind::Pickup);
}

}  // namespace
