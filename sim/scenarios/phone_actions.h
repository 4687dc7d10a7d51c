// What a player does with the phone, and the contact's call a scenario starts (no mission starts
// one yet). Presses land in the frame that runs next.
#pragma once

namespace sim::phone {

inline constexpr int kPhonePad = 2;
inline constexpr int kSelectControl = 176;  // answers a ringing call
inline constexpr int kBackControl = 177;    // declines a ringing call, hangs up a connected one

void answer();
void decline();
void hangUp();

// The contact rings with the opening call of a mission that plays `conversation` when answered,
// with the handler that mission's call has (bm::callHandlerFor). Runs the plug-in's call start
// between frames; the frames it waits for the contact picture and the phone movie pass without the
// script.
void ringFromContact(int conversation);

}  // namespace sim::phone
