// The sale's decisions, free of game calls: what each of the seven variants uses, how many sale
// vehicles the product fills, where they wait and where they drop, and what the drops earn.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/vector3.h"

namespace bm {

struct BusinessState;

// The drop-off points of one sale vehicle, in list order; a point is emptied once it is served
// and skipped from then on.
using DropList = std::vector<std::optional<Vector3>>;

namespace sell {

inline constexpr std::int32_t kVariantCount = 7;
// The variants: how the goods travel and how a drop is made.
inline constexpr std::int32_t kFlareDrop = 0;    // a vehicle carrying a crate, drops at flares
inline constexpr std::int32_t kFlareParked = 1;  // flares with a parked vehicle at each point
inline constexpr std::int32_t kChain = 2;        // the points in a fixed order, a chain bonus
inline constexpr std::int32_t kRearDoor = 3;     // the rear door opens at each drop
inline constexpr std::int32_t kSingleRun = 4;    // one vehicle, one point, attackers on the way
inline constexpr std::int32_t kDoorToDoor = 5;   // the last steps to each door on foot
inline constexpr std::int32_t kParkedSwap = 6;   // each vehicle to its own parked vehicle

// The area flag: 1 the Los Santos area, 0 the Blaine County area.
inline constexpr std::int32_t kLosSantos = 1;

inline constexpr std::uint32_t kParkedVehicleModel = 0x33581161u;  // variants 1 and 2
inline constexpr std::uint32_t kSwapVehicleModel = 0x7A61B330u;    // variant 6's parked vehicles
inline constexpr std::uint32_t kCrateVanModel = 0xDCE1D9F7u;       // the van that carries a crate
inline constexpr std::int32_t kChainWindowMs = 60000;
inline constexpr std::int32_t kChainBonus = 6000;
inline constexpr std::int32_t kSaleTimeMs = 1800000;  // the countdown shown, never a limit

struct VariantTraits {
    std::uint32_t vehicleModel;   // variant 4: the model drawn 1
    std::uint32_t carriedObject;  // attached to each vehicle, 0 none
    Vector3 carriedOffset;
    std::int32_t blipSprite;
    float dropZone;     // metres from a point within which the drop is made
    float markerSize;   // 0: no marker drawn
    bool needsControl;  // the drop needs control 190 held
    // The player is made to leave the vehicle once its last point is served.
    bool leavesVehicleAtLastDrop;
};

const VariantTraits& variantTraits(std::int32_t variant);
// Variant 4 draws between two models: 1 gives the carrying one, 0 the other.
std::uint32_t singleRunModel(std::int32_t draw);

// The number of sale vehicles: 3 in 100 product (4 in 100 in variant 6), rounded up only past a
// fraction of 0.8, then held to 1..3 (1..4 in variant 6); variant 4 always has one.
std::int32_t saleVehicleCount(std::int32_t product, std::int32_t variant);

// Variants 0 to 2: the meeting point and the three vehicle placements of the area.
std::vector<Transform> fixedPlacements(std::int32_t variant, std::int32_t area);
// Which of the site's five placements (its entrance, then its four spots) the variant uses.
std::int32_t sitePlacementCount(std::int32_t variant);

// The drop-off points of the variant in the area, in list order. Variant 5: the five street
// points, then their five door points. Variant 6: where its parked vehicles stand.
std::vector<Vector3> dropOffPoints(std::int32_t variant, std::int32_t area);
// Variant 6: the heading of parked vehicle k.
float parkedVehicleHeading(std::int32_t area, std::int32_t k);

// The drop list of sale vehicle k, taken from the variant's points.
DropList vehicleDropList(std::int32_t variant, const std::vector<Vector3>& points, std::int32_t k);

// Every drop the sale can make: one per vehicle in variants 4 and 6, five per vehicle otherwise.
std::int32_t totalDrops(std::int32_t variant, std::int32_t vehicleCount);

inline bool isServed(const std::optional<Vector3>& point) { return !point.has_value(); }

struct SaleOutcome {
    std::int64_t value = 0;  // what the sale earns; 0 with no drop
    bool fullSuccess = false;
    bool sold = false;  // at least one drop: a sale; none: a failed one
};

// The sale value in proportion to the drops made, truncated toward zero; variant 2 adds its
// chain bonus.
SaleOutcome saleOutcome(std::int32_t saleValue, std::int32_t variant, std::int32_t dropsMade,
                        std::int32_t vehicleCount);

// `base` + `amount`, held at the largest 32-bit value instead of wrapping to a negative one.
std::int32_t saturatingAdd(std::int32_t base, std::int64_t amount);

// Books the outcome into the business: the earnings, the sale or failure counter of the area, and
// the product emptied. The cash is the game's and is credited by the caller with saturatingAdd.
void recordSale(BusinessState& business, std::int32_t area, const SaleOutcome& outcome);

// The nearest of the points measured in a frame, offered in the order of their indices: ties keep
// the earlier one; -1 while none measured is below 9999.9.
struct NearestPoint {
    float distance = 9999.9f;
    std::int32_t index = -1;
    void offer(std::size_t k, float d) {
        if (d < distance) {
            distance = d;
            index = static_cast<std::int32_t>(k);
        }
    }
};

}  // namespace sell
}  // namespace bm
