// The ad services on the local network: the rewarded-video contract (a reward only for a video
// watched to its end), interstitials that are not ready, the test ids, and fill failures.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "ads/native_ad_manager.h"
#include "ads/rewarded_ad_manager.h"
#include "platform/ads/local_ad_network.h"
#include "platform/ads/local_ad_screen.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/scene_draw/draw_list.h"
#include "platform/scene_draw/font_atlas.h"
#include "platform/scene_draw/ui_draw.h"

namespace skirmish {
namespace {

// Counts frames: the screen beneath an ad must go on.
class FrameCounter : public engine::Component {
public:
    int frames = 0;
    void Update() override { ++frames; }
};

// Shared setup for most tests here: an engine with a live Menu scene, a log capture and, once
// Build has run, the local ad network and the managers that use it. A test must call Build before
// it touches the network or the managers, whose pointers are null until then. Tests that compare
// several settings make an engine for each case instead.
class AdFlowTest : public ::testing::Test {
protected:
    // The network is installed before a manager exists, and the managers' fields are filled in
    // before the tick, because the first requests go out during that tick and already depend on
    // them.
    void Build(engine::LocalAdSettings settings = {}, bool testAds = false) {
        network = engine::LocalAdNetwork::Install(
            engine, settings, {{"tdm", "TEAM DEATHMATCH", "Five against five.", "adcard_tdm"}});
        engine::GameObject* services = engine.CreateObject("AdServices");
        ads = services->AddComponent<AdsManager>();
        ads->showTestAds = testAds;
        ads->OrbisAdId = "local/video";
        panel = scene.CreateObject("NoAdPanel");
        panel->SetActive(false);
        rewarded = scene.CreateObject("Rewarded")->AddComponent<RewardedAdManager>();
        rewarded->_noAdPanel = panel;
        rewarded->AddCompletedListener([this] { ++completed; });
        counter = scene.CreateObject("Screen")->AddComponent<FrameCounter>();
        engine.Tick();  // Start: the services initialise and the first loads begin
    }
    // Counts the requests of one kind since the network was installed. Build's tick already makes
    // one rewarded and one interstitial request, so expectations in the tests start from 1, not 0.
    int Requests(const std::string& kind) const {
        const auto& all = network->requests();
        return static_cast<int>(
            std::count_if(all.begin(), all.end(), [&](const auto& r) { return r.kind == kind; }));
    }
    engine::LocalAdScreen& screen() const { return *network->screen(); }

    // Must stay declared before scene: members are initialised in declaration order, and scene is
    // made from this engine.
    engine::Engine engine;
    engine::Scene& scene = engine.CreateLiveScene("Menu", 2);
    std::shared_ptr<engine::LocalAdNetwork> network;
    AdsManager* ads = nullptr;
    RewardedAdManager* rewarded = nullptr;
    engine::GameObject* panel = nullptr;
    FrameCounter* counter = nullptr;
    int completed = 0;
    // Capturing starts before the test body runs, so lines logged during Build are caught too.
    engine::LogCapture log;
};

// With loads taking 3 seconds, both calls come while nothing is ready. Each sends a request of its
// own, taking the count from 1 to 2 and then 3, and opens the panel instead of a video. The 4
// seconds afterwards outlast the load, and an ad that arrives late must not pay.
TEST_F(AdFlowTest, TwoRequestsBeforeAnyLoadEachStartALoadAndShowTheNoAdPanel) {
    engine::LocalAdSettings slow;
    slow.loadSeconds = 3.0;
    Build(slow);
    ASSERT_EQ(Requests("rewarded"), 1);
    int noThanks = 0;
    rewarded->_rewardPanelsNoThanks = [&noThanks] { ++noThanks; };
    for (int call = 1; call <= 2; ++call) {
        // Hidden again before each call, so that the check below proves this call opened the panel
        // and not the one before it.
        panel->SetActive(false);
        rewarded->ShowRewardedAd();
        EXPECT_EQ(Requests("rewarded"), 1 + call) << "call " << call;
        EXPECT_TRUE(panel->activeSelf()) << "call " << call;
        EXPECT_EQ(noThanks, call);  // the reward panels' scene lets its panel go
    }
    EXPECT_FALSE(screen().showing());
    engine.RunRealSeconds(4.0);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(rewarded->rewardedAd->IsLoaded());  // the last load went through
    EXPECT_TRUE(log.Contains("NotLoaded"));
    EXPECT_TRUE(log.Contains("No Ad"));
}

// The payment is checked on both sides of the video's end: none after 4.0 seconds, one by 5.5. It
// comes before Close is called, while the request for the next video comes with the close. The
// last 6 seconds are longer than a whole video, so a second payment for the same viewing would
// show as a count of 2.
TEST_F(AdFlowTest, AVideoWatchedToItsEndPaysOnceAndTheNextOneLoads) {
    Build();
    engine.RunRealSeconds(1.0);
    ASSERT_TRUE(rewarded->rewardedAd->IsLoaded());
    rewarded->ShowRewardedAd();
    ASSERT_TRUE(screen().showing());
    EXPECT_EQ(screen().showingKind(), engine::FullScreenAd::Kind::Rewarded);
    const int before = counter->frames;
    engine.RunRealSeconds(4.0);
    EXPECT_EQ(completed, 0) << "paid before the video's end";
    engine.RunRealSeconds(1.5);
    EXPECT_EQ(completed, 1);
    // 300 frames over the 5.5 seconds run since the count was taken is about 55 a second. The time
    // scale check that follows catches a video that stops the game's clock instead of its frames.
    EXPECT_GT(counter->frames - before, 300) << "the screen beneath waited on the video";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    screen().Close();
    EXPECT_FALSE(screen().showing());
    EXPECT_EQ(Requests("rewarded"), 2);  // the close preloads the next video
    engine.RunRealSeconds(6.0);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(rewarded->rewardedAd->IsLoaded());
}

// Leaving after 2 seconds earns nothing, yet the close requests the next video just as it does
// after a full viewing, taking the count from 1 to 2. The 10 seconds that follow show that the
// abandoned video does not pay later, when its length would have run out. The second viewing then
// pays once, so leaving one video does not block later rewards.
TEST_F(AdFlowTest, AVideoClosedEarlyPaysNothingButTheNextOneLoads) {
    Build();
    engine.RunRealSeconds(1.0);
    rewarded->ShowRewardedAd();
    engine.RunRealSeconds(2.0);
    ASSERT_TRUE(screen().closable());  // a video may always be left
    screen().Close();
    EXPECT_EQ(Requests("rewarded"), 2);
    engine.RunRealSeconds(10.0);
    EXPECT_EQ(completed, 0);
    ASSERT_TRUE(rewarded->rewardedAd->IsLoaded());
    rewarded->ShowRewardedAd();  // and the next one pays when watched
    engine.RunRealSeconds(5.5);
    EXPECT_EQ(completed, 1);
}

// The 6 seconds run past the point where the video would have paid. Since rewarded belongs to the
// destroyed object, only the screen and the fixture's own counter are read after the Destroy call.
TEST_F(AdFlowTest, AVideoWhoseSceneIsGoneIsTakenDownUnpaid) {
    Build();
    engine.RunRealSeconds(1.0);
    rewarded->ShowRewardedAd();
    ASSERT_TRUE(screen().showing());
    engine.Destroy(&rewarded->gameObject());  // the scene that offered it unloads
    engine.RunRealSeconds(6.0);
    EXPECT_FALSE(screen().showing());
    EXPECT_EQ(completed, 0);
}

// Each way of failing gets its own engine, network and panel, so that nothing carries over from
// one case to the next. The outcome must be the same in all three: no payment and the no-ad panel
// open. Only the logged line tells them apart.
TEST_F(AdFlowTest, FailuresNeverPay) {
    struct Case {
        const char* name;
        engine::LocalAdSettings settings;
        const char* logged;
    };
    engine::LocalAdSettings failedLoad;
    failedLoad.failLoads = true;
    engine::LocalAdSettings failedShow;
    failedShow.failShows = true;
    engine::LocalAdSettings noFill;
    noFill.fillRate = 0.0;
    for (const Case& c : {Case{"load fails", failedLoad, "HandleRewardedAdFailedToLoad"},
                          Case{"show fails", failedShow, "HandleRewardedAdFailedToShow"},
                          Case{"no fill", noFill, "No fill"}}) {
        SCOPED_TRACE(c.name);
        engine::Engine own;
        engine::Scene& s = own.CreateLiveScene("Menu");
        // One capture per case: a line logged by an earlier case cannot satisfy this case's check.
        engine::LogCapture lines;
        auto n = engine::LocalAdNetwork::Install(own, c.settings, {{"a", "A", "a", "adcard_tdm"}});
        engine::GameObject* p = s.CreateObject("NoAdPanel");
        p->SetActive(false);
        auto* r = s.CreateObject("Rewarded")->AddComponent<RewardedAdManager>();
        r->_noAdPanel = p;
        int paid = 0;
        r->AddCompletedListener([&paid] { ++paid; });
        own.RunRealSeconds(1.0);
        // Counts requests of every kind once the first second has passed. A manager that retried
        // on a timer would raise the number during the 5 seconds that follow.
        const std::size_t loads = n->requests().size();
        own.RunRealSeconds(5.0);
        EXPECT_EQ(n->requests().size(), loads) << "a failed load is not retried by itself";
        r->ShowRewardedAd();
        own.RunRealSeconds(6.0);
        // A close after the failed attempt must not pay either.
        n->screen()->Close();
        EXPECT_EQ(paid, 0);
        EXPECT_TRUE(p->activeSelf());
        EXPECT_TRUE(lines.Contains(c.logged));
    }
}

// Follows interstitials from not ready to loaded, opened and closed. The request count is 1 after
// Build, 2 once ShowInter finds nothing loaded, and 3 at the end, so showing a loaded card and
// closing it add just one between them. The 2.5 second wait covers the 2 second load.
TEST_F(AdFlowTest, AnInterstitialNotReadyShowsNothingAndReloads) {
    engine::LocalAdSettings slow;
    slow.loadSeconds = 2.0;
    Build(slow);
    ASSERT_EQ(Requests("interstitial"), 1);
    ads->ShowInter();
    EXPECT_FALSE(screen().showing());
    EXPECT_EQ(Requests("interstitial"), 2);
    engine.RunRealSeconds(2.5);
    EXPECT_TRUE(log.Contains("HandleAdLoaded event received"));
    ads->ShowInter();
    ASSERT_TRUE(screen().showing());
    EXPECT_TRUE(log.Contains("HandleAdOpened event received"));
    screen().Close();  // too early: the card stays for its first moments
    EXPECT_TRUE(screen().showing());
    // Two seconds outlast the card's minimum time, so the same call now takes it down. Tests that
    // need to close a card at once set interstitialCloseSeconds to 0.
    engine.RunRealSeconds(2.0);
    screen().Close();
    EXPECT_FALSE(screen().showing());
    EXPECT_TRUE(log.Contains("HandleAdClosed event received"));
    EXPECT_EQ(Requests("interstitial"), 3);  // the next one preloads
}

// Compares the whole list of requests made by the first tick, each written as its kind, a space
// and its unit id. A kind that used the wrong id, asked twice or did not ask would change the
// list. OrbisAdId is set in both passes but may appear only in the live one.
TEST_F(AdFlowTest, TestModeUsesTheTestIdsOfEveryKind) {
    for (const bool testAds : {true, false}) {
        SCOPED_TRACE(testAds ? "test ads" : "live ids");
        engine::Engine own;
        engine::Scene& s = own.CreateLiveScene("Menu");
        auto n = engine::LocalAdNetwork::Install(own, {}, {{"a", "A", "a", "adcard_tdm"}});
        auto* a = own.CreateObject("AdServices")->AddComponent<AdsManager>();
        a->showTestAds = testAds;
        // Both banner flags are on so that the banner's id is among the requests compared.
        a->bHasBanner = a->bShowBannerAtStart = true;
        a->OrbisAdId = "local/video";
        s.CreateObject("Rewarded")->AddComponent<RewardedAdManager>();
        s.CreateObject("Native")->AddComponent<NativeAdManager>();
        own.Tick();
        std::vector<std::string> ids;
        for (const auto& r : n->requests()) {
            ids.push_back(r.kind + " " + r.adUnitId);
        }
        // Sorted because the test is about which ids are used, not the order in which the managers
        // ask. The expected lists are written in the same alphabetical order.
        std::sort(ids.begin(), ids.end());
        const std::vector<std::string> expected =
            testAds
                ? std::vector<std::string>{"banner test/banner", "interstitial test/interstitial",
                                           "native test/native", "rewarded test/rewarded",
                                           "video test mode"}
                : std::vector<std::string>{"banner local/banner", "interstitial local/interstitial",
                                           "native local/native", "rewarded local/rewarded",
                                           "video local/video"};
        EXPECT_EQ(ids, expected);
        EXPECT_EQ(n->videoNetwork().testMode(), testAds);
    }
}

// Whether a load fills must not be decided with the game's own random numbers. Two engines each
// draw one value, then the first goes through 40 rounds of loads while the twin stands idle. Had a
// load drawn from engine.random(), the next values would differ. The log checks at the end prove
// that the rounds held both a fill and a refusal, so the comparison means something.
TEST_F(AdFlowTest, FillDrawsLeaveTheMatchStreamAlone) {
    engine::LocalAdSettings half;
    half.fillRate = 0.5;
    // Without this the Close that directly follows ShowInter in the loop would be refused as too
    // early.
    half.interstitialCloseSeconds = 0.0;
    Build(half);
    static_cast<void>(engine.random().Value());
    engine::Engine twin;
    twin.CreateLiveScene("Menu");
    static_cast<void>(twin.random().Value());  // what the other drew before
    // Loads that fill or not, many of them: the game's own stream is where it was.
    for (int i = 0; i < 40; ++i) {
        ads->ShowInter();
        screen().Close();
        engine.RunRealSeconds(0.6);
    }
    EXPECT_EQ(engine.random().Value(), twin.random().Value());
    EXPECT_TRUE(log.Contains("HandleAdLoaded event received"));
    EXPECT_TRUE(log.Contains("HandleFailedToReceiveAd event received with message: No fill"));
}

// Two requests and one close: the count must be 1 after the loads, not 2, and a single CloseBanner
// must bring it to 0, which it would not if the first banner lived on behind the second.
TEST_F(AdFlowTest, ABannerShowsWhereItsPositionSaysUntilItIsClosed) {
    Build();
    ads->bHasBanner = true;
    ads->BannerAdPosition = 0;  // top
    ads->ShowBanner();
    ads->ShowBanner();  // a second request replaces the first banner
    engine.RunRealSeconds(1.0);
    EXPECT_EQ(screen().bannerCount(), 1u);
    ads->CloseBanner();
    engine.Tick();
    EXPECT_EQ(screen().bannerCount(), 0u);
}

// A full-screen card covers a banner that is up, even a banner made after the card was first
// shown (a menu's, after the match's interstitial): the banner's words are drawn before (under)
// the card's shade, not over the card's own text at the bottom of the screen.
TEST_F(AdFlowTest, AFullScreenCardDrawsOverTheBanner) {
    engine::LocalAdSettings quick;
    quick.interstitialCloseSeconds = 0.0;
    Build(quick);
    engine.RunRealSeconds(1.0);
    // This first showing only puts the card on the screen once before the banner is made. If
    // drawing followed the order of creation, the later banner would come out on top.
    ads->ShowInter();
    ASSERT_TRUE(screen().showing());
    engine.Tick();
    screen().Close();
    ASSERT_FALSE(screen().showing());
    engine.RunRealSeconds(1.0);  // the next interstitial loads
    ads->bHasBanner = true;
    ads->BannerAdPosition = 1;  // bottom, where the card's text is
    ads->ShowBanner();
    engine.RunRealSeconds(1.0);
    ASSERT_EQ(screen().bannerCount(), 1u);
    ads->ShowInter();
    ASSERT_TRUE(screen().showing());
    engine.Tick();
    std::string error;
    const auto font = engine::FontAtlas::Load(engine::FontAtlas::DefaultFontFile(), error);
    ASSERT_TRUE(font) << error;
    engine::DrawList list;
    // Builds the screen as a list of vertices, with no window needed. Their order is the drawing
    // order, so what comes later covers what came before.
    engine::BuildScreenUi(engine, *font, {1280, 720}, list);
    const auto& v = list.vertices();
    // Finds an element by the exact colour of its vertices, so the two colours below must match
    // those the ad screen draws with. The ASSERT_NE checks guard that: a shade that was not found
    // would count as the end of the list and pass the final comparison.
    const auto first = [&](engine::Color colour) {
        return std::find_if(v.begin(), v.end(), [&](const auto& x) { return x.color == colour; });
    };
    const auto bannerWords = first(engine::Color{0.05f, 0.05f, 0.06f, 1.0f});
    const auto shade = first(engine::Color{0.02f, 0.02f, 0.03f, 0.94f});
    ASSERT_NE(bannerWords, v.end());
    ASSERT_NE(shade, v.end());
    EXPECT_LT(bannerWords - v.begin(), shade - v.begin());
}

// A second AdsManager must give way before it loads anything: after one tick the instance is still
// Build's and the interstitial count has not moved.
TEST_F(AdFlowTest, ACopyOfTheServiceRemovesItself) {
    Build();
    // Held as a Ref because the component is destroyed during the tick: the Ref then tests false,
    // where a raw pointer would dangle.
    engine::Ref<AdsManager> copy = engine.CreateObject("AdServices")->AddComponent<AdsManager>();
    engine.Tick();
    EXPECT_EQ(AdsManager::instance().get(), ads);
    EXPECT_FALSE(copy);
    EXPECT_EQ(Requests("interstitial"), 1);  // the copy asked for nothing
}

// Loads take 1 second here, so the first call comes too early and each 1.5 second wait covers one
// load. The video cannot be left after 2.0 seconds but can after 4.5, unlike the rewarded video,
// which can be closed at 2.0. After the close the network is not ready until another load is
// through, and the test makes no call to start that load.
TEST_F(AdFlowTest, TheSecondNetworksVideoPlaysWhenReadyAndLoadsTheNextAfterIt) {
    engine::LocalAdSettings slow;
    slow.loadSeconds = 1.0;
    Build(slow);
    ads->ShowOrbis();  // not loaded yet: nothing shows, nothing waits
    EXPECT_FALSE(screen().showing());
    engine.RunRealSeconds(1.5);
    ads->ShowOrbis();
    ASSERT_TRUE(screen().showing());
    EXPECT_EQ(screen().showingKind(), engine::FullScreenAd::Kind::Video);
    engine.RunRealSeconds(2.0);
    EXPECT_FALSE(screen().closable()) << "the video may be left only after its first seconds";
    engine.RunRealSeconds(2.5);
    screen().Close();
    EXPECT_FALSE(screen().showing());
    EXPECT_FALSE(network->videoNetwork().IsReady());
    engine.RunRealSeconds(1.5);
    EXPECT_TRUE(network->videoNetwork().IsReady());
}

// Nothing in the test hides the panel, so its being inactive after the first tick is the manager's
// doing. It may come back only in the pass where an ad fills.
TEST_F(AdFlowTest, ANativeAdFillsItsPanelOnlyOnceLoaded) {
    for (const bool fills : {true, false}) {
        SCOPED_TRACE(fills ? "fills" : "no fill");
        engine::Engine own;
        engine::Scene& s = own.CreateLiveScene("Menu");
        engine::LocalAdSettings settings;
        // The two extremes give each pass a fixed outcome, with nothing left to chance.
        settings.fillRate = fills ? 1.0 : 0.0;
        engine::LocalAdNetwork::Install(own, settings,
                                        {{"shop", "GEM CHEST", "Double gems", "adcard_shop"}});
        engine::LogCapture lines;
        // A local that hides the fixture's panel, which is null here because Build is not called.
        engine::GameObject* panel = s.CreateObject("NativePanel");
        auto* native = s.CreateObject("Native")->AddComponent<NativeAdManager>();
        native->nativeAdPanel = panel;
        native->adHeadline = s.CreateObject("Headline")->AddComponent<engine::Text>();
        native->adCallToAction = s.CreateObject("Action")->AddComponent<engine::Text>();
        native->adIcon = s.CreateObject("Icon")->AddComponent<engine::Image>();
        own.Tick();
        EXPECT_FALSE(panel->activeSelf()) << "shown before anything loaded";
        own.RunRealSeconds(1.0);
        EXPECT_EQ(panel->activeSelf(), fills);
        if (fills) {
            EXPECT_EQ(native->adHeadline->text, "GEM CHEST");
            EXPECT_EQ(native->adIcon->sprite, "adcard_shop");
            // The test gave this object only a Text, so a Button found here was added by the
            // manager. It is asserted because the next line dereferences it.
            ASSERT_TRUE(native->adCallToAction->gameObject().GetComponent<engine::Button>());
            native->adCallToAction->gameObject().GetComponent<engine::Button>()->Click();
            EXPECT_TRUE(lines.Contains("native ad 'GEM CHEST' clicked"));
        } else {
            EXPECT_TRUE(lines.Contains("no native ad: No fill"));
        }
    }
}

}  // namespace
}  // namespace skirmish
