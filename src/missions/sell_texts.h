// The sale's own texts, kept enciphered: the label names of its objective and help lines, the
// drop sound, the flare effect and the game scripts kept stopped while the sale runs.
#pragma once

#include <string>

namespace bm::sell {

const std::string& meetingLabel();   // go to the sale vehicles
const std::string& deliverLabel();   // deliver the goods ("~a~")
const std::string& goodsLabel();     // what is sold
const std::string& dropHelpLabel();  // hold the control to drop the goods ("~a~")
const std::string& doorHelpLabel();  // hold the control to hand the goods over at the door ("~a~")

const std::string& dropSoundName();
const std::string& dropSoundSet();

const std::string& flareAsset();
const std::string& flareEffect();

// The two game scripts whose own sale and trafficking jobs would clash with ours.
const std::string& firstStoppedScript();
const std::string& secondStoppedScript();

}  // namespace bm::sell
