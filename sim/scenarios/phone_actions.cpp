#include "phone_actions.h"

#include "host/game_utilities.h"
#include "missions/sell_mission.h"
#include "phone/conversation_catalogue.h"
#include "phone/phone_call.h"
#include "world/controls.h"
#include "world/phone_world.h"

namespace sim::phone {

void answer() { pressControl(kPhonePad, kSelectControl); }
void decline() { pressControl(kPhonePad, kBackControl); }
void hangUp() { pressControl(kPhonePad, kBackControl); }

void ringFromContact(int conversation) {
    const bm::ContactPicture picture = bm::ensureContactPicture();
    bm::CallResultHandler handler =
        conversation >= 9 ? bm::sellCallHandler(conversation - 9) : bm::missionCallHandler(conversation);
    bm::startIncomingCall(picture.dictionary, "LJT", std::move(handler));
}

}  // namespace sim::phone
