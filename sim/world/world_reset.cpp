#include "world_reset.h"

#include "business_app_driver.h"
#include "cameras.h"
#include "controls.h"
#include "driving.h"
#include "faults.h"
#include "frontend.h"
#include "game_image.h"
#include "interiors.h"
#include "movie_returns.h"
#include "ped_combat.h"
#include "ped_state.h"
#include "pickups.h"
#include "screen_settings.h"
#include "sync_scenes.h"
#include "world.h"

namespace sim {

void resetWorld() {
    World& w = world();
    World fresh;
    w = std::move(fresh);
    resetGameImage();
    // Game labels whose whole text is one placeholder: the format label for one literal
    // component, a message body and a street-name line.
    for (const char* name : {"STRING", "CELL_EMAIL_BOD", "STRTNM1"}) addLabel(name, "~a~");
    w.playerPed = createEntity(EntityKind::Ped, 0x0D7114C9u, Vec3{0, 0, 70});
    addWorldDoors();
    resetCameras();
    resetInteriors();
    resetAnimations();
    resetPedState();
    resetPedCombat();
    resetControls();
    resetMovieReturns();
    resetScreenSettings();
    resetFrontend();
    resetFaults();
    resetPickups();
    resetDriving();
    addBusinessAppLabels();
}

}  // namespace sim
