// Scenario lines for a game update that took assets away: the plug-in's requests for them never
// load, as in a game that no longer has them.
//
//     missing model 0x4B657AF8
//     missing animdict anim@amb@office@boss@male@
//     missing textblock BIKEAUD
//     missing texturedict char_ljt
//     missing movie cellphone_ifruit
//     missing ptfx core
//     missing script cellphone_controller      (and `... off`: the game has it again)
#include <string>

#include "scenario.h"
#include "world/phone_world.h"
#include "world/streaming.h"
#include "world/sync_scenes.h"
#include "world/world.h"

namespace sim {
namespace {

constexpr const char* kUsage =
    "missing model MODEL | missing animdict NAME | missing textblock NAME | missing texturedict NAME | missing movie "
    "NAME | missing ptfx NAME | missing script NAME [off]";

const bool registered =
    registerScenarioVerb("missing", kUsage, [](ScenarioContext&, const ScenarioLine& line) -> std::string {
        const std::string& kind = line.size() > 1 ? line.word(1) : std::string();
        if (kind == "script" && (line.size() == 3 || (line.size() == 4 && line.word(3) == "off"))) {
            // A running script runs on; once terminated it does not load again.
            gameScript(line.word(2)).neverLoads = line.size() == 3;
            return {};
        }
        if (line.size() != 3) malformedLine(line);
        if (kind == "model") {
            world().streaming.invalidModels.insert(scenarioHash(line, 2));
        } else if (kind == "animdict") {
            animState().removedDictionaries.insert(line.word(2));
        } else if (kind == "textblock") {
            world().phone.removedTextBlocks.insert(line.word(2));
        } else if (kind == "texturedict") {
            world().removedTextureDictionaries.insert(line.word(2));
        } else if (kind == "movie") {
            world().removedMovies.insert(line.word(2));
        } else if (kind == "ptfx") {
            world().particleEffects.removedAssets.insert(line.word(2));
        } else {
            malformedLine(line);
        }
        return {};
    });

}  // namespace
}  // namespace sim
