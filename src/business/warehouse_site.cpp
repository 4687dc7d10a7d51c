/*
 * Fills the shared site list with positions, prices, texts and sale factors, each entry built in
 * place by the constructor. An entry's place in the list is its identity, since
 * BusinessState::siteId holds that index, so reordering the entries makes an existing id point at
 * another site. The build has to run before a site is looked up, and once only: it appends without
 * clearing, so a second run would leave eight entries.
 */
#include "business/warehouse_site.h"

#include <utility>

#include "host/enciphered_text.h"

namespace bm {

// The arguments come in a different order from the fields, while the initialisers keep the field
// order, which is the order C++ runs them in. The two strings sit side by side, so a swapped pair
// still compiles; the same goes for the four spots.
WarehouseSite::WarehouseSite(const Transform& entrance_, std::int32_t price_, const Transform& purchaseCamera_,
                             std::string siteText_, std::string siteCaption_, const Vector3& deliveryPoint_,
                             double regionFactor_, const Transform& spot0, const Transform& spot1,
                             const Transform& spot2, const Transform& spot3)
    : deliveryPoint(deliveryPoint_),
      entrance(entrance_),
      vehicleSpots{spot0, spot1, spot2, spot3},
      price(price_),
      regionFactor(regionFactor_),
      purchaseCamera(purchaseCamera_),
      siteText(std::move(siteText_)),
      siteCaption(std::move(siteCaption_)) {}

void buildWarehouseSites() {
    // Must stay a reference: appends to a copy would be lost on return.
    std::vector<WarehouseSite>& sites = warehouseSites();
    // The factor 1.0 gives the first buyer's offer a multiplier of 1.0 + 0.3 * 1.0 = 1.3 and the
    // second's 1.3 - 0.3 * 1.0 = 1.0.
    sites.emplace_back(Transform(51.55811f, 6485.7476f, 31.428875f, -9.3e-05f, 0.0f, -44.583473f), 1305000,
                       Transform(62.767776f, 6499.6074f, 37.281845f, 0.0f, 0.0f, 161.09195f), BM_TEXT("Paleto Bay"),
                       BM_TEXT("Forest lock-up"), Vector3(64.89847f, 6472.2295f, 31.387693f), 1.0,
                       Transform(39.244884f, 6445.2007f, 31.091087f, 0.304662f, -1.637037f, 134.06693f),
                       Transform(46.885254f, 6453.082f, 31.084084f, 1.019722f, -2.011365f, 136.247f),
                       Transform(54.37723f, 6460.5767f, 31.093208f, 0.375831f, -1.545002f, 134.83989f),
                       Transform(62.814156f, 6468.9375f, 31.094679f, 0.996918f, -1.196893f, 135.77637f));
    // With 0.35 the multipliers are 1.105 and 1.195; for any factor the two add up to 2.3.
    sites.emplace_back(Transform(-1462.9211f, -381.63074f, 38.85472f, 3e-06f, 0.0f, -134.16325f), 2140000,
                       Transform(-1453.2284f, -381.5992f, 41.281292f, 0.0f, 0.0f, 92.144455f), BM_TEXT("Morningwood"),
                       BM_TEXT("City workshop"), Vector3(-1460.4747f, -385.5584f, 38.576054f), 0.35,
                       Transform(-1500.1672f, -412.58713f, 37.82762f, -5.620672f, 4.114625f, -133.28427f),
                       Transform(-1508.3357f, -404.96802f, 39.00927f, -5.710931f, 4.094579f, -133.21074f),
                       Transform(-1517.7606f, -396.203f, 40.37794f, -6.01545f, 3.675183f, -133.07048f),
                       Transform(-1470.744f, -412.89624f, 35.69779f, 6.086891f, -7.351346f, 47.559208f));
    sites.emplace_back(Transform(387.557f, 3584.6172f, 33.29223f, 0.0f, 0.0f, -2.892964f), 1150000,
                       Transform(382.41992f, 3599.8032f, 38.35757f, 0.0f, 0.0f, -160.60724f), BM_TEXT("Sandy Shores"),
                       BM_TEXT("Desert hangar"), Vector3(386.6109f, 3591.918f, 33.292263f), 0.65,
                       Transform(362.07047f, 3563.2644f, 33.027042f, 0.578679f, -0.255387f, -4.609865f),
                       Transform(361.51688f, 3575.7656f, 33.052666f, 0.633523f, 1.429419f, 6.378864f),
                       Transform(324.8551f, 3581.7136f, 33.1941f, 1.851502f, 0.454931f, 156.14577f),
                       Transform(322.91434f, 3557.2212f, 33.248516f, 0.267611f, 1.389976f, -152.92453f));
    // The factor 0.0 is the reverse of the first site: 1.0 for the first buyer, 1.3 for the
    // second.
    sites.emplace_back(Transform(-252.82486f, -2591.1602f, 6.000631f, 0.0f, 0.0f, 85.87335f), 1400000,
                       Transform(-267.76648f, -2575.9158f, 10.445247f, 0.0f, 0.0f, -127.1308f),
                       BM_TEXT("Elysian Island"), BM_TEXT("Dockside shed"),
                       Vector3(-260.86725f, -2583.0747f, 6.000633f), 0.0,
                       Transform(-226.24637f, -2602.7173f, 5.716099f, 0.50002f, 0.145851f, 150.11603f),
                       Transform(-230.0689f, -2602.3298f, 5.715823f, 0.380731f, 0.048763f, 150.30415f),
                       Transform(-234.58765f, -2602.749f, 5.718116f, 0.291298f, -0.109359f, 149.1329f),
                       Transform(-238.25285f, -2602.2473f, 5.714157f, 0.440883f, 0.019826f, 150.52838f));
}

}  // namespace bm
