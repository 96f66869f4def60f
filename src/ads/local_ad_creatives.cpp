/*
 * Reads ad cards from a JSON file into a list, one record per array entry, and refuses a list
 * without cards. A failure leaves by exception, so no partial list reaches the caller.
 */
#include "ads/local_ad_creatives.h"

#include "data/field_bounds.h"
#include "data/json_reader.h"

namespace skirmish {

namespace {
// Headline and body share this bound, so changing it moves the limit for both.
constexpr data::TextBound kCardLine{"a card's line", 80, data::TextForm::Line};
}  // namespace

std::vector<engine::LocalAdCreative> LoadLocalAdCreatives(const std::filesystem::path& file) {
    const nlohmann::json json = data::LoadJsonFile(file);
    data::JsonReader root(json, file.string());
    std::vector<engine::LocalAdCreative> cards;
    for (data::JsonReader& entry : root.Array("creatives", data::kMaxKeyedEntries)) {
        engine::LocalAdCreative card;
        card.name = entry.RequireText("name", data::kIdentifierText);
        card.headline = entry.RequireText("headline", kCardLine);
        card.body = entry.RequireText("body", kCardLine);
        card.sprite = entry.RequireText("sprite", data::kPictureText);
        card.color = entry.Get<engine::Color>("color", engine::colors::white);
        entry.Finish();
        cards.push_back(std::move(card));
    }
    // Tested after the loop because the array may be present and well formed and still hold
    // nothing.
    if (cards.empty()) {
        root.Fail("creatives", "holds no card (the network would never fill)");
    }
    root.Finish();
    return cards;
}

}  // namespace skirmish
