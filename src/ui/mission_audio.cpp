/*
 * Starts and stops the mission score by named music events, looked up from numeric keys, and
 * switches the audio flags along with it.
 */
#include "ui/mission_audio.h"

#include "host/invoke.h"
#include "ui/text_ids.h"

namespace bm {
namespace {

constexpr TextId kSetUpStartEvent = 3173;
constexpr TextId kStartEvent = 1165;
constexpr TextId kStopEvent = 200;

void triggerMusicEvent(TextId event) { invoke<bool>(native::TRIGGER_MUSIC_EVENT, lookupTextId(event)); }

}  // namespace

void setMissionAudioFlags(bool value) {
    invoke(native::SET_AUDIO_FLAG, "DisableFlightMusic", value);
    invoke(native::SET_AUDIO_FLAG, "PoliceScannerDisabled", value);
    invoke(native::SET_AUDIO_FLAG, "WantedMusicDisabled", value);
}

void startMissionMusic(bool setUp, bool musicDisabled) {
    // Returns before the flags too, so with the music disabled the game's own music and scanner
    // stay as they were.
    if (musicDisabled) return;
    triggerMusicEvent(setUp ? kSetUpStartEvent : kStartEvent);
    setMissionAudioFlags(true);
}

void stopMissionMusic() {
    triggerMusicEvent(kStopEvent);
    setMissionAudioFlags(false);
}

}  // namespace bm
