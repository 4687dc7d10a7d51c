/*
 * Plays missions from the business app to their end in the simulated game and lists what went
 * wrong. A Player writes a save, starts the planned mission through the app, steps it until the
 * script leaves the mission states, then checks world, save file, counters and log. playSeed mixes
 * in random mishaps. The sweep instead makes a fault-free run that records what each moment
 * called, and from it sweepCases builds the cases that playFaultCase replays with one fault armed.
 * Both runs must draw the same random numbers, or the recorded moments would not fit. Business,
 * mission and world are globals, so one Player lives at a time.
 */
#include "soak.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <sstream>

#include "app/mission_list.h"
#include "business/business_state.h"
#include "business/warehouse_site.h"
#include "world/driving.h"
#include "world/faults.h"
#include "script_host/host.h"
#include "host/log.h"
#include "host/script_state.h"
#include "host/vector3.h"
#include "world/mission_world.h"
#include "missions/mission_record.h"
#include "missions/sell_mission.h"
#include "missions/sell_plan.h"
#include "script_host/native_catalogue.h"
#include "world/ped_combat.h"
#include "world/ped_state.h"
#include "scenarios/scenario.h"
#include "session/session.h"
#include "to_the_app.h"
#include "world/world.h"

namespace soak {
namespace {

// The kind decides which buttons are clicked in the app, what the save file starts with and which
// counters the end of the mission may move.
enum class Kind { SetUp, Resupply, Sale };

// One mission as the player can get it from the app. What the two numbers mean depends on the
// kind, so they must be read together with it.
struct Plan {
    Kind kind;
    int mission = 0;  // resupply: the app's draw (0..5); sale: the variant
    int variant = 0;  // resupply: zone, yard, lot or site (-1 drawn freely); sale: the area
    std::string name;
};

// The list has 31 entries: the set-up, 16 resupplies and 14 sales. A plan's index here is its
// number elsewhere: playSeed picks by it, the sweep uses it as seed and FaultCase stores it, so a
// change of order changes what a given seed or case plays.
const std::vector<Plan>& plans() {
    // Built at the first call and kept for the life of the program; Player holds a reference to
    // one of its entries.
    static const std::vector<Plan> list = [] {
        std::vector<Plan> out;
        out.push_back({Kind::SetUp, 0, -1, "set-up"});
        const struct {
            const char* name;
            int variants;
        } resupplies[] = {{"wanted zone", 5},     {"guarded yard", 3},    {"courier hunt", 0},
                          {"truck heist lot", 3}, {"guarded carrier", 3}, {"gang brawl", 0}};
        // m is both the index in the table above and the number the app draws, so the rows must
        // stay in the app's order.
        for (int m = 0; m < 6; ++m) {
            // A mission without variants still gets one plan, with -1 so that no second draw is
            // forced on the app.
            if (resupplies[m].variants == 0) out.push_back({Kind::Resupply, m, -1, resupplies[m].name});
            for (int v = 0; v < resupplies[m].variants; ++v) {
                out.push_back({Kind::Resupply, m, v, std::string(resupplies[m].name) + " " + std::to_string(v)});
            }
        }
        // Seven sale variants in two areas; area 1 is Los Santos and 0 Blaine County, which the
        // clicks and the counter checks rely on.
        for (int v = 0; v < 7; ++v) {
            for (int area = 0; area < 2; ++area) {
                out.push_back({Kind::Sale, v, area,
                               "sale " + std::to_string(v) + (area == 1 ? " Los Santos" : " Blaine County")});
            }
        }
        return out;
    }();
    return list;
}

// The first state of resupply mission k, in the order the app's draw counts them.
int resupplyStart(int k) {
    // seen is counted up only for resupply definitions, because the && stops before it for the
    // others. With k = 2 the first two are passed over and the third answers.
    int seen = 0;
    for (const bm::MissionDefinition* m : bm::missionDefinitions()) {
        if (m->kind == bm::MissionKind::kResupply && seen++ == k) return m->states.first;
    }
    // Fewer than k + 1 resupplies are defined; startFromTheApp then compares the script's state
    // with -1.
    return -1;
}
// The label hash by which failureNoticeOnScreen knows the notice among the help texts.
constexpr std::uint32_t kFailureNotice = 0x57D93489u;

// Natives the missions call often; one of them now and then throws inside the plug-in's step.
const char* const kFaultNatives[] = {"GET_ENTITY_COORDS",
                                     "CREATE_VEHICLE",
                                     "CREATE_PED",
                                     "ADD_BLIP_FOR_COORD",
                                     "BEGIN_TEXT_COMMAND_PRINT",
                                     "IS_PED_IN_ANY_VEHICLE",
                                     "GET_VEHICLE_ENGINE_HEALTH",
                                     "SET_BLIP_ROUTE",
                                     "REMOVE_BLIP",
                                     "DRAW_MARKER",
                                     "GET_ENTITY_HEALTH",
                                     "IS_ENTITY_DEAD",
                                     "DOES_ENTITY_EXIST",
                                     "CREATE_PICKUP_ROTATE",
                                     "GET_VEHICLE_PED_IS_IN"};

// The figures a mission may move, copied once before it and once after, so that checkRecord can
// judge the differences.
struct Counters {
    int success, failed, sellsLs, failsLs, sellsBc, failsBc, earnings, cash, product;
    bool firstTime;
};

// The values are matched to the fields by position alone. Nearly all are ints, so two swapped
// lines would still compile and put the wrong counters side by side.
Counters counters(const sim::World& w) {
    const bm::BusinessState& b = bm::business();
    return {b.totalResupplySuccess,
            b.totalResupplyFailed,
            b.totalSellsLosSantos,
            b.totalFailsLosSantos,
            b.totalSellsBlaineCountry,
            b.totalFailsBlaineCountry,
            b.totalEarnings,
            w.playerState.stats.at(sim::kCashStatMichael),
            b.product,
            b.firstTime};
}

sim::Vec3 vec(const bm::Vector3& p) { return {p.x, p.y, p.z}; }

// Looks for the label's hash and not for its wording, so the answer does not depend on what text
// the label shows.
bool failureNoticeOnScreen(const sim::ScreenFrame& screen) {
    for (const sim::ScreenText& t : screen.helpTexts) {
        for (const sim::TextComponent& c : t.components) {
            if (c.isLabel && c.labelHash == kFailureNotice) return true;
        }
    }
    return false;
}

// What each moment of a fault-free sweep run asked of the game: where its calls begin in the call
// log and the frame it began in (-1: never reached).
struct Recording {
    // One entry more than there are moments: play fills the last one when the mission is over,
    // which closes the window of the last moment reached.
    std::array<std::size_t, kMoments + 1> firstCall{};
    std::array<int, kMoments + 1> firstFrame{};
    // Tells the moments that came from those that did not; sweepCases reads the other two arrays
    // at a moment only if it is set here.
    std::array<bool, kMoments> reached{};
};

// One player for one game: the flags below only ever go from unset to set, so a second play on the
// same object would start with the findings of the first.
class Player {
public:
    // The plan is kept by reference and has to outlive the player; the entries of plans() do.
    Player(std::uint32_t seed, const Plan& plan) : rng_(seed), plan_(plan) {}
    // A sweep run: the player only moves the mission on; with `fault` the fault is armed at its
    // moment, with `recording` the moments are noted.
    Player(std::uint32_t seed, const Plan& plan, const FaultCase* fault, Recording* recording)
        : rng_(seed), plan_(plan), fault_(fault), recording_(recording), sweep_(true) {}
    // The hook set in startSession captures this, so it has to be taken out before the object
    // goes, or the next frame would call into a dead player.
    ~Player() { sim::setFrameEndHook(nullptr); }
    // A copy would not be the object the frame hook points to.
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    Outcome play();

private:
    // All choices come from one generator, so the number and order of draws are part of a seed's
    // game: one draw more shifts everything after it. The standard leaves the algorithm of the
    // distributions open, so a seed is sure to repeat only with the same standard library.
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    int state() const { return bm::runtime().scriptState; }
    bool inMission() const { return sim::isMissionState(state()); }

    // Runs scenario lines and tells whether they succeeded; what they print is dropped. It serves
    // for orders and for questions alike: "expect phone ringing" is asked just for its answer, and
    // many callers ignore a failure because a random game may have no vehicle or call to act on.
    bool lines(const std::string& text) {
        std::ostringstream out, err;
        return sim::runScenarioText(session_, text, "soak", out, err);
    }
    void problem(const std::string& what) { outcome_.problems.push_back(what); }

    // Notes what a frame showed, at its end: the failure notice, the player inside. Run in every
    // frame, also those a scenario line waits through (the notice shows for 5 s, which a wait
    // of 5000 ms can cover whole).
    void watch() {
        // Once seen, the notice stays noted, although it has long left the screen when checkRecord
        // asks for it.
        failureNoticeSeen_ = failureNoticeSeen_ || failureNoticeOnScreen(sim::currentScreen());
        if (state() == 7) enteredPremises_ = true;
    }
    void startSession();
    bool startFromTheApp();
    void advance();
    void randomAction();
    void moveTo(const sim::Vec3& at);
    void revive();
    int nearestLivingMissionPed() const;
    int missionPickup() const;
    const sim::Blip* targetBlip() const;
    void saleDrops();
    void afterTheMission(const Counters& before);
    void checkRecord(const Counters& before, const Counters& after, const std::vector<std::string>& log);
    void checkSaveFile();
    Moment momentNow() const;
    void noteMoment();
    void arm();

public:
    // Meant to be asked after play, while the session with its call log still exists.
    bool faultReached();
    sim::Session& session() { return session_; }

private:
    std::mt19937 rng_;
    const Plan& plan_;
    // Not owned; null in the soak and in the fault-free sweep run.
    const FaultCase* fault_ = nullptr;
    Recording* recording_ = nullptr;
    // Must stay declared before session_, whose options read it: members are initialised in the
    // order of their declaration.
    bool sweep_ = false;
    // Starts below the first moment, so that noteMoment also enters moment 0 and can arm a fault
    // there.
    int moment_ = -1;  // the last moment the sweep run reached
    // Set at the first try at a drop; for a sale this is what separates being at the target from
    // delivering.
    bool saleDropsTried_ = false;
    // Calls before this index do not count as the fault being reached.
    std::size_t armedAt_ = 0;  // the call log's size when the fault was armed
    bool armed_ = false;
    // The soak keeps no call log (it reads the world); the sweep reads what each moment called.
    sim::Session session_{sim::SessionOptions{16, sweep_, nullptr, true}};
    Outcome outcome_;
    int site_ = 0;
    bool failureNoticeSeen_ = false;
    bool enteredPremises_ = false;
    bool died_ = false;  // the player died during the mission (dying ends the way inside)
    bool endedPaused_ = false;
};

void Player::startSession() {
    // Index into the warehouse sites; the save's ID and the door the player starts at both come
    // from it.
    site_ = uniform(0, 3);
    int supplies = uniform(0, 80);
    // The app starts no resupply with the product full (its confirmation then does nothing), so a
    // resupply is played with room for product; a sale needs some to sell.
    int product = plan_.kind == Kind::Sale       ? uniform(1, 100)
                  : plan_.kind == Kind::Resupply ? uniform(0, 99)
                                                 : uniform(0, 100);
    // The save is written before the session starts, so the script finds it when it loads.
    // FirstTime=1 makes the set-up mission the one still to be done.
    std::string save = "[Factory]\r\nValid=1\r\nID=" + std::to_string(site_) +
                       "\r\nFirstTime=" + (plan_.kind == Kind::SetUp ? "1" : "0") +
                       "\r\nSupply=" + std::to_string(supplies) + "\r\nProductVL=" + std::to_string(product) + "\r\n";
    // One game in five runs with the music switched off.
    if (chance(0.2)) save += "DisableMusic=1\r\n";
    session_.writeFile("Brindlemoor.ini", save);
    session_.start();
    // The sweep plays a game that has its texts, so that a missing label is one it takes away.
    sim::world().everyLabelHasText = sweep_;
    // Set last, when the session is running; from here on watch sees each frame, including those a
    // scenario line waits through.
    sim::setFrameEndHook([this] { watch(); });
}

// On a false answer the problem has already been noted, and play gives up without checking the
// mission.
bool Player::startFromTheApp() {
    const bm::Transform& door = bm::warehouseSites().at(static_cast<std::size_t>(site_)).entrance;
    std::ostringstream doorText;
    doorText << door.position.x << ' ' << door.position.y << ' ' << door.position.z << ' ' << door.rotation.z;
    // The scenario line takes an int: a draw above 2147483647 would not parse, and the plug-in would
    // draw from the random device, so that the same seed played a different game on each run.
    if (!lines("seed-random " + std::to_string(rng_() & 0x7FFFFFFFu) + "\n")) {
        problem("the plug-in's random draws could not be seeded");
        return false;
    }
    // The door's position and heading go into the scenario as text, since the walk to the app is a
    // scenario shared with other code.
    if (!lines(bmtest::fromTheDoorToTheApp(doorText.str()))) {
        problem("the business app did not open");
        return false;
    }
    int start = 0;
    switch (plan_.kind) {
        case Kind::SetUp:
            lines("click 3003\nclick 101\n");
            start = bm::setUpMissionStart();
            break;
        case Kind::Resupply:
            // Forces the app's draws: "guarded yard 1" gives "random 1 1", while "courier hunt"
            // gives just "random 2" and leaves any further draw to the seeded generator.
            lines("random " + std::to_string(plan_.mission) +
                  (plan_.variant >= 0 ? " " + std::to_string(plan_.variant) : "") + "\nclick 3015\nclick 101\n");
            start = resupplyStart(plan_.mission);
            break;
        case Kind::Sale: {
            std::string draws = std::to_string(plan_.mission);
            // This variant gets a second draw of 0 or 1, taken from the player's own generator so
            // that the seed settles it.
            if (plan_.mission == bm::sell::kSingleRun) draws += " " + std::to_string(uniform(0, 1));
            lines("random " + draws + "\nclick " + (plan_.variant == 1 ? "3011" : "3012") + "\n");
            // Clicks on while the app is still in state 9, at most three times, so an app that
            // does not move on cannot hold the run here.
            for (int k = 0; k < 3 && state() == 9; ++k) lines("click 101\n");
            start = bm::sale_state::kCall;
            break;
        }
    }
    // The script must stand in exactly the first state of the planned mission. Without this check
    // a click that started something else would be judged by the wrong rules.
    if (state() != start) {
        problem("the app set state " + std::to_string(state()) + ", not " + std::to_string(start));
        return false;
    }
    return true;
}

// In a vehicle the vehicle is placed; a handle whose entity is gone counts as being on foot.
void Player::moveTo(const sim::Vec3& at) {
    sim::Entity& p = sim::player();
    if (sim::findEntity(p.vehicle)) {
        sim::placeVehicle(p.vehicle, at);
    } else {
        p.position = at;
    }
}

// Does nothing for a living player. The vehicle is cleared before moveTo, otherwise the old
// vehicle would be sent to the warehouse door in the player's place.
void Player::revive() {
    sim::Entity& p = sim::player();
    if (p.health > 0) return;
    p.health = 200;
    p.vehicle = 0;
    moveTo(vec(bm::warehouseSites().at(static_cast<std::size_t>(site_)).entrance.position));
}

// Handle of the closest living ped that was created in a mission state and is still held by the
// script, or 0 if there is none. Passers-by and peds already released are left out, so the player
// does not waste steps on them.
int Player::nearestLivingMissionPed() const {
    const sim::Entity& p = sim::player();
    int best = 0;
    float bestDistance = 1e9f;
    for (const auto& [handle, e] : sim::world().entities) {
        if (e.kind != sim::EntityKind::Ped || handle == sim::world().playerPed || e.health <= 0) continue;
        if (!sim::isMissionState(e.createdInState) || !sim::heldByScript(e)) continue;
        const float d = sim::distanceBetween(p.position, e.position);
        if (d < bestDistance) {
            best = handle;
            bestDistance = d;
        }
    }
    return best;
}

// The first mission pickup not yet collected, or 0 when there is none.
int Player::missionPickup() const {
    for (const auto& [handle, e] : sim::world().entities) {
        if (e.kind == sim::EntityKind::Pickup && !e.collected && sim::isMissionState(e.createdInState)) return handle;
    }
    return 0;
}

// The blip the mission points the player to: one with a route first, else any shown one.
const sim::Blip* Player::targetBlip() const {
    // Kept for the case that no blip has a route. The first shown blip is taken, but a later one
    // with a radius replaces it: of a point, an area and another point, in that order, the area
    // wins. Null means that nothing is shown.
    const sim::Blip* shown = nullptr;
    for (const auto& [handle, b] : sim::world().blips) {
        if (!sim::isMissionState(b.createdInState) || b.display == 0) continue;
        if (b.route) return &b;
        if (!shown || b.radius > 0) shown = &b;
    }
    return shown;
}

// Makes one try at one drop with a randomly chosen vehicle. It may pick a drop already made;
// advance calls it again until the sale ends.
void Player::saleDrops() {
    const bm::MissionRecord& m = bm::mission();
    const int variant = bm::sellMission().sellVariant;
    const int vehicles = static_cast<int>(m.missionVehicles.size());
    if (vehicles == 0) return;
    // Vehicles and drop points are counted from 1 in the scenario lines, hence the k - 1 when the
    // list is read here.
    const int k = uniform(1, vehicles);
    const int points = k - 1 < static_cast<int>(m.dropPointLists.size())
                           ? static_cast<int>(m.dropPointLists[static_cast<std::size_t>(k - 1)].size())
                           : 1;
    // Both branches give a number from 1 to the smaller of points and 5: with 8 points 1 to 5,
    // with 3 points 1 to 3. The inner max keeps the range valid for an empty list, which gives 1.
    const int p = variant == bm::sell::kChain ? 1 + uniform(0, std::max(0, std::min(points, 5) - 1))
                                              : uniform(1, std::max(1, std::min(points, 5)));
    // Set before noteMoment, so that the moment already counts as delivering and its fault is
    // armed before the lines below run.
    saleDropsTried_ = true;
    noteMoment();
    std::string s =
        "sale enter " + std::to_string(k) + "\nwait 1 frames\nsale drive " + std::to_string(p) + "\nwait 1 frames\n";
    // This variant needs a walk to the door before the key press. The other variants get a press
    // on the spot, except the chain, the single run and the parked swap, which get none.
    if (variant == bm::sell::kDoorToDoor) {
        s += "sale door " + std::to_string(p) + "\nwait 1 frames\npress 0 190\nwait 1 frames\n";
    } else if (variant != bm::sell::kChain && variant != bm::sell::kSingleRun && variant != bm::sell::kParkedSwap) {
        s += "press 0 190\nwait 1 frames\n";
    }
    // The result is ignored: in a random game the vehicle may be wrecked by now, and then the next
    // step tries again.
    lines(s);
}

// The step that moves the mission on from where it stands.
void Player::advance() {
    // First of all, since a dead player can neither drive nor collect.
    revive();
    const int s = state();
    bm::MissionRecord& m = bm::mission();
    sim::Entity& p = sim::player();
    const bm::WarehouseSite& site = bm::warehouseSites().at(static_cast<std::size_t>(site_));
    // A ringing phone takes up the whole step. The soak declines one call in five; the sweep
    // answers without drawing a number.
    if (lines("expect phone ringing\n")) {
        lines(sweep_ || chance(0.8) ? "phone answer\n" : "phone decline\n");
        return;
    }
    // Brings the cargo vehicle home in two steps: one call seats the player in it, the next puts
    // it at the delivery point. The frames run in between let the mission notice that the player
    // has it.
    auto cargoRun = [&] {
        const int cargo = m.missionVehicles.empty() ? 0 : m.missionVehicles[0];
        sim::Entity* v = sim::findEntity(cargo);
        if (!v) return;
        if (p.vehicle != cargo) {
            p.position = v->position;
            // Seat -1 is the driver's seat.
            sim::seatPed(sim::world().playerPed, cargo, -1);
        } else {
            sim::placeVehicle(cargo, vec(site.deliveryPoint));
        }
    };
    switch (s) {
        case 14:
        case 19:
        case 24:
        case 36:
        case 37:
            cargoRun();
            break;
        // Goes to the target, makes sure that there is a wanted level and then stays for five
        // seconds of game time.
        case 18:
            if (const sim::Blip* b = targetBlip()) moveTo(sim::blipPosition(*b));
            if (sim::pedState().wantedLevel == 0) lines("wanted level " + std::to_string(uniform(1, 5)) + "\n");
            lines("wait 5000 ms\n");
            break;
        case 28:
        case 42:
        case 50:
            // Kills one ped per step, so a mission with several guards passes through here several
            // times.
            if (const int ped = nearestLivingMissionPed()) sim::findEntity(ped)->health = 0;
            break;
        case 29:
        case 30:
        case 43:
        case 51:
            if (const int pickup = missionPickup()) {
                // Off the vehicle first, so that the player stands on the pickup in person.
                p.vehicle = 0;
                p.position = sim::findEntity(pickup)->position;
            }
            break;
        case 31:
        case 44:
        case 52:
            // These states end at the warehouse door on foot.
            p.vehicle = 0;
            p.position = vec(site.entrance.position);
            break;
        case bm::sale_state::kMeeting:
            lines("sale meeting\n");
            break;
        case bm::sale_state::kDriving:
            saleDrops();
            break;
        // States without a move of their own: follow the blip, or just let frames pass when none
        // is shown.
        default:
            if (const sim::Blip* b = targetBlip()) moveTo(sim::blipPosition(*b));
            break;
    }
}

// One of sixteen equally likely mishaps; 0 to 14 have a case and 15 falls to the default, damage
// to the bodywork. Several may find nothing to act on, and the step then passes without effect.
void Player::randomAction() {
    sim::Entity& p = sim::player();
    const int pick = uniform(0, 15);
    switch (pick) {
        case 0: {  // drive or walk away, far or near
            // 50 to 2500 units in any direction at the same height; 0.0174533 turns degrees into
            // radians, so 90 degrees and 100 units add 100 to y.
            const float r = static_cast<float>(uniform(50, 2500));
            const float a = static_cast<float>(uniform(0, 359)) * 0.0174533f;
            moveTo({p.position.x + r * std::cos(a), p.position.y + r * std::sin(a), p.position.z});
            break;
        }
        case 1:
            lines("leave vehicle\n");
            break;
        case 2:
            lines(chance(0.5) ? "enter vehicle nearest\n" : "enter vehicle\n");
            break;
        case 3:
            lines("damage vehicle engine " + std::to_string(uniform(-100, 1000)) + "\n");
            break;
        case 4:
            if (chance(0.5)) lines("damage vehicle wreck\n");
            if (state() == bm::sale_state::kDriving && chance(0.5)) {
                lines("leave vehicle\nsale wreck " + std::to_string(uniform(1, 4)) + "\n");
            }
            break;
        case 5:  // death, respawned later
            p.health = 0;
            // Remembered for checkRecord, which then no longer demands that a delivery led into
            // the premises.
            died_ = true;
            // Leaves the player dead for up to 40 frames, so the mission has time to react to the
            // death before the revival.
            lines("wait " + std::to_string(uniform(1, 40)) + " frames\n");
            revive();
            break;
        case 6:  // the player walks up to the nearest guard, within its seeing range, and is seen
            if (const int ped = nearestLivingMissionPed()) {
                // The scenario names peds by index and not by handle, so the index is searched
                // for; the limit of 1000 keeps the search from running on if the ped is not found.
                int index = 0;
                while (sim::pedWithIndex(index) != ped && index < 1000) ++index;
                // Stands 4 units beside the ped, then makes the ped see the player.
                const sim::Vec3 at = sim::findEntity(ped)->position;
                std::ostringstream walk;
                walk << "move " << at.x + 4.0f << ' ' << at.y << ' ' << at.z << "\nlet ped index " << index
                     << " see player\n";
                lines(walk.str());
            }
            break;
        case 7:
            lines("wanted level " + std::to_string(uniform(0, 5)) + "\n");
            break;
        case 8:
            lines("collect\n");
            break;
        case 9:
            lines("phone ring " + std::to_string(uniform(0, 15)) + "\n");
            break;
        case 10:
            lines(chance(0.5) ? "phone answer\n" : "phone hangup\n");
            break;
        case 11:
            lines("pausemenu on\nwait " + std::to_string(uniform(1, 60)) + " frames\npausemenu off\n");
            // A mission that ended behind the pause menu may have shown its notice there.
            if (!inMission()) endedPaused_ = true;
            break;
        case 12:
            // A throw is kept rare, 0.15 of one action in sixteen or just under 1 in 100, so that
            // most games get far enough to test the rest. uniform includes its upper end, hence
            // the size minus 1.
            if (chance(0.15))
                lines(std::string("fault ") + kFaultNatives[uniform(0, std::size(kFaultNatives) - 1)] + "\n");
            break;
        case 13:
            if (const int ped = nearestLivingMissionPed(); ped && chance(0.5)) sim::findEntity(ped)->health = 0;
            break;
        case 14:
            lines("health " + std::to_string(uniform(1, 200)) + "\n");
            break;
        default:
            lines("damage vehicle body " + std::to_string(uniform(0, 1000)) + "\n");
            break;
    }
}

// Reads the save as text, independently of the plug-in's own reader, and checks form, ranges and
// the presence of the main keys.
void Player::checkSaveFile() {
    const std::optional<std::string> file = session_.readFile("Brindlemoor.ini");
    if (!file) {
        problem("no save file");
        return;
    }
    std::istringstream in(*file);
    std::string line;
    bool section = false;
    std::map<std::string, long long> values;
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a Windows line end in place; with it the section
        // name and the figures would not match.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line == "[Factory]") {
            section = true;
            continue;
        }
        const std::size_t eq = line.find('=');
        // A figure ahead of [Factory], or any line there without an equals sign, is noted, and the
        // reading goes on with the next line.
        if (!section || eq == std::string::npos) {
            problem("save file line does not parse: " + line);
            continue;
        }
        std::string key = line.substr(0, eq);  // keys are read in any case
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::string value = line.substr(eq + 1);
        if (value == "True" || value == "true") {
            values[key] = 1;
        } else if (value == "False" || value == "false") {
            values[key] = 0;
        } else {
            try {
                std::size_t used = 0;
                // stoll stops at the first character that is no digit, so the length it used is
                // compared with the whole: "12x" uses 2 of 3 characters and is reported.
                values[key] = std::stoll(value, &used);
                if (used != value.size()) throw std::invalid_argument(value);
            } catch (const std::exception&) {
                problem("save file value does not parse: " + line);
            }
        }
    }
    for (const auto& [key, value] : values) {
        // Any figure must lie between 0 and the largest 32-bit int, unless its key sets a tighter
        // limit below; supply=101 is reported, totalearnings=101 is not.
        long long lo = 0, hi = 2147483647;
        if (key == "supply" || key == "productvl") hi = 100;
        if (key == "id") hi = 3;
        if (key == "valid" || key == "firsttime" || key == "producing" || key == "disablemusic" ||
            key.find("upgrade") != std::string::npos) {
            hi = 1;
        }
        if (value < lo || value > hi) problem("save file figure out of range: " + key + "=" + std::to_string(value));
    }
    // Written in lower case, because the keys were lowered when they were read.
    for (const char* key : {"valid", "id", "supply", "productvl", "totalresupplysuccess", "totalresupplyfailed",
                            "totalearnings", "totalsellslossantos", "totalfailslossantos", "totalsellsblainecountry",
                            "totalfailsblainecountry", "producing"}) {
        if (!values.count(key)) problem(std::string("save file lacks ") + key);
    }
}

// Takes the end of the mission from the log, then holds the counters, the money and the notice
// against it. The log is the claim and the record has to agree with it.
void Player::checkRecord(const Counters& before, const Counters& after, const std::vector<std::string>& log) {
    int starts = 0, ends = 0, faults = 0;
    bool faultAfterTheEnd = false;  // in the hand-over that follows a booked end
    std::string name;
    std::string result;
    for (const std::string& line : log) {
        if (const std::size_t at = line.find("Mission started: "); at != std::string::npos) {
            ++starts;
            name = line.substr(at + std::strlen("Mission started: "));
        }
        if (const std::size_t at = line.find("Mission ended: "); at != std::string::npos) {
            ++ends;
            // "Mission ended: NAME, RESULT[: figures]", NAME as the start named it.
            const std::string head = "Mission ended: " + name + ", ";
            // Cuts off the name that the start line gave. If the end names another mission, the
            // whole text is kept, so it matches no known result and is reported below.
            result = line.compare(at, head.size(), head) == 0 ? line.substr(at + head.size()) : line.substr(at);
        }
        if (line.find("Caught a fault") != std::string::npos) {
            ++faults;
            outcome_.detail = line;
            // Each caught fault sets this anew, so the last one decides whether the fault came
            // after the booked end.
            faultAfterTheEnd = ends > 0;
        }
    }
    // Without a start or an end in the log there is no result to read, so this case is settled
    // here and returns before the rules for a started mission.
    if (starts == 0 && ends == 0 && faults > 0) {
        // Cut short in its call state before it began (before the call was placed): nothing of it
        // ran, so nothing may have moved.
        outcome_.end = End::Fault;
        if (after.success != before.success || after.failed != before.failed || after.sellsLs != before.sellsLs ||
            after.sellsBc != before.sellsBc || after.failsLs != before.failsLs || after.failsBc != before.failsBc ||
            after.earnings != before.earnings || after.cash != before.cash || after.product < before.product ||
            after.firstTime != before.firstTime) {
            problem("a mission cut short before it began changed the record");
        }
        return;
    }
    // The result without its figures: the part before the colon, or all of it when there is none.
    const std::string kind = result.substr(0, result.find(':'));
    if (result.rfind("cut short", 0) == 0) {
        outcome_.end = End::Fault;
    } else if (kind == "delivered" || kind == "sold" || kind == "partly sold") {
        outcome_.end = End::Passed;
    } else if (kind == "failed" || kind == "nothing sold") {
        outcome_.end = End::Failed;
    } else {
        problem("the log names no end of the mission (result '" + result + "')");
        return;
    }
    // Just this exact wording blames a fault; a mission cut short for another reason needs no
    // caught fault in the log.
    if (outcome_.end == End::Fault && faults == 0 && result == "cut short by a fault") {
        problem("the mission was cut short by a fault the log does not name");
    }
    if (starts != 1 || ends != 1) {
        problem("the log has " + std::to_string(starts) + " mission starts and " + std::to_string(ends) + " ends");
    }
    const bool passed = outcome_.end == End::Passed;
    const bool failed = outcome_.end == End::Failed;
    // Notes a broken rule together with the announced end, so the message tells which rules were
    // applied.
    auto expect = [&](bool holds, const std::string& what) {
        if (!holds)
            problem("the record does not match the announced " + std::string(endName(outcome_.end)) + ": " + what);
    };
    switch (plan_.kind) {
        case Kind::SetUp:
            // The set-up is done once and for all by passing it; after a failure or a fault it
            // must still be open.
            expect(after.firstTime == !passed, "the set-up still to be done is " + std::to_string(after.firstTime));
            expect(after.success == before.success && after.failed == before.failed, "resupply counters changed");
            break;
        case Kind::Resupply:
            // Success and failure are checked apart: a mission cut short by a fault is neither, so
            // both counters must then stand still.
            expect(after.success == before.success + (passed ? 1 : 0),
                   "successes " + std::to_string(before.success) + " -> " + std::to_string(after.success));
            expect(after.failed == before.failed + (failed ? 1 : 0),
                   "failures " + std::to_string(before.failed) + " -> " + std::to_string(after.failed));
            // A fault caught in the hand-over after the booking leaves the player at the door
            // (the way in is the door's own); the supplies come in all the same.
            expect(!passed || enteredPremises_ || died_ || faultAfterTheEnd,
                   "a delivery without the way into the premises");
            expect(!passed || bm::business().pendingSupplies == -1, "the delivered supplies never came in");
            break;
        case Kind::Sale: {
            // The area played decides which pair of counters may move; the other pair is added up
            // and must give 0, so a sale booked to the wrong area is found.
            const bool ls = plan_.variant == 1;
            const int sells = ls ? after.sellsLs - before.sellsLs : after.sellsBc - before.sellsBc;
            const int fails = ls ? after.failsLs - before.failsLs : after.failsBc - before.failsBc;
            const int other = ls ? after.sellsBc - before.sellsBc + after.failsBc - before.failsBc
                                 : after.sellsLs - before.sellsLs + after.failsLs - before.failsLs;
            expect(sells == (passed ? 1 : 0) && fails == (failed ? 1 : 0) && other == 0,
                   "sale counters moved by " + std::to_string(sells) + " sold, " + std::to_string(fails) + " failed, " +
                       std::to_string(other) + " in the other area");
            const int earned = after.earnings - before.earnings;
            // Earnings and cash are kept in different places, the business record and the player's
            // stat, and have to rise by the same sum.
            expect(earned == after.cash - before.cash, "earnings " + std::to_string(earned) + " but cash moved by " +
                                                           std::to_string(after.cash - before.cash));
            expect(passed ? earned > 0 : earned == 0, "earnings moved by " + std::to_string(earned));
            // A sale that ran to its end uses up the product whether it passed or failed.
            if (outcome_.end != End::Fault) expect(after.product == 0, "product " + std::to_string(after.product));
            // Cut short before anything was sold, the sale keeps the product.
            if (outcome_.end == End::Fault && sells == 0) {
                expect(after.product >= before.product, "product " + std::to_string(before.product) + " -> " +
                                                            std::to_string(after.product) + " without a sale");
            }
            break;
        }
    }
    if (plan_.kind != Kind::Sale) {
        // More product is fine here, less is not: set-up and resupply sell nothing, so cash and
        // earnings must not move either.
        expect(after.product >= before.product, "product " + std::to_string(before.product) + " -> " +
                                                    std::to_string(after.product) + " without a sale");
        expect(after.cash == before.cash, "cash moved by " + std::to_string(after.cash - before.cash));
        expect(after.earnings == before.earnings,
               "earnings moved by " + std::to_string(after.earnings - before.earnings));
    }
    // A failed sale is not held to this. A mission that ended behind the pause menu is let off
    // too, as its notice may have come and gone there.
    if ((outcome_.end == End::Fault || (failed && plan_.kind != Kind::Sale)) && !failureNoticeSeen_ && !endedPaused_) {
        problem("a mission that ended " + std::string(endName(outcome_.end)) + " showed no failure notice");
    }
}

// The messages the plug-in logged in this session, without their clock stamps.
std::vector<std::string> logMessages(const sim::Session& session) {
    // Flushed first, or the last messages could still be missing from the file that is read next.
    bm::flushLog();
    std::istringstream in(session.readFile(bm::kLogFileName).value_or(""));
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) out.push_back(line.size() > 9 ? line.substr(9) : line);
    return out;
}

// Gives the game time to settle, then checks that nothing of the mission is left, and last the
// save and the record. The order matters: supplies and notice arrive some time after the mission's
// last state.
void Player::afterTheMission(const Counters& before) {
    // Back to the player's own play: the screen lit, control given back, the supplies applied;
    // the failure notice, when there is one, shows once the screen is lit.
    sim::setFrameMs(16);
    revive();
    // Returns early once the screen is lit and control is back, and gives up after 1500 frames;
    // the checks below then report what is still missing.
    session_.runUntil([&] { return sim::screenFadedIn() && sim::world().playerState.control; }, 1500);
    // At 16 ms a frame this is 1920 ms more, in which watch can catch a notice that waited for the
    // light.
    session_.runFrames(120);
    // Inside after a delivery: the supplies come in, then the player walks out through the exit,
    // where the mission's restrictions must be gone.
    if (state() == 7) {
        session_.runFor(1600);
        // Puts the player at the exit inside the premises, where the key press in the lines below
        // leads out.
        sim::player().position = {1088.6377f, -3187.5063f, -38.99347f};
        lines(
            "wait until control within 600 frames\nwait 2 frames\npress 0 51\nwait until state 0 within 600 "
            "frames\nwait until control within 600 frames\nwait 2 frames\n");
        if (state() != 0)
            problem("the player could not leave the premises after the mission (state " + std::to_string(state()) +
                    ")");
    }

    for (const std::string& left : sim::missionLeftovers()) problem(left);
    if (!sim::pedCombat().groups.empty()) {
        problem(std::to_string(sim::pedCombat().groups.size()) + " relationship groups left");
    }
    const sim::World& w = sim::world();
    if (!w.playerState.control) problem("the player has no control");
    if (!sim::screenFadedIn()) problem("the screen is not faded in");
    if (!w.playerState.hudShown || !w.playerState.radarShown) problem("HUD or radar hidden");
    if (!sim::canSwitchWeapons(w.playerPed)) problem("weapon switching forbidden");
    if (!w.randomTrains) problem("random trains off");
    if (sim::pedState().maxWantedLevel != 5) {
        problem("maximum wanted level " + std::to_string(sim::pedState().maxWantedLevel));
    }
    if (!w.particleEffects.looped.empty()) problem("looped effects still burning");
    if (bm::mission().loggedName) problem("a mission is still logged as running");

    // One more frame before the save file is read, after the player has left the premises.
    lines("wait 1 frames\n");
    checkSaveFile();
    const std::vector<std::string> log = logMessages(session_);
    // The second set of counters is taken here, after the waiting, so that supplies and bookings
    // that come late are included.
    checkRecord(before, counters(w), log);
    // With a problem, the log's lines from the mission's start on tell what happened.
    if (!outcome_.problems.empty()) {
        // Turns on at the start line and stays on; without such a line no log is added to the
        // outcome.
        bool from = false;
        for (const std::string& line : log) {
            from = from || line.find("Mission started: ") != std::string::npos;
            if (from) outcome_.log.push_back(line);
        }
    }
}

// Works out the moment from the script state, and for what the state cannot tell from
// cargoCollected or from the player's own try at a drop.
Moment Player::momentNow() const {
    const int s = state();
    const bm::MissionDefinition* running = bm::missionAt(s);
    // The opening states at the front of each mission all count as the call, and so does a state
    // that belongs to no mission.
    if (running == nullptr || s < running->states.first + bm::kMissionOpeningStates) return Moment::Call;
    if (plan_.kind == Kind::Sale) {
        if (s == bm::sale_state::kMeeting) return Moment::OnTheWay;
        return saleDropsTried_ ? Moment::Delivering : Moment::AtTheTarget;
    }
    if (bm::business().cargoCollected) return Moment::Delivering;
    // The first state after the opening is the way there; later ones, as long as the cargo is not
    // collected, count as being at the target.
    if (s == running->states.first + bm::kMissionOpeningStates) return Moment::OnTheWay;
    return Moment::AtTheTarget;
}

// Moments only move on; one skipped (a mission that collects its cargo in the step that reaches
// the target) begins where the next does.
void Player::noteMoment() {
    if (!sweep_ || !inMission()) return;
    const int now = static_cast<int>(momentNow());
    // Steps through the moments one by one. Going from 1 straight to 3 notes 2 and 3 at the same
    // call and frame, so the window of 2 is empty and yields no cases.
    while (moment_ < now) {
        ++moment_;
        if (recording_) {
            recording_->firstCall[static_cast<std::size_t>(moment_)] = session_.calls().size();
            recording_->firstFrame[static_cast<std::size_t>(moment_)] = sim::currentFrame();
            recording_->reached[static_cast<std::size_t>(moment_)] = true;
        }
        // moment_ takes each value once, so the fault is armed once at most.
        if (fault_ && static_cast<int>(fault_->moment) == moment_) arm();
    }
}

void Player::arm() {
    // Taken before the fault is set, so that a call made from here on can prove that it was
    // reached.
    armedAt_ = session_.calls().size();
    armed_ = true;
    switch (fault_->kind) {
        case FaultKind::Throw:
            lines("fault " + fault_->what + "\n");
            break;
        case FaultKind::CreationZero:
            // The text may carry a count: "CREATE_PED after 2" lets two calls through and refuses
            // the third, counted from this moment on.
            lines("refuse " + fault_->what + "\n");
            break;
        case FaultKind::AssetNeverLoads:
            lines("missing " + fault_->what + "\n");
            break;
        case FaultKind::MissingLabel: {
            // The text is a hash in hexadecimal with 0x in front, which stoul accepts for base 16.
            const auto hash = static_cast<std::uint32_t>(std::stoul(fault_->what, nullptr, 16));
            sim::world().removedLabels.insert(hash);
            // Forgets that the label was asked for earlier, so that faultReached finds it again
            // only if it is asked for after the removal.
            sim::world().labelsAsked.erase(hash);
            break;
        }
    }
}

// Whether the armed fault came: the native was called, the asset requested, the label asked for.
bool Player::faultReached() {
    // The run ended before the fault's moment came.
    if (!armed_) return false;
    switch (fault_->kind) {
        case FaultKind::Throw:
            // A sweep run sets a single fault, so none pending means that it was thrown.
            return sim::pendingFaults() == 0;
        case FaultKind::CreationZero:
            return sim::pendingRefusals() == 0;
        case FaultKind::AssetNeverLoads: {
            // Splits "model 0x..." or "movie name" at the first space, the form in which
            // requestedAsset wrote it.
            const std::string kind = fault_->what.substr(0, fault_->what.find(' '));
            const std::string name = fault_->what.substr(fault_->what.find(' ') + 1);
            const sim::CallLog& calls = session_.calls();
            for (std::size_t k = armedAt_; k < calls.size(); ++k) {
                const sim::Call c = calls.at(k);
                const sim::NativeInfo* info = sim::findNative(c.hash());
                if (!info || !info->name.starts_with("REQUEST_")) continue;
                if (kind == "model") {
                    char text[16];
                    // Written just as requestedAsset writes it; the cast keeps the low 32 bits, so
                    // a sign-extended hash compares equal.
                    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(c.slot(0)));
                    if (info->name == "REQUEST_MODEL" && name == text) return true;
                } else if (c.hasText(0) && c.text(0) == name) {
                    return true;
                }
            }
            // A vehicle model the game reports missing is never requested: its image check counts.
            if (kind == "model") {
                for (const sim::Call& c : calls.find(bm::native::IS_MODEL_IN_CDIMAGE)) {
                    char text[16];
                    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(c.slot(0)));
                    // find returns calls from the whole log, so those made before the arming have
                    // to be sorted out by their index.
                    if (c.index() >= armedAt_ && name == text) return true;
                }
            }
            return false;
        }
        case FaultKind::MissingLabel:
            return sim::world().labelsAsked.count(static_cast<std::uint32_t>(std::stoul(fault_->what, nullptr, 16))) !=
                   0;
    }
    return false;
}

// Runs the whole game and returns what it found. The outcome also comes back early, with its
// problem noted, when the mission does not start or does not end.
Outcome Player::play() {
    outcome_.plan = plan_.name;
    startSession();
    session_.runFrames(2);
    if (!startFromTheApp()) return outcome_;
    // Taken when the app has started the mission, so that just what the mission itself moves
    // counts.
    const Counters before = counters(sim::world());

    // The mission runs until it leaves the mission states; the opening's call and title card are
    // left to run, and from the mission's own first step the player also does random things.
    constexpr int kMaxSteps = 3000;
    // Bounds a mission that never ends; with 1 to 12 frames after each step, 3000 steps are at
    // most 36000 frames plus the waits in the scenario lines.
    int steps = 0;
    for (; steps < kMaxSteps && inMission(); ++steps) {
        // Now and then the soak changes the frame time, from 8 ms up to a jerky 250 ms; the sweep
        // keeps it steady.
        if (!sweep_ && chance(0.2)) sim::setFrameMs(uniform(8, 250));
        // Before the step, so that a fault is armed before the player's move can lead to the call
        // it is meant for.
        noteMoment();
        const int s = state();
        const bm::MissionDefinition* running = bm::missionAt(s);
        const bool opening = running != nullptr && s < running->states.first + bm::kMissionOpeningStates;
        if (opening) {
            if (lines("expect phone ringing\n")) {
                // The soak sometimes answers and then declines, to try that way out of the opening
                // too.
                lines(sweep_ || chance(0.85) ? "phone answer\n" : "phone answer and decline\n");
            }
        } else if (sweep_ || chance(0.45)) {
            advance();
        } else {
            randomAction();
        }
        // A vehicle deleted by the script or the game leaves its handle behind; cleared, the
        // player counts as being on foot again.
        if (sim::findEntity(sim::player().vehicle) == nullptr) sim::player().vehicle = 0;
        // An uneven number of frames between moves, so that they do not always meet the script at
        // the same point. The sweep draws it as well, from the same seed in both of its runs.
        session_.runFrames(uniform(1, 12));
    }
    if (recording_) {
        // The end of the mission closes the last moment's window; calls made while cleaning up
        // afterwards belong to no moment.
        recording_->firstCall[kMoments] = session_.calls().size();
        recording_->firstFrame[kMoments] = sim::currentFrame();
    }
    if (inMission()) {
        outcome_.end = End::Unfinished;
        problem("the mission still runs after " + std::to_string(steps) + " steps, in state " +
                std::to_string(state()));
        // The checks after a mission would only report the running mission's own things as left
        // over, so they are skipped.
        return outcome_;
    }
    afterTheMission(before);
    session_.end();
    // Read after the session has ended, so that problems found while it shuts down are included.
    for (const std::string& p : session_.problems()) problem("simulator: " + p);
    return outcome_;
}

}  // namespace

const char* endName(End end) {
    switch (end) {
        case End::Passed:
            return "passed";
        case End::Failed:
            return "failed";
        case End::Fault:
            return "fault";
        case End::Unfinished:
            break;
    }
    return "unfinished";
}

int planCount() { return static_cast<int>(plans().size()); }

// at throws for a number outside the list, so a wrong plan number shows at once.
std::string planName(int plan) { return plans().at(static_cast<std::size_t>(plan)).name; }

// Seeds that differ by 31 play the same plan with other random choices: 1 and 32 both give "wanted
// zone 0".
Outcome playSeed(std::uint32_t seed) {
    const Plan& plan = plans()[seed % plans().size()];
    Player player(seed, plan);
    return player.play();
}

const char* momentName(Moment moment) {
    switch (moment) {
        case Moment::Call:
            return "the call";
        case Moment::OnTheWay:
            return "on the way";
        case Moment::AtTheTarget:
            return "at the target";
        case Moment::Delivering:
            break;
    }
    return "delivering";
}

const char* faultKindName(FaultKind kind) {
    switch (kind) {
        case FaultKind::Throw:
            return "native throws";
        case FaultKind::CreationZero:
            return "creation answers 0";
        case FaultKind::AssetNeverLoads:
            return "asset never loads";
        case FaultKind::MissingLabel:
            break;
    }
    return "missing label";
}

// One variant of each resupply, and the sales in one area, keep the number of cases down. The
// names are looked up in plans(); one that matches no plan is passed over without a word, so a
// renamed plan has to be renamed here too.
std::vector<int> sweepPlans() {
    static const char* const names[] = {"set-up",
                                        "wanted zone 0",
                                        "guarded yard 0",
                                        "courier hunt",
                                        "truck heist lot 0",
                                        "guarded carrier 0",
                                        "gang brawl",
                                        "sale 0 Los Santos",
                                        "sale 1 Los Santos",
                                        "sale 2 Los Santos",
                                        "sale 3 Los Santos",
                                        "sale 4 Los Santos",
                                        "sale 5 Los Santos",
                                        "sale 6 Los Santos"};
    std::vector<int> out;
    for (const char* name : names) {
        for (int p = 0; p < planCount(); ++p) {
            if (planName(p) == name) out.push_back(p);
        }
    }
    return out;
}

namespace {

// A native that makes something and answers with its handle.
bool isCreation(const sim::NativeInfo& info) {
    // The return code must be one of these letters and the name must begin as a creation does;
    // both are needed, since handles are also returned by natives that merely look something up.
    return std::string_view("PVOKBCE").find(info.returns) != std::string_view::npos &&
           (info.name.starts_with("CREATE_") || info.name.starts_with("ADD_BLIP_FOR_"));
}

// The asset a request names, as a `missing` line names it; empty for a request of something else.
std::string requestedAsset(const sim::Call& c, const sim::NativeInfo& info) {
    // Room for "0x", eight digits and the closing zero, 11 characters in all.
    char text[16];
    if (info.name == "REQUEST_MODEL") {
        std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(c.slot(0)));
        return std::string("model ") + text;
    }
    // The requests below name their asset by text in the first argument; one without text there is
    // of no use to a `missing` line.
    if (!c.hasText(0)) return {};
    if (info.name == "REQUEST_SCALEFORM_MOVIE") return "movie " + c.text(0);
    if (info.name == "REQUEST_ANIM_DICT") return "animdict " + c.text(0);
    if (info.name == "REQUEST_ADDITIONAL_TEXT_FOR_DLC" || info.name == "REQUEST_ADDITIONAL_TEXT") {
        return "textblock " + c.text(0);
    }
    if (info.name == "REQUEST_STREAMED_TEXTURE_DICT") return "texturedict " + c.text(0);
    if (info.name == "REQUEST_NAMED_PTFX_ASSET") return "ptfx " + c.text(0);
    return {};
}

// Keeps the order in which the items were first seen, which makes the numbering of the cases
// repeatable.
void addOnce(std::vector<std::string>& list, const std::string& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// The plan's seed: the same game in the fault-free run and in each case.
std::uint32_t sweepSeed(int plan) { return static_cast<std::uint32_t>(plan); }

}  // namespace

// Plays each sweep plan once without a fault and turns what it called into cases, ordered by plan,
// moment and kind. The same build thus gives the same numbers each time, which lets a run be split
// into shards by case number.
std::vector<FaultCase> sweepCases() {
    std::vector<FaultCase> cases;
    for (const int plan : sweepPlans()) {
        Recording recording;
        Player player(sweepSeed(plan), plans()[static_cast<std::size_t>(plan)], nullptr, &recording);
        // The outcome of this run is not looked at; it is played for its recording.
        player.play();
        const sim::CallLog& calls = player.session().calls();
        for (int m = 0; m < kMoments; ++m) {
            if (!recording.reached[static_cast<std::size_t>(m)]) continue;
            // A moment's window ends where the next reached one begins.
            int next = m + 1;
            while (next < kMoments && !recording.reached[static_cast<std::size_t>(next)]) ++next;
            const std::size_t from = recording.firstCall[static_cast<std::size_t>(m)];
            // When no later moment was reached, next is kMoments, and the window ends where play
            // noted the mission's end.
            const std::size_t to = recording.firstCall[static_cast<std::size_t>(next)];
            std::array<std::vector<std::string>, kFaultKinds> found;
            // Begins anew for each moment, because the refusal too is counted from the moment at
            // which it is armed.
            std::map<std::string, int> creations;  // calls of each creation native so far in the moment
            for (std::size_t k = from; k < to && k < calls.size(); ++k) {
                const sim::Call c = calls.at(k);
                const sim::NativeInfo* info = sim::findNative(c.hash());
                if (!info) continue;
                const std::string name(info->name);
                // One case per native and moment, however often it is called there: the armed
                // throw meets the first such call.
                addOnce(found[static_cast<std::size_t>(FaultKind::Throw)], name);
                // Every creation is refused in a case of its own: the one the mission cannot go on
                // without is often not the first of its native.
                if (isCreation(*info)) {
                    // The count before this call: the first gives the bare name, the third
                    // "CREATE_PED after 2".
                    const int before = creations[name]++;
                    found[static_cast<std::size_t>(FaultKind::CreationZero)].push_back(
                        before == 0 ? name : name + " after " + std::to_string(before));
                }
                const std::string asset = requestedAsset(c, *info);
                if (!asset.empty()) addOnce(found[static_cast<std::size_t>(FaultKind::AssetNeverLoads)], asset);
            }
            // Labels are noted by the frame in which they were asked for and not in the call log,
            // so their window is cut by frames.
            const int firstFrame = recording.firstFrame[static_cast<std::size_t>(m)];
            const int lastFrame = recording.firstFrame[static_cast<std::size_t>(next)];
            std::vector<std::pair<int, std::uint32_t>> labels;
            for (const auto& [hash, frame] : sim::world().labelsAsked) {
                if (frame >= firstFrame && frame < lastFrame) labels.emplace_back(frame, hash);
            }
            // Sorted by frame and then by hash, so that the order does not hang on how the world
            // stores its labels.
            std::sort(labels.begin(), labels.end());
            for (const auto& [frame, hash] : labels) {
                char text[16];
                std::snprintf(text, sizeof text, "0x%08X", hash);
                found[static_cast<std::size_t>(FaultKind::MissingLabel)].push_back(text);
            }
            for (int kind = 0; kind < kFaultKinds; ++kind) {
                for (const std::string& what : found[static_cast<std::size_t>(kind)]) {
                    cases.push_back({plan, static_cast<Moment>(m), static_cast<FaultKind>(kind), what});
                }
            }
        }
        player.session().end();
    }
    return cases;
}

// The player keeps a pointer to the case, which outlives it here. It gets the seed of the
// recording run, so up to the arming it plays the same game.
SweepOutcome playFaultCase(const FaultCase& c) {
    SweepOutcome out;
    Player player(sweepSeed(c.plan), plans()[static_cast<std::size_t>(c.plan)], &c, nullptr);
    out.outcome = player.play();
    // Asked after play and before the player goes, as the answer comes from its call log and from
    // the world.
    out.reached = player.faultReached();
    return out;
}

}  // namespace soak
