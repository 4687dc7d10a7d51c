// Scenario lines for the missions: driving the player's vehicle, damaging it, and expectations on
// what a mission has put into the world, the feed and the frontend sounds:
//
//     drive to 1000 -3000 5.5
//     put vehicle 581.4 -2807 6.1 58
//     put ped index 2 300 200 40
//     damage vehicle engine 0.9
//     damage vehicle health 1200
//     expect mission blips 1 sprite 501 display 2
//     expect mission entities 0
//     expect feed contains Supplies
//     expect sound PICK_UP
#include <cmath>
#include <cstdio>
#include <string>

#include "scenario.h"
#include "world/driving.h"
#include "world/frontend.h"
#include "world/mission_world.h"
#include "world/world.h"

namespace sim {
namespace {

constexpr const char* kDriveUsage = "drive to X Y Z [at SPEED] (metres a second, default 25)";
constexpr const char* kPutUsage = "put vehicle X Y Z [HEADING] | put ped index N X Y Z";
constexpr const char* kDamageUsage =
    "damage vehicle engine N | damage vehicle body N | damage vehicle health N | damage vehicle wreck";
constexpr const char* kMissionUsage =
    "expect mission blips N [sprite S] [colour C] [display D] [alpha A] [route on|off] | "
    "expect mission entities N [of MODEL]";
constexpr const char* kFeedUsage = "expect feed contains TEXT";
constexpr const char* kSoundUsage = "expect sound NAME [in SET]";

// The vehicle the player sits in; 0 on foot.
int playerVehicle() {
    // The stored handle can outlive its entity, so it is looked up first; a vehicle that is gone
    // counts as being on foot.
    const int v = player().vehicle;
    return findEntity(v) ? v : 0;
}

// The vehicle a damage line means: the player's, else the one the player sat in last.
int damagedVehicle() {
    if (const int v = playerVehicle()) return v;
    const int last = world().lastPlayerVehicle;
    return findEntity(last) ? last : 0;
}

// Returned text says the drive failed in the world, while a badly written line ends in
// malformedLine or a ScenarioError. An empty string means the vehicle has arrived.
std::string drive(ScenarioContext& ctx, const ScenarioLine& line) {
    if ((line.size() != 5 && line.size() != 7) || line.word(1) != "to") malformedLine(line);
    const Vec3 target{scenarioFloat(line, 2), scenarioFloat(line, 3), scenarioFloat(line, 4)};
    float speed = 25.0f;
    if (line.size() == 7) {
        if (line.word(5) != "at") malformedLine(line);
        speed = scenarioFloat(line, 6);
        // The negated test also refuses NaN, which `speed <= 0` would let through. Without a
        // positive speed the vehicle would get no nearer to the target.
        if (!(speed > 0.0f)) throw ScenarioError{"the speed must be above 0"};
    }
    const int vehicle = playerVehicle();
    if (vehicle == 0) return "the player is not in a vehicle";
    // Metres covered in one frame: at the default 25 m/s, a frame of 20 ms would give 25 * 20 /
    // 1000 = 0.5.
    const float step = speed * static_cast<float>(frameMs()) / 1000.0f;
    // Frame by frame along the straight line, turned towards the point; the plug-in sees every
    // position on the way.
    for (int frames = 0;; ++frames) {
        // Looked up again on each pass, because the frame run at the end of the loop can remove
        // the vehicle or take the player out of it.
        Entity* v = findEntity(vehicle);
        if (!v) return "the vehicle vanished on the way";
        if (player().vehicle != vehicle) return "the player left the vehicle on the way";
        const float left = distanceBetween(v->position, target);
        // Tested before moving, so the plug-in has already had a frame with the vehicle at the
        // target when the drive ends. A vehicle that starts within a millimetre returns without
        // running a frame.
        if (left <= 0.001f) return {};
        // Bounds a drive that never arrives, for instance when something keeps moving the vehicle
        // back between steps.
        if (frames > 100000) return "the drive did not end";
        // Degrees with 0 along +Y, growing counterclockwise: a target due -X gives 90, one due +X
        // gives -90. It is worked out anew each frame from the current position.
        const float heading = std::atan2(-(target.x - v->position.x), target.y - v->position.y) * 180.0f / 3.14159265f;
        Vec3 next = target;
        // With 10 m left and a 0.5 m step, k is 0.05 and the vehicle moves a twentieth of the way.
        // Once a step or less is left, `next` stays the target itself, so the vehicle neither
        // overshoots nor circles it.
        if (left > step) {
            const float k = step / left;
            next = Vec3{v->position.x + (target.x - v->position.x) * k, v->position.y + (target.y - v->position.y) * k,
                        v->position.z + (target.z - v->position.z) * k};
        }
        placeVehicle(vehicle, next, &heading);
        ctx.transcript.run(1);
    }
}

// A ped somewhere else (a courier that has driven on): with the vehicle it sits in, if any.
std::string putPedLine(const ScenarioLine& line) {
    if (line.size() != 7 || line.word(2) != "index") malformedLine(line);
    const int index = scenarioInt(line, 3);
    const int ped = pedWithIndex(index);
    if (ped == 0) return "there is no ped with index " + std::to_string(index);
    putPed(ped, Vec3{scenarioFloat(line, 4), scenarioFloat(line, 5), scenarioFloat(line, 6)});
    return {};
}

std::string put(ScenarioContext&, const ScenarioLine& line) {
    // Split off before the length check below, which would reject the seven words of a ped line.
    if (line.size() >= 2 && line.word(1) == "ped") return putPedLine(line);
    if ((line.size() != 5 && line.size() != 6) || line.word(1) != "vehicle") malformedLine(line);
    const int vehicle = playerVehicle();
    if (vehicle == 0) return "the player is not in a vehicle";
    const Vec3 at{scenarioFloat(line, 2), scenarioFloat(line, 3), scenarioFloat(line, 4)};
    float heading = 0.0f;
    if (line.size() == 6) heading = scenarioFloat(line, 5);
    // The null pointer keeps an omitted heading distinct from a heading given as 0.
    placeVehicle(vehicle, at, line.size() == 6 ? &heading : nullptr);
    return {};
}

std::string damage(ScenarioContext&, const ScenarioLine& line) {
    if (line.size() < 3 || line.word(1) != "vehicle") malformedLine(line);
    const int vehicle = damagedVehicle();
    if (vehicle == 0) return "the player has no vehicle to damage";
    // damagedVehicle has just found this entity and no frame has run since, so the lookup succeeds
    // again.
    Entity& v = *findEntity(vehicle);
    const std::string& what = line.word(2);
    // Each branch checks the word count along with the word, so "wreck 5" or "engine" without a
    // number ends up as malformed.
    if (what == "wreck" && line.size() == 3) {
        wreckVehicle(v);
    } else if (what == "engine" && line.size() == 4) {
        v.engineHealth = scenarioFloat(line, 3);
    } else if (what == "body" && line.size() == 4) {
        v.bodyHealth = scenarioFloat(line, 3);
    } else if (what == "health" && line.size() == 4) {
        v.health = scenarioInt(line, 3);
    } else {
        malformedLine(line);
    }
    return {};
}

std::string expectMissionBlips(const ScenarioLine& line) {
    const int wanted = scenarioInt(line, 3);
    BlipFilter filter;
    // Filters are name and value pairs from word 4 on, in whatever order. A name without its value
    // is malformed, and a repeated filter keeps the last value.
    for (std::size_t k = 4; k < line.size(); k += 2) {
        if (k + 1 >= line.size()) malformedLine(line);
        const std::string& what = line.word(k);
        if (what == "sprite") {
            filter.sprite = scenarioInt(line, k + 1);
        } else if (what == "colour") {
            filter.colour = scenarioInt(line, k + 1);
        } else if (what == "display") {
            filter.display = scenarioInt(line, k + 1);
        } else if (what == "alpha") {
            filter.alpha = scenarioInt(line, k + 1);
        } else if (what == "route" && (line.word(k + 1) == "on" || line.word(k + 1) == "off")) {
            filter.route = line.word(k + 1) == "on";
        } else {
            malformedLine(line);
        }
    }
    const int found = missionBlips(filter);
    if (found == wanted) return {};
    std::string seen;
    // The failure text lists the mission blips without applying the filter, so a blip with, say,
    // the wrong colour still shows up.
    for (const auto& [handle, b] : world().blips) {
        if (!isMissionState(b.createdInState)) continue;
        // snprintf cuts a longer description at 111 characters.
        char buffer[112];
        std::snprintf(buffer, sizeof buffer, "%sblip %d: sprite %d, colour %d, display %d, alpha %d, route %s",
                      seen.empty() ? "" : "; ", handle, b.sprite, b.colour, b.display, b.alpha, b.route ? "on" : "off");
        seen += buffer;
    }
    return "expected " + std::to_string(wanted) + " such mission blips, found " + std::to_string(found) + " (" +
           (seen.empty() ? "no mission blips" : seen) + ")";
}

std::string expectMission(ScenarioContext&, const ScenarioLine& line) {
    // Both forms carry their count in word 3, so four words are the least either can have.
    if (line.size() < 4) malformedLine(line);
    if (line.word(2) == "blips") return expectMissionBlips(line);
    if (line.word(2) != "entities") malformedLine(line);
    std::optional<std::uint32_t> model;
    if (line.size() == 6 && line.word(4) == "of") {
        model = scenarioHash(line, 5);
    } else if (line.size() != 4) {
        malformedLine(line);
    }
    const int wanted = scenarioInt(line, 3);
    const int found = missionEntitiesHeld(model);
    if (found == wanted) return {};
    std::string seen;
    for (const std::string& left : missionLeftovers()) {
        // rfind from position 0 tests the prefix only, which keeps leftovers other than entities
        // out of the text. The list is not narrowed to the model asked for.
        if (left.rfind("entity", 0) == 0) seen += (seen.empty() ? "" : "; ") + left;
    }
    return "expected " + std::to_string(wanted) + " mission entities held, found " + std::to_string(found) +
           (seen.empty() ? "" : " (" + seen + ")");
}

std::string expectFeed(ScenarioContext&, const ScenarioLine& line) {
    if (line.size() < 4 || line.word(2) != "contains") malformedLine(line);
    // The wanted text is everything from word 3 on, so it may hold several words. It matches as a
    // case-sensitive part of a message.
    const std::string wanted = line.rest(3);
    std::string seen;
    for (const FeedMessage& m : frontendState().feed) {
        if (m.text.find(wanted) != std::string::npos) return {};
        seen += (seen.empty() ? "\"" : ", \"") + m.text + "\"";
    }
    return "expected a feed message containing \"" + wanted + "\", found " + (seen.empty() ? "none" : seen);
}

std::string expectSound(ScenarioContext&, const ScenarioLine& line) {
    if (line.size() != 3 && !(line.size() == 5 && line.word(3) == "in")) malformedLine(line);
    std::string seen;
    for (const FrontendSound& s : frontendState().sounds) {
        // Name and set must match exactly; without "in SET" a sound of that name from whichever
        // set will do.
        if (s.name == line.word(2) && (line.size() == 3 || s.set == line.word(4))) return {};
        seen += (seen.empty() ? "" : ", ") + s.name + " in " + s.set;
    }
    return "expected the frontend sound " + line.word(2) + ", heard " + (seen.empty() ? "none" : seen);
}

// Initialising this constant runs the lambda, which registers the handlers above without a call
// from elsewhere.
const bool registered = [] {
    registerScenarioVerb("drive", kDriveUsage, drive);
    registerScenarioVerb("put", kPutUsage, put);
    registerScenarioVerb("damage", kDamageUsage, damage);
    registerScenarioExpectation("mission", kMissionUsage, expectMission);
    registerScenarioExpectation("feed", kFeedUsage, expectFeed);
    registerScenarioExpectation("sound", kSoundUsage, expectSound);
    return true;
}();

}  // namespace
}  // namespace sim
