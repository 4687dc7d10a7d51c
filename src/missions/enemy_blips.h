// The radar blips of a site's hostile peds and attacker vehicles: the display modes, the alpha
// that fades a blip out with the distance from the player, sent only when it changes, and the
// per-frame step of one ped's blip. Included by the entity manager's own sources only.
#pragma once

#include <cstdint>

#include "host/invoke.h"
#include "missions/mission_entity_manager.h"
#include "missions/ped_answers.h"

namespace bm {
namespace enemy_blip {

inline constexpr std::int32_t kEnemySprite = 270;
inline constexpr std::int32_t kEnemyColour = 1;
inline constexpr float kEnemyBlipScale = 0.7f;
inline constexpr float kVehicleBlipFadeWidth = 40.0f;
inline constexpr std::int32_t kBlipHidden = 0;
inline constexpr std::int32_t kBlipShown = 2;

// A blip the game never made (0) is not there to show or hide.
inline void setDisplay(int blip, std::int32_t mode) {
    if (blip != 0) invoke(native::SET_BLIP_DISPLAY, blip, mode);
}

// Sends the blip's alpha when it is not the one last sent.
inline void sendAlpha(int blip, std::int32_t& sent, std::int32_t alpha) {
    if (alpha == sent) return;
    invoke(native::SET_BLIP_ALPHA, blip, alpha);
    sent = alpha;
}

// Full within the visible range, fading out linearly over the fade width beyond it.
inline std::int32_t alphaAtDistance(float distance, float visibleRange, float fadeWidth) {
    if (distance >= visibleRange + fadeWidth) return 0;
    if (distance < visibleRange) return 255;
    return static_cast<std::int32_t>(255.0f - (distance - visibleRange) / fadeWidth * 255.0f);
}

}  // namespace enemy_blip

// Runs for every ped in every frame: kept inside the update's loop (as is the perception step).
[[gnu::always_inline]] inline void MissionEntityManager::updateBlip(ManagedPed& p) {
    if (p.blip.active) updateActiveBlip(p, living(p), false);
}

[[gnu::always_inline]] inline void MissionEntityManager::updateActiveBlip(ManagedPed& p, bool livingNow, bool placed) {
    using namespace enemy_blip;
    EnemyBlip& b = p.blip;
    if (!livingNow) {
        setDisplay(b.blip, kBlipHidden);
        invoke(native::REMOVE_BLIP, &b.blip);
        b.blip = 0;
        b.active = false;
        return;
    }
    // Only a blip a vehicle group drove (in some frame) needs this frame's count to compare.
    if (b.lastFrame != -1 && b.lastFrame == frame.count()) return;
    const bool shootingNow = invoke<bool>(native::IS_PED_SHOOTING, b.entity);
    if (!b.shooting && shootingNow) {
        b.shooting = true;
        b.shotTime = frame.now();
        sendAlpha(b.blip, b.sentAlpha, 255);
    }
    if (b.shooting) {
        const std::int32_t now = frame.now();
        if (shootingNow) {
            b.shotTime = now;
            return;
        }
        const double passed = now - b.shotTime;
        if (passed <= b.holdTime) return;
        if (passed > b.holdTime + b.fadeTime) {
            b.shooting = false;
            return;
        }
        sendAlpha(b.blip, b.sentAlpha, static_cast<std::int32_t>(255.0 - (passed - b.holdTime) / b.fadeTime * 255.0));
        return;
    }
    // The position of the clean-up step serves unless the ped was moved since.
    if (!placed) positionNow(p);
    sendAlpha(b.blip, b.sentAlpha, alphaAtDistance(p.distanceNow, b.visibleRange, b.fadeWidth));
}

}  // namespace bm
