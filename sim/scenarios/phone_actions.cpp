/*
 * Turns the phone actions into control presses on one pad, and starts the contact's call directly
 * in the plug-in with the contact picture and the conversation's handler.
 */
#include "phone_actions.h"

#include "app/mission_list.h"
#include "host/game_utilities.h"
#include "phone/phone_call.h"
#include "world/controls.h"
#include "world/phone_world.h"

namespace sim::phone {

void answer() { pressControl(kPhonePad, kSelectControl); }
void decline() { pressControl(kPhonePad, kBackControl); }
void hangUp() { pressControl(kPhonePad, kBackControl); }

void ringFromContact(int conversation) {
    const bm::ContactPicture picture = bm::ensureContactPicture();
    bm::startIncomingCall(picture.dictionary, "LJT", bm::callHandlerFor(conversation));
}

}  // namespace sim::phone
