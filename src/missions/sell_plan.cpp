/*
 * Holds the sale's fixed data and its arithmetic: where vehicles wait, where they deliver, how
 * many the product fills, and what the drops made are worth. The functions pick rows by variant
 * and area or compute from their arguments; only recordSale changes anything, namely the business
 * passed to it. A sale takes its vehicle count and placements first, then its drop-off points and
 * each vehicle's drop list. Its end goes through saleOutcome, whose result recordSale books.
 * Tables, counts and caps depend on one another, so a change to one row's length has to be carried
 * through to the others.
 */
#include "missions/sell_plan.h"

#include <array>
#include <cmath>
#include <limits>

#include "business/business_state.h"
#include "host/saturating.h"

namespace bm::sell {
namespace {

// The two rows holding this zero are variants 0 and 1, which are also the two that burn a flare at
// each drop-off point.
constexpr float kNoMarker = 0.0f;

// A table of the namespace rather than of a function: the drive asks for its variant's traits every
// frame, and a function's own static would be checked for its first use at each call.
const std::array<VariantTraits, kVariantCount> kAllVariantTraits = {{
    {0x2C75F0DDu, 0x54A0DFE3u, Vector3(0.0f, 0.0f, 0.34f), 43, 50.0f, kNoMarker, true, false},
    {0xCA495705u, 0, Vector3(), 307, 50.0f, kNoMarker, true, false},
    {0x33B47F96u, 0, Vector3(), 427, 50.0f, 50.0f, false, false},
    {0xB527915Cu, 0, Vector3(), 501, 5.0f, 5.0f, true, true},
    {kCrateVanModel, 0x1AA4C6A6u, Vector3(0.0f, -1.1f, 0.5f), 501, 5.0f, 5.0f, false, true},
    {0xF21B33BEu, 0, Vector3(), 501, 5.0f, 5.0f, true, true},
    {0x806B9CC3u, 0, Vector3(), 501, 1.5f, 1.5f, false, true},
}};

// Every area value other than kLosSantos selects the second entry, so the index stays within the
// two-entry tables whatever is passed.
std::size_t areaIndex(std::int32_t area) { return area == kLosSantos ? 0 : 1; }

// Variants 0 to 2, by area (Los Santos first): the meeting point, then the three placements.
using PlacementRows = std::array<Transform, 4>;
// Row order matters: runTitle appends the four entries to missionPlacements as they stand, so
// entry 0 becomes the meeting point and entry 1 + k the place of sale vehicle k. Three vehicle
// entries are enough because saleVehicleCount caps these variants at 3. The last number of an
// entry is the heading the vehicle is created with.
const std::array<std::array<PlacementRows, 2>, 3>& placementTable() {
    static const std::array<std::array<PlacementRows, 2>, 3> table = {{
        {{
            {{{1677.15f, 3242.8486f, 43.74364f, 0.0f, 0.0f, 103.11221f},
              {1724.5201f, 3255.12f, 43.077774f, -0.74643f, 0.239381f, 106.295105f},
              {1784.0057f, 3261.7063f, 43.961376f, -1.979196f, 1.016703f, 104.5896f},
              {1781.3477f, 3282.2444f, 43.64447f, -0.29742f, -0.00366f, 105.354675f}}},
            {{{-1006.5467f, -2945.0706f, 15.950159f, 0.0f, 0.0f, 102.54425f},
              {-996.2984f, -2978.5703f, 15.844117f, 0.00146f, 0.061115f, 59.612972f},
              {-966.10486f, -3014.5444f, 15.844248f, 0.006835f, 0.05574f, 60.650494f},
              {-957.03436f, -2997.4885f, 15.844183f, 0.001496f, 0.058341f, 60.228275f}}},
        }},
        {{
            {{{-2735.3394f, 2441.125f, 3.111737f, 0.0f, 0.0f, 103.11221f},
              {-2735.3318f, 2441.1357f, 3.113494f, 5.721412f, 5.260527f, 60.359676f},
              {-2734.6064f, 2428.7598f, 3.417603f, 1.139363f, -0.337985f, 54.531734f},
              {-2747.907f, 2420.75f, 3.473653f, 0.232243f, -0.022114f, 51.473522f}}},
            {{{-2107.5723f, -511.0531f, 4.149414f, 0.0f, 0.0f, 102.54425f},
              {-2107.5723f, -511.0531f, 4.149414f, -3.333442f, 0.245959f, 123.249405f},
              {-2121.3657f, -494.2883f, 3.985351f, -3.559478f, 0.320898f, 134.94232f},
              {-2101.1465f, -493.4114f, 5.460664f, -6.950522f, 0.60487f, 124.53982f}}},
        }},
        {{
            {{{-2467.0068f, -320.80655f, 1.315282f, 3.722237f, 0.752852f, 135.59113f},
              {-2467.0068f, -320.80655f, 1.315282f, 3.722237f, 0.752852f, 135.59113f},
              {-2461.2737f, -327.47964f, 0.727262f, 1.274747f, -0.125663f, 143.99268f},
              {-2455.1707f, -335.2641f, 0.833893f, 0.671686f, -0.655574f, 143.11484f}}},
            {{{-1792.5465f, 4888.992f, 0.560631f, 0.0f, 0.0f, 0.0f},
              {-1795.355f, 4892.085f, 0.788006f, 2.005806f, 0.511634f, 42.85767f},
              {-1802.7241f, 4888.1987f, 0.510728f, 3.970506f, 1.672954f, 59.313667f},
              {-1811.9133f, 4884.6113f, 0.929055f, 3.719882f, 0.610085f, 58.368958f}}},
        }},
    }};
    return table;
}

// Drop-off points by variant and area (Los Santos first).
const std::array<std::array<std::vector<Vector3>, 2>, kVariantCount>& pointTable() {
    // List lengths differ by variant. Variants 0 to 3 have five points, variant 4 has one, and
    // variant 6 has four, one for each possible vehicle. Variant 5 has ten: 0 to 4 are street
    // points and 5 to 9 their doors, so the door of point k is at k + 5. Inserting or reordering a
    // point there breaks that pairing.
    static const std::array<std::array<std::vector<Vector3>, 2>, kVariantCount> table = {{
        {{
            {{180.06169f, -3316.2104f, 5.736521f},
             {1692.9362f, -1661.0344f, 113.0237f},
             {-1882.0106f, -729.1508f, 7.249108f},
             {1831.7206f, 200.10475f, 172.52242f},
             {-241.93512f, -1927.9111f, 27.755419f}},
            {{-2640.6902f, 1871.087f, 160.13455f},
             {-113.46761f, 1909.9581f, 197.05544f},
             {1620.4296f, 3870.7996f, 33.10223f},
             {3260.9387f, 5189.2305f, 19.745491f},
             {93.60471f, 6968.659f, 10.876966f}},
        }},
        {{
            {{-1081.6031f, -1789.2217f, -0.01533f},
             {-2135.8716f, -864.34625f, 1.567867f},
             {-216.39981f, -2949.3284f, 2.189172f},
             {1472.6992f, -2930.28f, 1.738776f},
             {1919.6472f, 95.348785f, 160.61513f}},
            {{19.9699f, 4036.2183f, 33.07584f},
             {2075.3342f, 4224.7637f, 29.713194f},
             {-1323.9678f, 5767.126f, 2.302786f},
             {1189.8103f, 7030.0845f, 0.878802f},
             {3578.7854f, 5327.0947f, 2.239997f}},
        }},
        {{
            {{-3256.3923f, -478.29584f, 0.317874f},
             {-3539.079f, -1153.8574f, 1.789022f},
             {-2819.5754f, -1625.9841f, 0.285586f},
             {-2447.0642f, -971.2027f, 0.283225f},
             {-1951.8408f, -1613.7013f, 0.766385f}},
            {{-1481.6477f, 6059.6167f, 0.105675f},
             {-1413.8157f, 6881.187f, 0.104352f},
             {-2184.1167f, 7401.0522f, 0.948064f},
             {-2776.501f, 6861.684f, 0.989747f},
             {-3085.5793f, 6152.666f, 1.334531f}},
        }},
        {{
            {{-242.17676f, 610.7296f, 187.09784f},
             {13.154449f, -216.60603f, 52.087193f},
             {1175.1595f, -1313.7428f, 34.53253f},
             {-1171.3153f, -1142.3738f, 5.396633f},
             {236.96786f, -1758.074f, 28.746204f}},
            {{1308.538f, 1109.0988f, 105.3621f},
             {-69.5134f, 1857.1871f, 199.92934f},
             {1389.2366f, 3587.8926f, 34.630955f},
             {-1136.2782f, 2670.1704f, 17.830927f},
             {1972.1621f, 4645.4453f, 40.72066f}},
        }},
        {{
            {{1050.7922f, -3188.1416f, 5.093187f}},
            {{1218.0106f, 2389.1892f, 64.77943f}},
        }},
        {{
            {{-657.1182f, 910.7824f, 228.4048f},
             {1253.7192f, -1747.5442f, 47.940525f},
             {265.6215f, -158.33408f, 62.227146f},
             {-591.76984f, 267.70633f, 82.309456f},
             {-2328.2014f, 319.91135f, 169.46715f},
             {-658.6234f, 887.73804f, 229.24892f},
             {1258.4198f, -1759.8373f, 49.260246f},
             {285.32315f, -160.09921f, 64.61747f},
             {-622.574f, 311.7196f, 83.92901f},
             {-2314.098f, 328.08426f, 169.60213f}},
            {{2628.0798f, 1645.5698f, 26.688969f},
             {2697.6655f, 3450.3594f, 55.796047f},
             {3325.4324f, 5151.974f, 18.295574f},
             {2351.013f, 3056.743f, 48.152287f},
             {660.5169f, 2727.785f, 41.965794f},
             {2618.574f, 1692.9982f, 27.598637f},
             {2709.813f, 3454.6697f, 56.31669f},
             {3311.3005f, 5175.932f, 19.614582f},
             {2337.183f, 3049.8442f, 48.15163f},
             {643.7306f, 2733.6833f, 41.99214f}},
        }},
        {{
            {{971.0133f, -1692.4305f, 29.292698f},
             {-790.9034f, -804.5579f, 20.577457f},
             {-1641.8682f, 293.06378f, 60.116474f},
             {-167.04832f, 1037.9888f, 231.70158f}},
            {{1678.47f, 3280.3528f, 40.824806f},
             {1371.4929f, 6567.6226f, 13.334583f},
             {1828.5536f, 5012.459f, 56.422127f},
             {-2318.1643f, 4282.6377f, 30.240864f}},
        }},
    }};
    return table;
}

// Column k belongs to point k of variant 6 in the same area, so both tables must keep the same
// order.
constexpr std::array<std::array<float, 4>, 2> kParkedHeadings = {{
    {-158.51207f, 86.87262f, 133.54427f, 90.9549f},
    {47.717926f, 47.246998f, 71.144295f, 95.030396f},
}};

// Guards the table lookups: a negative variant cast to size_t would become a huge index.
bool validVariant(std::int32_t variant) { return variant >= 0 && variant < kVariantCount; }

}  // namespace

// A variant out of range gets the traits of variant 0, so the returned reference is valid for any
// argument. dropOffPoints answers the same input with an empty list instead.
const VariantTraits& variantTraits(std::int32_t variant) {
    return kAllVariantTraits[static_cast<std::size_t>(validVariant(variant) ? variant : 0)];
}

// The caller makes the draw, so the result depends on the argument alone. runSetUp compares the
// model returned with kCrateVanModel to decide whether a crate is attached.
std::uint32_t singleRunModel(std::int32_t draw) { return draw == 1 ? kCrateVanModel : 0x6290F15Bu; }

// Turns the product into vehicles: 3 for every 100 units, or 4 for the swap. The result is at
// least 1, even with no product, which also keeps totalDrops above zero for saleOutcome.
std::int32_t saleVehicleCount(std::int32_t product, std::int32_t variant) {
    if (variant == kSingleRun) return 1;
    const double x = static_cast<double>(product) * (variant == kParkedSwap ? 0.04 : 0.03);
    const double whole = std::trunc(x);
    // Rounds up only when the fraction exceeds 0.8. Product 93 gives 2.79 and so 2 vehicles, while
    // 94 gives 2.82 and so 3.
    const double count = x - whole > 0.8 ? whole + 1.0 : whole;
    // The caps equal the vehicle placements available: three, or four for the swap.
    const double cap = variant == kParkedSwap ? 4.0 : 3.0;
    if (count < 1.0) return 1;
    if (count > cap) return static_cast<std::int32_t>(cap);
    return static_cast<std::int32_t>(count);
}

// Covers variants 0 to 2 only; the later ones start from the warehouse site and get an empty list
// here.
std::vector<Transform> fixedPlacements(std::int32_t variant, std::int32_t area) {
    if (variant < kFlareDrop || variant > kChain) return {};
    const PlacementRows& rows = placementTable()[static_cast<std::size_t>(variant)][areaIndex(area)];
    return {rows.begin(), rows.end()};
}

// Counts the site's entrance, which serves as the meeting point, plus one spot for each vehicle
// the variant can have: 1 + 3, 1 + 1 or 1 + 4. salePlacements takes that many entries from an
// array of five, so no case may return more than 5.
std::int32_t sitePlacementCount(std::int32_t variant) {
    switch (variant) {
        case kRearDoor:
        case kDoorToDoor:
            return 4;
        case kSingleRun:
            return 2;
        case kParkedSwap:
            return 5;
        default:
            return 0;
    }
}

// Returns a copy on purpose: in the swap, placeParkedVehicles overwrites the points with positions
// behind the parked vehicles, and the table must keep its values for the next sale.
std::vector<Vector3> dropOffPoints(std::int32_t variant, std::int32_t area) {
    if (!validVariant(variant)) return {};
    return pointTable()[static_cast<std::size_t>(variant)][areaIndex(area)];
}

float parkedVehicleHeading(std::int32_t area, std::int32_t k) {
    if (k < 0 || k > 3) return 0.0f;
    return kParkedHeadings[areaIndex(area)][static_cast<std::size_t>(k)];
}

// In the swap, vehicle k gets point k alone. In the other variants k is ignored and every vehicle
// gets the whole list, so two vehicles of variant 0 have ten drops between them.
DropList vehicleDropList(std::int32_t variant, const std::vector<Vector3>& points, std::int32_t k) {
    if (variant == kParkedSwap) {
        // More vehicles than points leaves the extra ones with an empty list rather than reading
        // past the end.
        if (k < 0 || static_cast<std::size_t>(k) >= points.size()) return {};
        return {points[static_cast<std::size_t>(k)]};
    }
    return {points.begin(), points.end()};
}

// Variant 5 also counts 5 for each vehicle, although its list has ten points, because a street
// point and its door make one drop.
std::int32_t totalDrops(std::int32_t variant, std::int32_t vehicleCount) {
    return variant == kSingleRun || variant == kParkedSwap ? vehicleCount : vehicleCount * 5;
}

// Needs a vehicleCount of at least 1, since the total is the divisor below.
SaleOutcome saleOutcome(std::int32_t saleValue, std::int32_t variant, std::int32_t dropsMade,
                        std::int32_t vehicleCount) {
    SaleOutcome outcome;
    // Without a drop the outcome keeps its initial values, and the chain bonus is not added
    // either.
    if (dropsMade <= 0) return outcome;
    const std::int32_t total = totalDrops(variant, vehicleCount);
    // Both operands become doubles first; integer division would make every partial sale worth 0.
    const double share = static_cast<double>(dropsMade) / static_cast<double>(total);
    // Fractions of a dollar are dropped: 7 of 15 drops on a value of 100000 give 46666. A complete
    // sale has a share of exactly 1 and yields the full value.
    outcome.value = static_cast<std::int64_t>(std::trunc(static_cast<double>(saleValue) * share));
    if (variant == kChain) outcome.value += kChainBonus;
    outcome.fullSuccess = dropsMade == total;
    outcome.sold = true;
    return outcome;
}

// The sum is formed in 64 bits and then clamped, so large earnings stop at the int32 limit instead
// of wrapping round.
std::int32_t saturatingAdd(std::int32_t base, std::int64_t amount) { return clampedInt32(std::int64_t{base} + amount); }

// Books one finished sale, so it must run once for each: a second call would add the earnings and
// the count again.
void recordSale(BusinessState& business, std::int32_t area, const SaleOutcome& outcome) {
    // Like every other counter, a sale counter edited up to the int32 edge stays there.
    const auto bump = [](std::int32_t& counter) { counter = saturatingSum(counter, 1); };
    // One drop is enough to count as a sell; fullSuccess plays no part in the counters.
    if (outcome.sold) {
        business.totalEarnings = saturatingAdd(business.totalEarnings, outcome.value);
        bump(area == kLosSantos ? business.totalSellsLosSantos : business.totalSellsBlaineCountry);
    } else {
        bump(area == kLosSantos ? business.totalFailsLosSantos : business.totalFailsBlaineCountry);
    }
    // The stock is emptied after a failed sale too, so anything worked out from the product has to
    // be read before this call.
    business.product = 0;
}

}  // namespace bm::sell
