// The premises a player can buy: four fixed sites, built once at start-up and never changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/vector3.h"

namespace bm {

struct WarehouseSite {
    // Where mission vehicles are delivered.
    Vector3 deliveryPoint{0.0f, 0.0f, 0.0f};
    // The door: carries the entrance blip, the marker and the prompts.
    Transform entrance{-1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
    // Further vehicle placements in front of the premises.
    Transform vehicleSpots[4] = {{-1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f},
                                 {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f},
                                 {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f},
                                 {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f}};
    std::int32_t price = 0;
    // 0 to 1, larger for sites farther from the first sale region; splits the sale bonus.
    double regionFactor = 0.0;
    // The scripted camera shown right after the purchase.
    Transform purchaseCamera{-1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
    // The two texts about the site that the business app shows.
    std::string siteText;
    std::string siteCaption;

    // An empty site: delivery point at the origin, every other point (-1, -1, -1).
    WarehouseSite() = default;
    WarehouseSite(const Transform& entrance, std::int32_t price, const Transform& purchaseCamera, std::string siteText,
                  std::string siteCaption, const Vector3& deliveryPoint, double regionFactor, const Transform& spot0,
                  const Transform& spot1, const Transform& spot2, const Transform& spot3);
};

// The site list; indexes 0 to 3 are the values of `BusinessState::siteId`.
std::vector<WarehouseSite>& warehouseSites();
// Appends the four sites to the site list, in their fixed order.
void buildWarehouseSites();

}  // namespace bm
