// The mission score and the three audio flags that keep the game's own situational music and the
// police scanner quiet while a mission runs. "DisableMusic" in the save file turns the score off.
#pragma once

namespace bm {

// Sets "DisableFlightMusic", "PoliceScannerDisabled" and "WantedMusicDisabled" to the value.
void setMissionAudioFlags(bool value);
// Unless the music is disabled (the business's "DisableMusic"): triggers the set-up or the general
// start event and sets the flags.
void startMissionMusic(bool setUp, bool musicDisabled);
// Triggers the stop event and clears the flags, whether or not the score was started.
void stopMissionMusic();

}  // namespace bm
