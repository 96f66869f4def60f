// House ads: the rotating banner and the icon ad, their data, and the store page a click opens,
// which an id from data can never turn into another address.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/kv_custom_ad_data.h"
#include "ads/kv_custom_ad_manager.h"
#include "ads/kv_custom_icon_ad_manager.h"
#include "ads/store_page.h"
#include "data/data_error.h"
#include "platform/ads/url_opener.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/prefs/temporary_store.h"

namespace skirmish {
namespace {

// Stands in for the system's browser: what would have left the process.
class RecordingOpener : public engine::UrlOpener {
public:
    std::vector<std::string> opened;
    bool Open(const std::string& url) override {
        opened.push_back(url);
        // Reports success, so a false from OpenStorePage is not this opener's doing.
        return true;
    }
};

// The entries differ in every field, so a test can tell which ad is showing from its sprite, name,
// colour or link alone.
std::shared_ptr<const KV_CustomAdData> ThreeApps() {
    auto data = std::make_shared<KV_CustomAdData>();
    data->_ads = {{"Rally", "com.example.rally", "house_rally", {0.2f, 0.6f, 0.9f, 1.0f}},
                  {"Courier", "com.example.courier", "house_courier", {0.9f, 0.6f, 0.2f, 1.0f}},
                  {"Garden", "com.example.garden", "house_garden", {0.3f, 0.8f, 0.4f, 1.0f}}};
    return data;
}

class HouseAdsTest : public ::testing::Test {
protected:
    // Runs before each test body, so clicks in these tests are recorded and do not open a browser.
    // The fixture keeps its own pointer to read the addresses back.
    void SetUp() override { engine.Facility<engine::UrlOpening>().Install(opener); }
    engine::Image* Picture(const std::string& name) {
        return scene.CreateObject(name)->AddComponent<engine::Image>();
    }

    engine::Engine engine;
    engine::Scene& scene = engine.CreateLiveScene("Menu");
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
};

// Four turns of 3 seconds each take a list of three ads past its end and round to the second one
// again. The name, colour and link checked afterwards must therefore all be Courier's.
TEST_F(HouseAdsTest, TheBannerCyclesAndAnnouncesTheAdItShowsNextEvenWhilePaused) {
    engine::GameObject* object = scene.CreateObject("HouseAd");
    // Kept inactive while its fields are filled in, so that the manager does not start without its
    // data and images. Activating it puts the first ad on AdImg at once: the sprite is read before
    // a frame has run.
    object->SetActive(false);
    auto* banner = object->AddComponent<KV_CustomAdManager>();
    banner->_AdsData = ThreeApps();
    banner->AdImg = Picture("AdImg");
    banner->NextImg = Picture("NextImg");
    banner->NameBG = Picture("NameBG");
    banner->NameText = scene.CreateObject("Name")->AddComponent<engine::Text>();
    engine::Time::SetTimeScale(0.0f);  // the waits are real time
    object->SetActive(true);
    std::vector<std::string> shown{banner->AdImg->sprite};
    std::vector<std::string> announced;
    for (int turn = 0; turn < 4; ++turn) {
        engine.RunRealSeconds(2.0);  // _waitTime: the next one is announced
        announced.push_back(banner->NextImg->sprite);
        engine.RunRealSeconds(1.0);  // _transitionTime: it arrives
        shown.push_back(banner->AdImg->sprite);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"house_rally", "house_courier", "house_garden",
                                               "house_rally", "house_courier"}));
    // The list of shown ads has one more entry than the announcements, the opening ad. Leaving
    // that out pairs each announcement with the ad that arrived one second later.
    EXPECT_EQ(announced, std::vector<std::string>(shown.begin() + 1, shown.end()));
    EXPECT_EQ(banner->NameText->text, "Courier");
    EXPECT_EQ(banner->NameBG->color, (engine::Color{0.9f, 0.6f, 0.2f, 1.0f}));
    EXPECT_EQ(banner->_link, "com.example.courier");

    banner->OpenAd();
    EXPECT_EQ(opener->opened, std::vector<std::string>{StorePageUrl("com.example.courier")});
}

// 0 and 2 are the ends of the list and must be kept, while -1 and 7 lie outside it. For those only
// the range 0 to 2 is checked, as the pick is not fixed. In all four cases the picture must belong
// to the index left in _i.
TEST_F(HouseAdsTest, TheIconAdKeepsItsIndexOrDrawsOneWhenOutsideTheList) {
    for (const int index : {0, 2, -1, 7}) {
        SCOPED_TRACE(index);
        auto* icon = scene.CreateObject("Icon")->AddComponent<KV_CustomIconAdManager>();
        icon->_AdsData = ThreeApps();
        icon->_i = index;
        icon->AdImg = Picture("IconImg");
        engine.Tick();
        if (index >= 0 && index < 3) {
            EXPECT_EQ(icon->_i, index);
        } else {
            EXPECT_GE(icon->_i, 0);
            EXPECT_LT(icon->_i, 3);
        }
        EXPECT_EQ(icon->AdImg->sprite,
                  ThreeApps()->_ads[static_cast<std::size_t>(icon->_i)]._bannerSprite);
    }
}

// The accepted ids use letters, digits, dots and underscores. The refused ones cover an empty id,
// characters with a meaning of their own in an address or script, empty parts around a dot, and a
// length of 256. The validity check and the opening call must agree on each.
TEST(StorePage, OnlyPlainPackageIdsOpenAPage) {
    struct Case {
        std::string id;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"com.example.rally", true},
        {"com.skirmishgames.block_garden", true},
        {"App2", true},
        {"", false},
        {"com/example", false},
        {"https://evil.example", false},
        {"javascript:alert(1)", false},
        {"com.example rally", false},
        {"com.example\"rally", false},
        {"com.example'rally", false},
        {"com.ex\xc3\xa4mple", false},  // a letter outside ASCII
        {"com.example\nrally", false},
        {"..", false},
        {".com.example", false},
        {"com..example", false},
        {"com.example.", false},
        {std::string(256, 'a'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(IsValidPackageId(c.id), c.valid);
        // A new opener for each id, so the count below belongs to this id alone.
        RecordingOpener opener;
        EXPECT_EQ(OpenStorePage(opener, c.id), c.valid);
        // A refused id never reaches the opener: nothing leaves the process.
        EXPECT_EQ(opener.opened.size(), c.valid ? 1u : 0u);
        if (c.valid) {
            EXPECT_EQ(opener.opened.front(),
                      "https://play.google.com/store/apps/details?id=" + c.id);
        }
    }
}

// The links are set directly on the components, past the check made when the data file is loaded,
// so the refusal has to come from OpenAd itself.
TEST_F(HouseAdsTest, ABannerWithARefusedLinkOpensNothing) {
    auto* banner = scene.CreateObject("HouseAd")->AddComponent<KV_CustomAdManager>();
    banner->_link = "com.example/../../etc";
    banner->OpenAd();
    auto* icon = scene.CreateObject("Icon")->AddComponent<KV_CustomIconAdManager>();
    icon->_link = "file:///home";
    icon->OpenAd();
    EXPECT_TRUE(opener->opened.empty());
}

// The written file has a good entry followed by a bad one, so the error must point at _ads[1],
// counting from 0, and not merely at the file or its first entry.
TEST(HouseAdData, TheShippedAppsLoadAndABadLinkIsRefusedNamingItsEntry) {
    const KV_CustomAdData shipped =
        LoadCustomAdData(std::filesystem::path(SKIRMISH_ASSET_DIR) / "house_ads.json");
    ASSERT_FALSE(shipped._ads.empty());
    for (const AdData& ad : shipped._ads) {
        EXPECT_TRUE(IsValidPackageId(ad._link)) << ad._link;
    }
    const engine::TemporaryFolder folder("house-ads");
    const auto file = folder.path() / "house_ads.json";
    // The stream is a temporary, closed at the end of this statement, so the text is fully written
    // before LoadCustomAdData reads the file.
    std::ofstream(file) << R"({"_ads": [{"_name": "A", "_link": "a.b", "_bannerSprite": "x"},
                                        {"_name": "B", "_link": "b c", "_bannerSprite": "y"}]})";
    try {
        LoadCustomAdData(file);
        FAIL() << "a link with a space was accepted";
    } catch (const data::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("_ads[1]._link"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace skirmish
