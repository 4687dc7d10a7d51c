// The four sites for sale while the player owns nothing: map blips, red door markers, price
// prompts, and the purchase itself, which owns and saves the business and starts the tour.
#pragma once

#include <cstdint>
#include <vector>

namespace bm {

struct SitePurchase {
    std::vector<std::int32_t> saleBlips;  // one per site, in site order, while nothing is owned
};

SitePurchase& sitePurchase();
void resetSitePurchase();

// At start-up with nothing owned: a blip on every site's door.
void createSaleBlips();
// Every frame while nothing is owned: markers, prompts and the purchase.
void updateSitePurchase();

}  // namespace bm
