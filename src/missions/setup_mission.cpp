#include "missions/setup_mission.h"

#include "business/business_state.h"
#include "host/entity_creation.h"
#include "host/invoke.h"
#include "host/label_text.h"
#include "host/script_state.h"
#include "missions/mission_flow.h"
#include "missions/mission_record.h"
#include "missions/mission_run.h"
#include "ui/blips_markers.h"
#include "ui/map_blip.h"
#include "ui/on_screen_text.h"
#include "ui/text_ids.h"

namespace bm {
namespace {

using namespace setup_state;

constexpr int kCallConversation = 0;
// The contact's remark once the set-up is delivered.
constexpr int kClosingRemark = 8;
constexpr NumberedConversation kConversations[] = {
    {kCallConversation, conversationCode("SETU", "", true)},
    {kClosingRemark, conversationCode("SDON", "1")},
};

constexpr Vector3 kVanLocation(588.1409f, -2810.2888f, 6.058446f);
constexpr Vector3 kVanSpawn(581.4592f, -2806.9963f, 6.081584f);
constexpr float kVanHeading = 58.461117f;
constexpr std::uint32_t kVanModel = 0x4543B74Du;
constexpr std::uint32_t kCrateModel = 0xA6E54878u;
constexpr Vector3 kCrateOffset(-0.02f, -1.58f, -0.49f);
constexpr float kVanReachedDistance = 100.0f;

constexpr std::int32_t kCargoBlipSprite = 501;
constexpr std::int32_t kCargoBlipColour = 3;
constexpr const char* kCargoBlipName = "BRS_NMRESUP";
constexpr std::uint32_t kTravelObjective = 0x7E60CF30u;

constexpr TextId kStrapText = 26;
constexpr TextId kTitleText = 58;

// The blip that leads to the van: on its location at the docks, then on the van itself.
constexpr BlipSlot kVanBlip{0};
// The delivery point's blip, shown while the player sits in the van.
constexpr BlipSlot kDeliveryBlip{1};
// The crate of supplies fixed in the back of the van.
constexpr ObjectSlot kCrate{0};
SetUpRun& run() { return runOf<SetUpRun>(); }

// The van location's marker is set to long distance both before and after its route.
void addVanLocationBlip() {
    MapBlip::atPoint(kVanLocation)
        .into(kVanBlip.ensuredIn(mission()))
        .required("the van's blip")
        .longDistance()
        .routed();
}

TitleTexts titleTexts() {
    return TitleTexts{"~w~" + gameText(lookupTextId(kStrapText)), "~w~" + gameText(lookupTextId(kTitleText))};
}

void spawnVanAndCrate() {
    MissionRecord& m = mission();
    // The van is the mission; the crate on it only shows the load and is left out when it could
    // not be made.
    const std::int32_t van = required(
        createVehicle(kVanModel, kVanSpawn, kVanHeading, false, kCargoVehicle.ensuredIn(m)), "the set-up's van");
    const Vector3 unset(-1.0f, -1.0f, -1.0f);
    const std::int32_t crate = createObject(kCrateModel, unset, unset, kCrate.ensuredIn(m));
    invoke(native::SET_ENTITY_AS_MISSION_ENTITY, van, true, false);
    if (crate != 0) {
        invoke(native::ATTACH_ENTITY_TO_ENTITY, crate, van, 0, kCrateOffset.x, kCrateOffset.y, kCrateOffset.z, 0.0f,
               0.0f, 0.0f, 0, 0, 0, 0, 0, 2, 1);
    }
}

// Near the van: its location blip gives way to a blip on the van, and the delivery point gets its
// blip, hidden until the player sits in the van.
void markVanAndDeliveryPoint() {
    MissionRecord& m = mission();
    std::int32_t& vanBlip = kVanBlip.ensuredIn(m);
    removeBlip(vanBlip);
    vanBlip = 0;
    MapBlip::onEntity(kCargoVehicle.orEmptyIn(m))
        .into(kVanBlip.in(m))
        .style(kCargoBlipSprite, kCargoBlipColour, kCargoBlipName);

    MapBlip delivery = MapBlip::atPoint(business().site.deliveryPoint);
    // Its marker is set to long distance twice.
    delivery.into(kDeliveryBlip.ensuredIn(m)).hiddenDestination().longDistance();
    run().inCargoVehicle = false;
}

void runSetUpState(std::int32_t current) {
    switch (current) {
        case kCall:
            runMissionCallStep(kCallConversation, kBriefing);
            break;
        case kBriefing:
            runMissionBriefingStep(true, addVanLocationBlip, titleTexts, kTitle);
            break;
        case kTitle:
            if (runMissionTitleStep()) {
                spawnVanAndCrate();
                runtime().scriptState = kTravel;
            }
            break;
        case kTravel:
            showSubtitleLabel(kTravelObjective);
            if (distanceTo(runtime().playerPosition, kVanLocation) <= kVanReachedDistance) {
                markVanAndDeliveryPoint();
                runtime().scriptState = kDelivery;
            }
            break;
        case kDelivery: {
            CargoDelivery delivery;
            delivery.setUpMission = true;
            delivery.closingRemark = kClosingRemark;
            delivery.vehicleBlip = kVanBlip;
            delivery.warehouseBlip = kDeliveryBlip;
            delivery.inCargoVehicle = &run().inCargoVehicle;
            delivery.book = bookSetUpResult;
            runCargoVehicleDelivery(delivery);
            break;
        }
        default:
            break;
    }
}

}  // namespace

// The set-up opens with its own score and title card, so it runs its opening itself.
const MissionDefinition kSetUpMission = {
    .states = {"set-up", kCall, kDelivery, runSetUpState},
    .kind = MissionKind::kSetUp,
    .opening = {kCallConversation},
    .steps = {},
    .conversations = kConversations,
};

}  // namespace bm
