/*
 * Holds the one simulated world and the basic operations on it: text labels, entities and their
 * handles, vehicle placement and fade queries. Labels are keyed by hash; those without text are
 * noted with the frame they were last asked for in, and literal text is later rewritten from these
 * notes so that a missing text shows. Entities live in a map by handle, and functions that take a
 * handle look it up there. How far the script has got is kept apart from the world.
 */
#include "world.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "script_host/host.h"

namespace sim {

World& world() {
    static World w;
    return w;
}

std::string hex32(std::uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08X", value);
    return buffer;
}

// The unsigned arithmetic wraps at 32 bits, and an empty name gives 0. The cast before tolower
// matters because a negative char is not a valid argument to it.
std::uint32_t labelHash(const std::string& name) {
    std::uint32_t h = 0;
    for (char c : name) {
        h += static_cast<std::uint8_t>(std::tolower(static_cast<unsigned char>(c)));
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    return h;
}

void addLabel(const std::string& name, const std::string& text) { world().labels[labelHash(name)] = text; }

const std::string* findLabel(std::uint32_t hash) {
    World& w = world();
    if (w.everyLabelHasText) {
        // emplace leaves an existing entry alone, so the frame of the first request is kept.
        w.labelsAsked.emplace(hash, currentFrame());
        if (w.removedLabels.count(hash)) return nullptr;
        // Text is made only for a label that has none, so one set through addLabel keeps its own.
        // The made text is stored because the caller gets a pointer into the map.
        auto [it, added] = w.labels.try_emplace(hash);
        if (added) {
            char text[24];
            std::snprintf(text, sizeof text, "text 0x%08X", hash);
            it->second = text;
        }
        return &it->second;
    }
    auto it = w.labels.find(hash);
    return it == w.labels.end() ? nullptr : &it->second;
}

namespace {

bool wordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// "?" alone: at the text's ends, by a blank or a colour token's "~".
bool standsAlone(char c) { return c == ' ' || c == '~'; }

// The one label a missing text stands for: the one asked for in this frame, or the only one asked
// so far; none when it cannot be told.
template <typename Missing, typename Name>
std::string soleCandidate(const std::vector<Missing>& missing, Name name) {
    // A single missing label is the candidate even if it was asked for in an earlier frame. With
    // several, just one asked in this frame will do; none or two give an empty name, and so the
    // mark without a name.
    const Missing* sole = missing.size() == 1 ? &missing.front() : nullptr;
    int askedNow = 0;
    for (const Missing& m : missing) {
        if (m.lastAskedFrame == currentFrame() && ++askedNow == 1) sole = &m;
    }
    return sole && askedNow <= 1 ? name(*sole) : std::string();
}

}  // namespace

std::string missingTextMark(const std::string& nameOrHash) {
    return nameOrHash.empty() ? "<missing text>" : "<missing text " + nameOrHash + ">";
}

std::string missingLabelByName(const std::string& name) {
    auto& names = world().missingLabelNames;
    auto it = std::find_if(names.begin(), names.end(), [&](const auto& m) { return m.name == name; });
    // A new name goes at the end and a repeated one only has its frame renewed, which keeps the
    // list in the order first asked and free of duplicates.
    if (it == names.end()) it = names.insert(names.end(), World::MissingLabelName{name, 0});
    it->lastAskedFrame = currentFrame();
    return missingTextMark(name);
}

void noteMissingLabelHash(std::uint32_t hash) {
    auto& hashes = world().missingLabelHashes;
    auto it = std::find_if(hashes.begin(), hashes.end(), [&](const auto& m) { return m.hash == hash; });
    if (it == hashes.end()) it = hashes.insert(hashes.end(), World::MissingLabelHash{hash, 0});
    it->lastAskedFrame = currentFrame();
}

std::string missingLabelByHash(std::uint32_t hash) {
    // A label the plug-in also asked for by name shows by that name.
    for (const auto& m : world().missingLabelNames) {
        if (labelHash(m.name) == hash) return missingTextMark(m.name);
    }
    return missingTextMark(hex32(hash));
}

// Scans once, replacing a NULL bounded by non-word characters and a ? bounded by blanks, tildes or
// the text's ends. "Pay NULL now" and "~r~?" are changed; "NULLS" and "What?" stay. Each kind is
// replaced only while a label of that kind is noted as missing.
std::string shownText(const std::string& literal) {
    const World& w = world();
    if (w.missingLabelNames.empty() && w.missingLabelHashes.empty()) return literal;
    const std::string byName =
        missingTextMark(soleCandidate(w.missingLabelNames, [](const auto& m) { return m.name; }));
    const std::string byHash =
        missingTextMark(soleCandidate(w.missingLabelHashes, [](const auto& m) { return hex32(m.hash); }));
    const std::size_t n = literal.size();
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        const bool leftEdge = i == 0;
        if (!w.missingLabelNames.empty() && literal.compare(i, 4, kMissingLabelText) == 0 &&
            (leftEdge || !wordCharacter(literal[i - 1])) && (i + 4 == n || !wordCharacter(literal[i + 4]))) {
            out += byName;
            // Together with the loop's own step this passes the four letters of NULL.
            i += 3;
        } else if (!w.missingLabelHashes.empty() && literal[i] == '?' && (leftEdge || standsAlone(literal[i - 1])) &&
                   (i + 1 == n || standsAlone(literal[i + 1]))) {
            out += byHash;
        } else {
            out += literal[i];
        }
    }
    return out;
}

float distanceBetween(const Vec3& a, const Vec3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// An engine health this low also ends any chase the vehicle's driver is on, since chaseTarget
// wants at least 1.
void wreckVehicle(Entity& vehicle) {
    vehicle.wrecked = true;
    vehicle.engineHealth = -4000.0f;
}

int createEntity(EntityKind kind, std::uint32_t model, Vec3 position, float heading) {
    World& w = world();
    // Each kind counts in its own slot of nextEntity, indexed by the enum's value, so the order of
    // EntityKind must match that array. The callback tells takeHandle which handles are in use.
    const int handle = takeHandle(w.nextEntity[static_cast<int>(kind)], handleKindOf(kind),
                                  [&](int h) { return w.entities.count(h) > 0; });
    Entity e;
    e.kind = kind;
    e.model = model;
    e.position = position;
    e.rotation.z = heading;
    w.entities.emplace(handle, e);
    return handle;
}

HandleKind handleKindOf(EntityKind kind) {
    switch (kind) {
        case EntityKind::Ped:
            return HandleKind::Ped;
        case EntityKind::Vehicle:
            return HandleKind::Vehicle;
        case EntityKind::Object:
            return HandleKind::Object;
        case EntityKind::Pickup:
            return HandleKind::Pickup;
    }
    return HandleKind::None;
}

const char* handleKindName(HandleKind kind) {
    switch (kind) {
        case HandleKind::Ped:
            return "ped";
        case HandleKind::Vehicle:
            return "vehicle";
        case HandleKind::Object:
            return "object";
        case HandleKind::Pickup:
            return "pickup";
        case HandleKind::Blip:
            return "blip";
        case HandleKind::Camera:
            return "camera";
        case HandleKind::None:
            break;
    }
    return "none";
}

Entity* findEntity(int handle) {
    auto it = world().entities.find(handle);
    return it == world().entities.end() ? nullptr : &it->second;
}

// Throws std::out_of_range when playerPed names no entity, so the player must exist before this is
// called.
Entity& player() { return world().entities.at(world().playerPed); }

namespace {

// Kept outside World, so assigning a fresh World does not lose what the harness told.
ScriptProgress& toldProgress() {
    static ScriptProgress progress;
    return progress;
}

}  // namespace

void tellScriptProgress(ScriptProgress progress) { toldProgress() = std::move(progress); }

const ScriptProgress& scriptProgress() { return toldProgress(); }

// An empty stateNow would throw if called, so it is tested first and state 0 answered.
int scriptStateNow() { return toldProgress().stateNow ? toldProgress().stateNow() : 0; }

// A pickup the player collected stays the script's until it is removed, as in the game.
bool heldByScript(const Entity& e) { return !e.released && (e.missionEntity || e.scriptHostEntity); }

// Does nothing when either handle is unknown. The ped takes the vehicle's position at once; later
// moves reach it through placeVehicle, which finds it by its vehicle field.
void seatPed(int ped, int vehicle, int seat) {
    Entity* p = findEntity(ped);
    const Entity* v = findEntity(vehicle);
    if (!p || !v) return;
    p->vehicle = vehicle;
    p->seat = seat;
    p->position = v->position;
    if (ped == world().playerPed) world().lastPlayerVehicle = vehicle;
}

void placeVehicle(int vehicle, Vec3 at, const float* heading) {
    Entity* v = findEntity(vehicle);
    if (!v) return;
    v->position = at;
    if (heading) v->rotation.z = *heading;
    // Degrees to radians. At heading 90 an offset of 2 ahead lands at x - 2, as cos is 0 and sin
    // is 1.
    const float turn = v->rotation.z * 3.14159265f / 180.0f;
    for (auto& [handle, e] : world().entities) {
        if (e.kind == EntityKind::Ped && e.vehicle == vehicle) e.position = at;
        // Tested after the seat, so a ped both seated in and attached to the vehicle ends at its
        // offset. Only position changes here; an attached entity keeps its own rotation.
        if (e.attachedTo == vehicle) {
            // The offset is in the vehicle's frame: x to its right, y ahead, z up.
            const Vec3& o = e.attachOffset;
            e.position = Vec3{at.x + o.x * std::cos(turn) - o.y * std::sin(turn),
                              at.y + o.x * std::sin(turn) + o.y * std::cos(turn), at.z + o.z};
        }
    }
}

// At any moment exactly one of these four holds: the direction of the last fade picks the pair,
// and endMs splits it, with the end time itself counting as finished.
bool screenFadedOut() { return world().fade.towardsOut && gameTime() >= world().fade.endMs; }
bool screenFadedIn() { return !world().fade.towardsOut && gameTime() >= world().fade.endMs; }
bool screenFadingOut() { return world().fade.towardsOut && gameTime() < world().fade.endMs; }
bool screenFadingIn() { return !world().fade.towardsOut && gameTime() < world().fade.endMs; }

}  // namespace sim
