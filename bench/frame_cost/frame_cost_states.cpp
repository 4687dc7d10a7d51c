#include "frame_cost_states.h"

namespace bmbench {
namespace {

// Premises owned (site 0), past the first visit, producing.
const char* const kOwned = "[Factory]\r\nValid=1\r\nID=0\r\nSupply=60\r\nFirstTime=0\r\nProductVL=10\r\nProducing=1";

// Site 0 owned, the set-up mission still to do.
const char* const kSetUpToDo = "[Factory]\r\nValid=1\r\nID=0\r\nSupply=0\r\nFirstTime=1\r\nProductVL=0\r\nProducing=0";

// Site 1 owned, for the resupply missions; the way from its door into the app.
const char* const kSiteOne = "[Factory]\r\nValid=1\r\nID=1\r\nFirstTime=0\r\nSupply=50\r\n";
#define SITE_ONE_APP                                                                                           \
    "move -1462.9211 -381.63074 38.85472 -134.16325\nwait 2 frames\npress 0 51\n"                              \
    "wait until state 7 within 400 frames\nwait until control within 200 frames\n"                             \
    "move 1087.244 -3194.306 -38.993465 -133.9995\nwait 2 frames\npress 0 51\n"                                \
    "wait until state 8 within 600 frames\nwait 2 frames\npress 0 201\nwait until state 9 within 600 frames\n" \
    "wait 1 frames\n"
// The steal-supplies offer taken with the random draws given (the mission first), the contact's
// call answered (in state `call`), on through the title card (`card`) to the first wait.
#define RESUPPLY(draws, call, card, wait)                                          \
    SITE_ONE_APP "random " draws "\nclick 3015\nclick 101\nwait until state " call \
                 " within 200 frames\n"                                            \
                 "wait 10 frames\nphone answer\nwait until state " card            \
                 " within 2000 frames\n"                                           \
                 "wait until state " wait " within 1000 frames\n"

// Site 0 owned with a full stock, for the sale.
const char* const kForSale = "[Factory]\r\nValid=1\r\nID=0\r\nFirstTime=0\r\nProductVL=100\r\n";
#define SALE_MEETING                                                                                      \
    "label BKR_SELL_GDS the goods\nlabel BKR_SELL_HLP Hold to drop ~a~\nlabel BKR_SELL_DLV Deliver ~a~\n" \
    "random 0\nsale start 0\nwait until state 54 within 200 frames\nwait 10 frames\nphone decline\n"      \
    "wait until state 56 within 900 frames\n"

// The contact's zone held wanted for a minute: the vehicle to drive home.
#define WANTED_ZONE_HELD                                                                                \
    "move -941.8608 -767.99457 19.364182\nwait 4000 ms\nwanted level 1\nwait 1 frames\nwait 60100 ms\n" \
    "wait until state 19 within 60 frames\n"
// The scrapyard reached: its guards placed and alive.
#define YARD                                                                                  \
    "label 0x5546AADC Steal the supplies at ~a~.\nlabel 0x124E9C0D the scrapyard\n" RESUPPLY( \
        "1 0", "21", "22", "23") "move 488.56744 -1310.899 24.782984\nwait until state 24 within 100 frames\n"
// Truck lot 0 reached, the attackers' road ahead.
#define TRUCK_LOT                                  \
    RESUPPLY("3 0 0 0 0 0 0 0", "33", "34", "35")  \
    "label 0x97AB9D46 TRUCK\nroad 150 250 112 0\n" \
    "move 139.67908 200 112.15514\nwait until state 36 within 300 frames\n"
// The guarded carrier's site drawn, the player 109 to 112 m from it: its guards placed.
#define CARRIER_SITE(site, at) \
    RESUPPLY("4 " site " 3", "39", "40", "41") "move " at "\nwait until state 42 within 300 frames\n"
// The gang building entered: fifteen members, the carrier the third.
#define BRAWL_FIGHT                                                                       \
    RESUPPLY("5", "46", "47", "48")                                                       \
    "move -565.11804 230 83.01971\nwait until state 49 within 10 frames\nwait 2 frames\n" \
    "random 2 0 0 0 0 0 0 5 0 0 0 0 0 0 0 0\nmove -564.75195 277.48413 83.13639\n"        \
    "wait until state 50 within 300 frames\n"

// The sale of the variant given (area 0), up to the drive.
#define SALE_DRIVE(variant)                                                                               \
    "label BKR_SELL_GDS the goods\nlabel BKR_SELL_HLP Hold to drop ~a~\nlabel BKR_SELL_DLV Deliver ~a~\n" \
    "random " variant                                                                                     \
    "\nsale start 0\nwait until state 54 within 200 frames\nwait 10 frames\nphone decline\n"              \
    "wait until state 56 within 900 frames\nsale meeting\nwait until state 58 within 60 frames\n"
// Stock for one and for two sale vehicles (a full stock makes three).
const char* const kSaleOneVehicle = "[Factory]\r\nValid=1\r\nID=0\r\nFirstTime=0\r\nProductVL=34\r\n";
const char* const kSaleTwoVehicles = "[Factory]\r\nValid=1\r\nID=0\r\nFirstTime=0\r\nProductVL=66\r\n";

#define DOOR "move 51.55811 6485.7476 31.428875 -44.583473\n"
#define ENTER DOOR "wait 2 frames\npress 0 51\nwait until control within 2000 frames\n"
#define DESK                                                                                                  \
    ENTER                                                                                                     \
    "move 1087.244 -3194.306 -38.993465 -133.9995\nwait 2 frames\npress 0 51\nwait until state 8 within 600 " \
    "frames\n"
#define APP DESK "press 0 201\nwait until state 9 within 600 frames\nwait 1 frames\n"
#define SETUP_CALL APP "click 3003\nclick 101\nwait until state 11 within 200 frames\nwait 10 frames\n"
#define SETUP_TRAVEL SETUP_CALL "phone answer\nwait until state 13 within 2000 frames\n"
#define SETUP_VAN SETUP_TRAVEL "move 588.1409 -2810.2888 6.058446\nwait until state 14 within 5 frames\n"

}  // namespace

// One line per state: its save file, the lines that lead into it, the lines that show it held.
// A mission's waiting state is one more line: its save file, the lines that start the mission
// and bring it to the wait (a click in the app, a drive, a phone answer), and an expect of the
// mission's state number.
const std::vector<FrameCostState>& frameCostStates() {
    static const std::vector<FrameCostState> states = {
        {"outside, nothing owned", nullptr, "move 200 -900 30\nwait 10 frames\n", "expect no help\n"},
        {"at a site door, nothing owned", nullptr, "cash 2000000\n" DOOR "wait 10 frames\n",
         "expect help contains $1, 305, 000\n"},
        {"owned, outside", kOwned, "move 200 -900 30\nwait 10 frames\n", "expect state 0\nexpect no help\n"},
        {"owned, at the door", kOwned, DOOR "wait 10 frames\n", "expect help label 0x6D96BA1F\n"},
        {"inside", kOwned, ENTER "move 1090 -3190 -38.99 0\nwait 10 frames\n", "expect state 7\n"},
        {"at the desk", kOwned, DESK "wait 10 frames\n", "expect help label 0x60B4288A\n"},
        {"in the app", kOwned, DESK "press 0 201\nwait until state 9 within 600 frames\nwait 10 frames\n",
         "expect app open\n"},
        {"phone ringing", kOwned, "move 200 -900 30\nphone ring 2\nwait 10 frames\n", "expect phone ringing\n"},
        {"phone call", kOwned, "move 200 -900 30\nphone ring 2\nwait 5 frames\nphone answer\nwait 10 frames\n",
         "expect phone connected\n"},
        // The set-up mission's waits: the contact's call, the way to the van, at the van, in it.
        {"set-up: the contact calls", kSetUpToDo, SETUP_CALL, "expect state 11\nexpect phone ringing\n"},
        {"set-up: on the way to the van", kSetUpToDo, SETUP_TRAVEL "wait 10 frames\n", "expect state 13\n"},
        {"set-up: at the van", kSetUpToDo, SETUP_VAN "wait 10 frames\n", "expect state 14\n"},
        {"set-up: in the van", kSetUpToDo,
         SETUP_VAN "move 581.4592 -2806.9963 6.081584\nenter vehicle nearest\nwait 10 frames\n", "expect state 14\n"},
        // The resupply missions' waits.
        {"wanted zone: on the way to the zone", kSiteOne,
         "label 0x5CA64E18 Go to the ~y~zone~w~.\nroad -1040 -768 19.4 90\n" RESUPPLY("0 1", "16", "17",
                                                                                      "18") "wait 10 frames\n",
         "expect state 18\nexpect subtitle label 0x5CA64E18\n"},
        {"wanted zone: wanted in the zone", kSiteOne,
         "label 0x8B86E98F Stay wanted in the zone.\nroad -1040 -768 19.4 90\n" RESUPPLY(
             "0 1", "16", "17",
             "18") "move -941.8608 -767.99457 19.364182\nwait 4000 ms\nwanted level 1\nwait 10 frames\n",
         "expect state 18\nexpect wanted level 3\nexpect subtitle label 0x8B86E98F\n"},
        {"guarded yard: on the way to the yard", kSiteOne,
         "label 0x5546AADC Steal the supplies at ~a~.\nlabel 0x124E9C0D the scrapyard\n" RESUPPLY(
             "1 0", "21", "22", "23") "wait 10 frames\n",
         "expect state 23\n"},
        {"guarded yard: at the yard", kSiteOne,
         "label 0x5546AADC Steal the supplies at ~a~.\nlabel 0x124E9C0D the scrapyard\n" RESUPPLY(
             "1 0", "21", "22", "23") "move 488.56744 -1310.899 24.782984\nwait until state 24 within 100 frames\n"
                                      "wait 10 frames\n",
         "expect state 24\n"},
        {"courier hunt: the hunt", kSiteOne,
         "label 0xDD64F7ED Kill the ~a~~s~ who carries the supplies.\nlabel 0x1F8CD2FD Vagos courier\n" RESUPPLY(
             "2 1 2", "26", "27", "28") "wait 10 frames\n",
         "expect state 28\n"},
        {"truck heist: on the way to the lot", kSiteOne,
         RESUPPLY("3 0 0 0 0 0 0 0", "33", "34", "35") "wait 10 frames\n", "expect state 35\n"},
        {"guarded carrier: on the way to the site", kSiteOne, RESUPPLY("4 1 3", "39", "40", "41") "wait 10 frames\n",
         "expect state 41\n"},
        {"guarded carrier: at the site", kSiteOne,
         RESUPPLY("4 1 3", "39", "40", "41") "move -1225.6934 -760 40.35752\nwait until state 42 within 300 frames\n"
                                             "wait 10 frames\n",
         "expect state 42\n"},
        {"gang brawl: on the way", kSiteOne, RESUPPLY("5", "46", "47", "48") "wait 10 frames\n", "expect state 48\n"},
        // The sell mission's waits: the way to the meeting point, the drive (variant 0, area 0).
        {"sale: on the way to the meeting", kForSale, SALE_MEETING "wait 10 frames\n", "expect state 56\n"},
        {"sale: driving", kForSale, SALE_MEETING "sale meeting\nwait until state 58 within 60 frames\nwait 10 frames\n",
         "expect state 58\n"},

        // The mission phases with the most peds or the most work a frame: set-up's drive, each
        // resupply mission at its target, fighting and delivering, the sale in its vehicles.
        {"set-up: driving the van", kSetUpToDo,
         SETUP_VAN "move 581.4592 -2806.9963 6.081584\nenter vehicle nearest\nwait 2 frames\n"
                   "drive to 1000 -2000 20 at 300\nwait 10 frames\n",
         "expect state 14\n"},
        {"wanted zone: delivering", kSiteOne,
         "road -1040 -768 19.4 90\n" RESUPPLY("0 1", "16", "17", "18") WANTED_ZONE_HELD "wait 10 frames\n",
         "expect state 19\n"},
        // A guard comes up to the player (within its seeing range) and sees him: the site fights.
        {"guarded yard: fighting", kSiteOne,
         YARD "put ped index 0 491 -1310.899 24.782984\nlet ped index 0 see player\nwait 1600 ms\nwait 10 frames\n",
         "expect state 24\n"},
        {"courier hunt: delivering", kSiteOne,
         RESUPPLY("2 1 2", "26", "27", "28") "kill ped index 1\nkill ped index 0\nwait 2 frames\n"
                                             "put ped index 2 300 200 40\nkill ped index 2\nwait until state 30 within "
                                             "10 frames\nwait 1 frames\ncollect\nwait until state 31 within 10 "
                                             "frames\nwait 10 frames\n",
         "expect state 31\n"},
        {"truck heist: at the lot", kSiteOne, TRUCK_LOT "wait 10 frames\n", "expect state 36\n"},
        {"truck heist: the drive with attackers", kSiteOne,
         TRUCK_LOT "move 147.5 322 112\nenter vehicle nearest\nwait until state 37 within 300 frames\nwait 8300 ms\n",
         "expect state 37\nexpect mission entities 2 of 0x8E9254FB\n"},
        {"guarded carrier: site 0, 14 guards", kSiteOne,
         CARRIER_SITE("0", "-1871.3336 1980 140.98903") "wait 10 frames\n",
         "expect state 42\nexpect mission entities 14 of 0xC05E1399\n"},
        {"guarded carrier: site 2, 24 guards", kSiteOne,
         CARRIER_SITE("2", "1581.177 3475 35.792137") "wait 10 frames\n",
         "expect state 42\nexpect mission entities 24 of 0xC05E1399\n"},
        // The same site with guards lying dead where the others may see them (none does): the cost
        // against the number of bodies. Index 3 is the carrier, left alive.
        {"guarded carrier: site 2, 24 guards, 1 body", kSiteOne,
         CARRIER_SITE("2", "1581.177 3475 35.792137") "kill ped index 0\nwait 10 frames\n",
         "expect state 42\nexpect mission entities 23 of 0xC05E1399\n"},
        {"guarded carrier: site 2, 24 guards, 4 bodies", kSiteOne,
         CARRIER_SITE("2", "1581.177 3475 35.792137") "kill ped index 0\nkill ped index 6\nkill ped index 12\n"
                                                      "kill ped index 18\nwait 10 frames\n",
         "expect state 42\nexpect mission entities 20 of 0xC05E1399\n"},
        {"guarded carrier: site 2, 24 guards, 8 bodies", kSiteOne,
         CARRIER_SITE("2", "1581.177 3475 35.792137") "kill ped index 0\nkill ped index 2\nkill ped index 5\n"
                                                      "kill ped index 8\nkill ped index 11\nkill ped index 14\n"
                                                      "kill ped index 17\nkill ped index 20\nwait 10 frames\n",
         "expect state 42\nexpect mission entities 16 of 0xC05E1399\n"},
        {"guarded carrier: fighting", kSiteOne,
         CARRIER_SITE("1", "-1225.6934 -760 40.35752") "put ped index 0 -1222 -760 40.35752\nlet ped index 0 see "
                                                       "player\nwait 1600 ms\nwait 10 frames\n",
         "expect state 42\n"},
        {"guarded carrier: delivering", kSiteOne,
         CARRIER_SITE("1", "-1225.6934 -760 40.35752") "kill ped index 3\nwait until state 43 within 3 frames\n"
                                                       "collect\nwait until state 44 within 3 frames\nwait 10 frames\n",
         "expect state 44\n"},
        {"gang brawl: the fight", kSiteOne, BRAWL_FIGHT "wait 10 frames\n", "expect state 50\n"},
        {"gang brawl: delivering", kSiteOne,
         BRAWL_FIGHT "kill ped index 2\nwait until state 51 within 3 frames\nwait 1 frames\ncollect\n"
                     "wait until state 52 within 3 frames\nwait 10 frames\n",
         "expect state 52\n"},
        {"sale: in a vehicle, 1 vehicle", kSaleOneVehicle, SALE_DRIVE("0") "sale enter 1\nwait 10 frames\n",
         "expect state 58\n"},
        {"sale: in a vehicle, 2 vehicles", kSaleTwoVehicles, SALE_DRIVE("0") "sale enter 1\nwait 10 frames\n",
         "expect state 58\n"},
        {"sale: in a vehicle, 3 vehicles", kForSale, SALE_DRIVE("0") "sale enter 1\nwait 10 frames\n",
         "expect state 58\n"},
        {"sale: in a drop zone", kForSale,
         SALE_DRIVE("0") "sale enter 1\nwait 1 frames\nsale drive 1\nwait 10 frames\n",
         "expect state 58\nexpect help contains Hold to drop\n"},
        {"sale: variant 6, parked vehicles", kForSale, SALE_DRIVE("6") "sale enter 1\nwait 10 frames\n",
         "expect state 58\n"},

    };
    static const std::vector<FrameCostState> all = withSaleVariantStates(states);
    return all;
}

}  // namespace bmbench
