/*
 * Builds the two forms of house ad, a wide banner and a square icon, from one data file. Each
 * builder loads the data first and returns null without creating a widget if that fails, so
 * callers must accept a missing ad. Otherwise it lays out a frame, hands the pictures and the data
 * to a manager component on it, and makes the whole frame a button that opens the ad.
 */
#include "scenes/house_ad_views.h"

#include <memory>

#include "ads/kv_custom_ad_data.h"
#include "ads/kv_custom_ad_manager.h"
#include "ads/kv_custom_icon_ad_manager.h"
#include "data/asset_registry.h"
#include "data/data_error.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "scenes/hud_layout.h"

namespace skirmish {

using namespace hud_style;

namespace {

// The file is read again on each call. The result is shared so that the manager can hold on to it
// after the builder returns.
std::shared_ptr<const KV_CustomAdData> HouseAds() {
    const auto file = data::AssetRegistry::Current().folder() / "house_ads.json";
    try {
        return std::make_shared<const KV_CustomAdData>(LoadCustomAdData(file));
    } catch (const data::DataError& e) {
        engine::Log::Warning(std::string("house ads: not shown: ") + e.what());
        return nullptr;
    }
}

}  // namespace

KV_CustomAdManager* BuildHouseAdBanner(HudLayout& ui, engine::GameObject* parent, glm::vec2 anchor,
                                       glm::vec2 position) {
    std::shared_ptr<const KV_CustomAdData> ads = HouseAds();
    if (!ads) {
        return nullptr;
    }
    constexpr glm::vec2 kBanner{720.0f, 180.0f};
    // The frame is 12 wider and higher than the picture, 732 by 192, which leaves a border of 6 on
    // each side.
    engine::GameObject* frame =
        ui.Panel("HouseAd", parent, anchor, position, kBanner + glm::vec2(12.0f), true);
    auto* outline = frame->AddComponent<engine::Outline>();
    outline->effectDistance = {4.0f, -4.0f};
    auto* manager = frame->AddComponent<KV_CustomAdManager>();
    manager->_AdsData = ads;
    manager->_outline = outline;
    manager->AdIcon = frame->GetComponent<engine::Image>();
    manager->AdImg = ui.Picture("AdImg", frame, kCentre, {0.0f, 0.0f}, kBanner);
    // Lies exactly over the current picture and starts hidden, so the current one is what shows at
    // first.
    manager->NextImg = ui.Picture("NextImg", frame, kCentre, {0.0f, 0.0f}, kBanner);
    manager->NextImg->gameObject().SetActive(false);
    engine::GameObject* plate = ui.Panel("NameBG", frame, kBottom, {0.0f, -52.0f}, {460.0f, 56.0f},
                                         true, kButton, kRounded);
    manager->NameBG = plate->GetComponent<engine::Image>();
    manager->NameText = ui.Text("NameText", plate, kCentre, {0.0f, 0.0f}, {440.0f, 56.0f}, {}, 32,
                                engine::Text::Align::Center, true);
    // The click handler keeps a checked reference, not the raw pointer: if the manager is gone
    // when the button is pressed, the click does nothing.
    engine::Ref<KV_CustomAdManager> ref = manager;
    frame->AddComponent<engine::Button>()->AddListener([ref] {
        if (KV_CustomAdManager* m = ref.get()) {
            m->OpenAd();
        }
    });
    return manager;
}

KV_CustomIconAdManager* BuildHouseIconAd(HudLayout& ui, engine::GameObject* parent,
                                         glm::vec2 anchor, glm::vec2 position, int index) {
    std::shared_ptr<const KV_CustomAdData> ads = HouseAds();
    if (!ads) {
        return nullptr;
    }
    // The same border of 6 as the banner's, around a picture of 160 by 160.
    engine::GameObject* frame =
        ui.Panel("HouseIconAd", parent, anchor, position, {172.0f, 172.0f}, true);
    auto* manager = frame->AddComponent<KV_CustomIconAdManager>();
    manager->_AdsData = ads;
    manager->_i = index;
    manager->AdIcon = frame->GetComponent<engine::Image>();
    engine::Image* picture = ui.Picture("AdImg", frame, kCentre, {0.0f, 0.0f}, {160.0f, 160.0f});
    // The banner is laid out at 720 by 180, four times as wide as high, so a quarter of its width
    // at full height is a square. Centring that quarter starts it at (1 - 0.25) / 2 = 0.375, and
    // it fills the square icon without stretching.
    picture->uvRect = {0.375f, 0.0f, 0.25f, 1.0f};  // the square middle of the app's banner
    manager->AdImg = picture;
    engine::Ref<KV_CustomIconAdManager> ref = manager;
    frame->AddComponent<engine::Button>()->AddListener([ref] {
        if (KV_CustomIconAdManager* m = ref.get()) {
            m->OpenAd();
        }
    });
    return manager;
}

}  // namespace skirmish
