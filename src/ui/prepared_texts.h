// Mission texts composed once at start-up from game labels, read by the mission code.
#pragma once

#include <string>

namespace bm {

struct PreparedTexts {
    std::string textDeliverObjective;  // while the player drives the mission vehicle home
    std::string textReboardObjective;  // while the player is out of the mission vehicle
    std::string textResupplyStrap;
    std::string textResupplyTitle;
    std::string textSellStrap;
    std::string textSellTitle;
    std::string textSellPassedStrap;
    std::string textSellPassedTitle;
    std::string textSellFailedStrap;
    std::string textSellFailedTitle;
};

PreparedTexts& preparedTexts();
// Composes all ten; needs the game text routine located first.
void composePreparedTexts();

}  // namespace bm
