/*
 * Shows a single house ad, chosen at Start. LoadAd fills the icon, its optional tint and `_link`,
 * and OpenAd later passes that stored link on to the store page.
 */
#include "ads/kv_custom_icon_ad_manager.h"

#include "ads/store_page.h"
#include "platform/ads/url_opener.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace skirmish {

void KV_CustomIconAdManager::Start() {
    LoadAd();
}

void KV_CustomIconAdManager::LoadAd() {
    const std::size_t count = _AdsData ? _AdsData->_ads.size() : 0;
    if (count == 0) {
        engine::Log::Warning("KV_CustomIconAdManager on '" + gameObject().name() +
                             "': _AdsData has no ads; the icon stays as it is");
        return;
    }
    // Once drawn, `_i` is in range, so another LoadAd on the same list shows the same app. With 4
    // ads, -1 leads to a draw from 0 to 3.
    if (_i < 0 || static_cast<std::size_t>(_i) >= count) {
        // Which app a menu advertises never changes a match: the cosmetic stream.
        _i = engine::CosmeticRandom::Range(0, static_cast<int>(count));
    }
    const AdData& ad = _AdsData->_ads[static_cast<std::size_t>(_i)];
    if (AdImg) {
        AdImg->sprite = ad._bannerSprite;
    }
    _link = ad._link;
    if (_useCustomColor && AdIcon) {
        AdIcon->color = ad._color;
    }
}

void KV_CustomIconAdManager::OpenAd() {
    // An empty `_link`, as when no ad was loaded, is refused by OpenStorePage, so the click only
    // logs a warning.
    OpenStorePage(engine().Facility<engine::UrlOpening>().opener(), _link);
}

}  // namespace skirmish
