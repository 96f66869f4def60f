/*
 * Turns a JSON list of advertised apps into the in-memory list that the house-ad components read.
 * Each entry is read field by field into its own record, and a bad field ends the load by
 * exception, so a caller gets the whole list or nothing.
 */
#include "ads/kv_custom_ad_data.h"

#include "ads/store_page.h"
#include "data/field_bounds.h"
#include "data/json_reader.h"

namespace skirmish {

KV_CustomAdData LoadCustomAdData(const std::filesystem::path& file) {
    const nlohmann::json json = data::LoadJsonFile(file);
    data::JsonReader root(json, file.string());
    KV_CustomAdData asset;
    for (data::JsonReader& entry : root.Array("_ads", data::kMaxKeyedEntries)) {
        AdData ad;
        ad._name = entry.RequireText("_name", data::kNameText);
        ad._link = entry.RequireText("_link", data::kNameText);
        // The same rule that OpenStorePage applies at click time, so an id such as "my-app" fails
        // the load on its hyphen instead of giving a banner whose click opens nothing.
        if (!IsValidPackageId(ad._link)) {
            entry.Fail("_link", "'" + ad._link +
                                    "' is not a package id (letters, digits, dots and "
                                    "underscores only)");
        }
        ad._bannerSprite = entry.RequireText("_bannerSprite", data::kPictureText);
        ad._color = entry.Get<engine::Color>("_color", engine::colors::white);
        entry.Finish();
        asset._ads.push_back(std::move(ad));
    }
    root.Finish();
    return asset;
}

}  // namespace skirmish
