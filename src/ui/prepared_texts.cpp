#include "ui/prepared_texts.h"

#include "host/enciphered_text.h"
#include "host/label_text.h"
#include "ui/text_ids.h"

namespace bm {
namespace {

// The "~a~" placeholder of `text` replaced by `replacement` taken literally (a "$" in a game
// text is not replacement syntax here).
std::string replace(const std::string& text, const std::string& replacement, bool firstOnly) {
    return replacePlaceholder(text, "~a~", literalReplacement(replacement), firstOnly);
}

std::string textOf(TextId id) { return gameText(lookupTextId(id)); }

// The sell result straps: game labels whose text is one "~a~" (a message body, a street name
// line), filled with the product's name.
const std::string& sellPassedLabel() { return BM_TEXT("CELL_EMAIL_BOD"); }
const std::string& sellFailedLabel() { return BM_TEXT("STRTNM1"); }

}  // namespace

void composePreparedTexts() {
    PreparedTexts& t = preparedTexts();
    t.textDeliverObjective = replace(replace(labelText(0x94FEC2ADu), labelText(0x08D9F62Au), true),
                                     "~y~" + labelText(0x93914BECu) + "~w~", false);
    t.textReboardObjective = replace(labelText(0xB40871C2u), "~b~" + labelText(0xC9F616E3u) + "~w~", false);
    t.textResupplyStrap = "~w~" + textOf(43);
    t.textResupplyTitle = "~w~" + textOf(59);
    t.textSellStrap = textOf(3809);
    t.textSellTitle = textOf(3810);
    t.textSellPassedStrap = replace(gameText(sellPassedLabel()), labelText(0xA3334BCBu), false);
    t.textSellPassedTitle = labelText(0x99F9F641u);
    t.textSellFailedStrap = replace(gameText(sellFailedLabel()), labelText(0xA3334BCBu), false);
    t.textSellFailedTitle = labelText(0x2BE43825u);
}

}  // namespace bm
