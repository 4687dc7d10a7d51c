// The four sites for sale while the player owns nothing: map blips, red door markers, price
// prompts, and the purchase itself, which owns and saves the business and starts the tour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bm {

struct SitePurchase {
    std::vector<std::int32_t> saleBlips;  // one per site the game made one for, in site order, while nothing is owned
    // The price prompt last shown, kept while the player stands at the door so that it is not
    // composed again every frame: for which site, and whether the player could pay.
    std::string prompt;
    std::int32_t promptSite = -1;
    bool promptAffordable = false;
};

extern SitePurchase* const sitePurchaseRecord;  // a view into the plug-in's state, read inline
inline SitePurchase& sitePurchase() { return *sitePurchaseRecord; }

// At start-up with nothing owned: a blip on every site's door.
void createSaleBlips();
// Every frame while nothing is owned: markers, prompts and the purchase.
void updateSitePurchase();

}  // namespace bm
