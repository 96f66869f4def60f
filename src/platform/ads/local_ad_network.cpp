/*
 * Serves ads from a local list of creatives, with delays and failures taken from its settings.
 * Each ad object owns a slot: Load passes it to StartLoad, Advance counts it down once a frame,
 * and Finish gives it a creative or an error and runs the callback that raises the ad's events.
 * Full-screen ads then go through Present to the LocalAdScreen, which may refuse them, while a
 * banner goes there as soon as it has loaded. The ad objects hold the network weakly and it holds
 * loading slots weakly, so neither keeps the other alive.
 */
#include "platform/ads/local_ad_network.h"

#include "platform/ads/ad_platform.h"
#include "platform/ads/local_ad_screen.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace skirmish::engine {

// One ad object's state, owned by the object; the network holds it weakly while it loads, so an
// object destroyed mid-load simply never hears back.
struct LocalAdSlot {
    // StartLoad sets Loading, Finish sets Loaded or Failed, and a show sets Shown. A shown ad no
    // longer counts as loaded, so it needs a new load before it can be shown again.
    enum class State { Idle, Loading, Loaded, Failed, Shown };
    std::string kind;
    std::string adUnitId;
    State state = State::Idle;
    // Seconds left of the load; StartLoad sets it and Advance counts it down.
    double remaining = 0.0;
    // Filled in by Finish on success, so it means something only once the slot has loaded.
    LocalAdCreative creative;
    // Test slots skip the fill-rate draw and are marked as tests when presented.
    bool test = false;
    // Empty when nobody listens or the owner has died, so both are checked before they are called.
    std::function<void()> loaded;
    std::function<void(const AdError&)> failed;
};

namespace {

// Runs a slot's callback from a copy: the callback may destroy the object that owns the slot.
void Call(const std::function<void()>& callback) {
    if (callback) {
        // An owner destroyed in its own callback runs Disconnect, which clears the stored
        // function; without the copy that would destroy the lambda while it is still running.
        std::function<void()> copy = callback;
        copy();
    }
}

// Drives the network's loads once a frame, in the engine's real time.
class LocalAdRunner : public Component {
public:
    // Weak, so this component does not prolong the network's life; once the network is gone,
    // Update does nothing.
    std::weak_ptr<LocalAdNetwork> network;
    void Update() override {
        if (auto n = network.lock()) {
            // Unscaled time keeps loads moving while the game's time scale is slowed or zero.
            n->Advance(Time::unscaledDeltaTime());
        }
    }
};

std::shared_ptr<LocalAdSlot> NewSlot(std::string kind, const std::string& adUnitId) {
    auto slot = std::make_shared<LocalAdSlot>();
    slot->kind = std::move(kind);
    slot->adUnitId = adUnitId;
    slot->test = IsTestAdUnit(adUnitId);
    return slot;
}

// Lets the game's events hear a slot's outcome. The object disconnects when it dies: a frame's
// loads may still hold its slot (another listener may destroy it mid-frame).
void Disconnect(LocalAdSlot& slot) {
    // Both lambdas refer to the dying ad object, so they must go before a slot still held
    // elsewhere can call them.
    slot.loaded = nullptr;
    slot.failed = nullptr;
}

template <typename Ad>
void Connect(LocalAdSlot& slot, Ad& ad) {
    // The ad is captured by reference, so whoever connects a slot must call Disconnect in its
    // destructor.
    slot.loaded = [&ad] { ad.OnAdLoaded.Invoke(); };
    slot.failed = [&ad](const AdError& error) { ad.OnAdFailedToLoad.Invoke(error); };
}

// What the full-screen ads of the local network share: a slot of the network that loads on
// request, connected to the ad's own load events for as long as the ad lives.
template <typename Interface>
class LocalSlotAd : public Interface {
public:
    LocalSlotAd(std::weak_ptr<LocalAdNetwork> network, const char* kind, const std::string& id)
        : network_(std::move(network)), slot_(NewSlot(kind, id)) {
        Connect(*slot_, *this);
    }
    ~LocalSlotAd() override { Disconnect(*slot_); }
    const std::string& adUnitId() const override { return slot_->adUnitId; }
    void Load() override {
        // Once the network is gone a load is silently dropped: neither load event follows.
        if (auto n = network_.lock()) {
            n->StartLoad(slot_);
        }
    }
    bool IsLoaded() const override { return slot_->state == LocalAdSlot::State::Loaded; }

protected:
    std::weak_ptr<LocalAdNetwork> network_;
    std::shared_ptr<LocalAdSlot> slot_;
};

class LocalInterstitial : public LocalSlotAd<InterstitialAd> {
public:
    LocalInterstitial(std::weak_ptr<LocalAdNetwork> network, const std::string& id)
        : LocalSlotAd(std::move(network), "interstitial", id) {}
    void Show() override {
        auto n = network_.lock();
        // An ad that is not loaded is ignored without an event, unlike a rewarded one, which
        // reports the failure.
        if (!n || !IsLoaded()) {
            return;
        }
        if (n->settings().failShows) {
            // Marking it Shown spends the ad although nothing appeared, so IsLoaded turns false
            // and the next attempt needs a fresh Load.
            slot_->state = LocalAdSlot::State::Shown;
            Log::Warning("LocalAdNetwork: interstitial '" + slot_->adUnitId +
                         "' failed to show (Ad expired)");
            return;
        }
        // The slot lives and dies with the ad object, so its weak pointer tells the close callback
        // whether self still exists. Capturing the shared pointer instead would keep the slot
        // alive and defeat the test.
        std::weak_ptr<LocalAdSlot> weak = slot_;
        InterstitialAd* self = this;
        const bool shown = n->Present(slot_, nullptr, [weak, self] {
            if (!weak.expired()) {
                self->OnAdClosed.Invoke();
            }
        });
        // When the screen refuses, Present leaves the slot Loaded, so the same interstitial can be
        // tried again later.
        if (shown) {
            OnAdOpening.Invoke();
        } else {
            Log::Info("LocalAdNetwork: interstitial '" + slot_->adUnitId +
                      "' not shown: another ad is on screen");
        }
    }
};

class LocalRewarded : public LocalSlotAd<RewardedAd> {
public:
    LocalRewarded(std::weak_ptr<LocalAdNetwork> network, const std::string& id)
        : LocalSlotAd(std::move(network), "rewarded", id) {}
    void Show() override {
        auto n = network_.lock();
        if (!n || !IsLoaded()) {
            OnAdFailedToShow.Invoke(AdError{"The ad is not loaded"});
            return;
        }
        // Spent before the outcome is known: after a failed or refused show the ad must be loaded
        // again, whereas a refused interstitial stays loaded.
        slot_->state = LocalAdSlot::State::Shown;
        if (n->settings().failShows) {
            OnAdFailedToShow.Invoke(AdError{"Ad expired"});
            return;
        }
        std::weak_ptr<LocalAdSlot> weak = slot_;
        RewardedAd* self = this;
        // The first callback reports the reward and the second the close. They are separate
        // because a player may leave before the reward is earned, and then only the close is
        // raised.
        const bool shown = n->Present(
            slot_,
            [weak, self] {
                if (!weak.expired()) {
                    self->OnUserEarnedReward.Invoke();
                }
            },
            [weak, self] {
                if (!weak.expired()) {
                    self->OnAdClosed.Invoke();
                }
            });
        if (shown) {
            OnAdOpening.Invoke();
        } else {
            OnAdFailedToShow.Invoke(AdError{"Another ad is showing"});
        }
    }
};

class LocalBanner : public BannerView {
public:
    LocalBanner(std::weak_ptr<LocalAdNetwork> network, const std::string& id,
                BannerPosition position)
        : network_(std::move(network)), slot_(NewSlot("banner", id)), position_(position) {
        // Does not use Connect, because a loaded banner must also be put on screen. That happens
        // first, so OnAdLoaded listeners run after the banner was handed over.
        slot_->loaded = [this] {
            if (auto n = network_.lock()) {
                n->ShowBanner(slot_, position_);
            }
            OnAdLoaded.Invoke();
        };
        slot_->failed = [this](const AdError& error) { OnAdFailedToLoad.Invoke(error); };
    }
    ~LocalBanner() override { Disconnect(*slot_); }
    const std::string& adUnitId() const override { return slot_->adUnitId; }
    BannerPosition position() const override { return position_; }
    void Load() override {
        if (auto n = network_.lock()) {
            n->StartLoad(slot_);
        }
    }
    bool IsLoaded() const override { return slot_->state == LocalAdSlot::State::Loaded; }

private:
    std::weak_ptr<LocalAdNetwork> network_;
    std::shared_ptr<LocalAdSlot> slot_;
    BannerPosition position_;
};

class LocalNativeAd : public NativeAd {
public:
    explicit LocalNativeAd(NativeAdContent content) : content_(std::move(content)) {}
    const NativeAdContent& content() const override { return content_; }
    void Click() override {
        Log::Info("LocalAdNetwork: native ad '" + content_.headline + "' clicked");
    }

private:
    NativeAdContent content_;
};

class LocalNativeLoader : public NativeAdLoader {
public:
    LocalNativeLoader(std::weak_ptr<LocalAdNetwork> network, const std::string& id)
        : network_(std::move(network)), slot_(NewSlot("native", id)) {
        // Each successful load makes a new ad object with its own copy of the texts, so it does
        // not depend on the slot or on this loader afterwards.
        slot_->loaded = [this] {
            const LocalAdCreative& c = slot_->creative;
            OnNativeAdLoaded.Invoke(std::make_shared<LocalNativeAd>(NativeAdContent{
                c.headline, "PLAY", slot_->test ? "Test ad" : c.body, c.sprite, "ad_choices"}));
        };
        slot_->failed = [this](const AdError& error) { OnAdFailedToLoad.Invoke(error); };
    }
    ~LocalNativeLoader() override { Disconnect(*slot_); }
    const std::string& adUnitId() const override { return slot_->adUnitId; }
    void Load() override {
        if (auto n = network_.lock()) {
            n->StartLoad(slot_);
        }
    }

private:
    std::weak_ptr<LocalAdNetwork> network_;
    std::shared_ptr<LocalAdSlot> slot_;
};

}  // namespace

// The second network: one default video, loaded once the network is initialised and again after
// each one played.
class LocalAdNetwork::Video : public VideoAdNetwork {
public:
    explicit Video(LocalAdNetwork& owner) : owner_(owner), slot_(NewSlot("video", "")) {
        // Only failure has a callback; success is seen by polling IsReady.
        slot_->failed = [this](const AdError& error) {
            Log::Info("LocalAdNetwork: second network's video failed to load: " + error.message);
        };
    }
    void Initialize(const std::string& gameId, bool testMode) override {
        gameId_ = gameId;
        testMode_ = testMode;
        initialized_ = true;
        // The request log gets the words "test mode" in place of a game id when testing.
        owner_.Record("video", testMode ? std::string("test mode") : gameId);
        // The game id doubles as the ad unit id outside test mode, so an empty one makes the load
        // fail in Finish as an invalid request.
        slot_->adUnitId = testMode ? "test/video" : gameId;
        slot_->test = testMode;
        owner_.StartLoad(slot_);
    }
    bool initialized() const override { return initialized_; }
    bool testMode() const override { return testMode_; }
    const std::string& gameId() const override { return gameId_; }
    bool IsReady() const override { return slot_->state == LocalAdSlot::State::Loaded; }
    void Show() override {
        if (!initialized_) {
            Log::Warning(
                "LocalAdNetwork: the second network's video was asked for before the "
                "network was initialised; nothing is shown");
            return;
        }
        if (!IsReady()) {
            Log::Info("LocalAdNetwork: the second network has no video ready; loading one");
            // A load already under way is left alone; starting it again would reset its countdown
            // and list the slot twice.
            if (slot_->state != LocalAdSlot::State::Loading) {
                owner_.StartLoad(slot_);
            }
            return;
        }
        std::weak_ptr<LocalAdSlot> weak = slot_;
        LocalAdNetwork* owner = &owner_;
        // Closing one video starts loading the next, so IsReady is false from the moment a video
        // is shown until that load has finished.
        if (owner_.Present(slot_, nullptr, [weak, owner] {
                if (auto slot = weak.lock()) {
                    owner->StartLoad(slot);  // the next video
                }
            })) {
            slot_->state = LocalAdSlot::State::Shown;
        }
    }

private:
    LocalAdNetwork& owner_;
    std::shared_ptr<LocalAdSlot> slot_;
    std::string gameId_;
    bool testMode_ = false;
    bool initialized_ = false;
};

bool IsTestAdUnit(const std::string& adUnitId) {
    // Matches the prefix only, so "test/banner" and an id such as "test/other" both count as test
    // units.
    return adUnitId.starts_with("test/");
}

std::shared_ptr<LocalAdNetwork> LocalAdNetwork::Install(Engine& engine, LocalAdSettings settings,
                                                        std::vector<LocalAdCreative> creatives) {
    // Must be a shared_ptr: the Create methods use weak_from_this, which gives an empty pointer
    // for an object no shared_ptr owns, and their ads could then never load.
    auto network = std::make_shared<LocalAdNetwork>(settings, std::move(creatives));
    network->engine_ = &engine;
    GameObject* object = engine.CreateObject("LocalAdNetwork");
    // Keeps the runner and the screen across scene changes; without the runner no load would ever
    // finish.
    DontDestroyOnLoad(object);
    object->AddComponent<LocalAdRunner>()->network = network;
    network->screen_ = object->AddComponent<LocalAdScreen>();
    // The engine's AdPlatform takes shared ownership, so the network outlives this call even if
    // the caller drops the returned pointer.
    engine.Facility<AdPlatform>().Install(network);
    return network;
}

LocalAdNetwork::LocalAdNetwork(LocalAdSettings settings, std::vector<LocalAdCreative> creatives)
    : settings_(settings),
      creatives_(std::move(creatives)),
      video_(std::make_unique<Video>(*this)) {}

// Defined here, where Video is a complete type, as the unique_ptr holding it needs that to delete
// it.
LocalAdNetwork::~LocalAdNetwork() = default;

void LocalAdNetwork::Initialize(std::function<void()> done) {
    initialized_ = true;
    // Runs before Initialize returns, so the caller must be ready for its own callback at that
    // point.
    if (done) {
        done();
    }
}

std::unique_ptr<InterstitialAd> LocalAdNetwork::CreateInterstitial(const std::string& adUnitId) {
    Record("interstitial", adUnitId);
    return std::make_unique<LocalInterstitial>(weak_from_this(), adUnitId);
}

std::unique_ptr<RewardedAd> LocalAdNetwork::CreateRewarded(const std::string& adUnitId) {
    Record("rewarded", adUnitId);
    return std::make_unique<LocalRewarded>(weak_from_this(), adUnitId);
}

std::unique_ptr<BannerView> LocalAdNetwork::CreateBanner(const std::string& adUnitId,
                                                         BannerPosition position) {
    Record("banner", adUnitId);
    return std::make_unique<LocalBanner>(weak_from_this(), adUnitId, position);
}

std::unique_ptr<NativeAdLoader> LocalAdNetwork::CreateNativeLoader(const std::string& adUnitId) {
    Record("native", adUnitId);
    return std::make_unique<LocalNativeLoader>(weak_from_this(), adUnitId);
}

VideoAdNetwork& LocalAdNetwork::videoNetwork() {
    return *video_;
}

LocalAdScreen* LocalAdNetwork::screen() const {
    return screen_.get();
}

void LocalAdNetwork::Record(std::string kind, const std::string& adUnitId) {
    // A few a screen change: a long session keeps only the latest.
    constexpr std::size_t kKept = 1024;
    // Dropping half at once keeps the costly shift at the front rare: at 1024 entries the oldest
    // 512 go, and the new one makes 513.
    if (requests_.size() == kKept) {
        requests_.erase(requests_.begin(), requests_.begin() + kKept / 2);
    }
    requests_.push_back({std::move(kind), adUnitId});
}

// Never finishes a load itself: even with a delay of 0 the result comes from a later Advance, so
// callers can attach their listeners after Load.
void LocalAdNetwork::StartLoad(const std::shared_ptr<LocalAdSlot>& slot) {
    slot->state = LocalAdSlot::State::Loading;
    slot->remaining = settings_.loadSeconds;
    loading_.push_back(slot);
}

void LocalAdNetwork::Advance(double seconds) {
    // A copy: a load's listener may start another load.
    std::vector<std::shared_ptr<LocalAdSlot>> due;
    // Only collects the finished slots. Running callbacks inside erase_if would let a listener's
    // new load push into loading_ while it is being rearranged.
    std::erase_if(loading_, [&](const std::weak_ptr<LocalAdSlot>& weak) {
        std::shared_ptr<LocalAdSlot> slot = weak.lock();
        // Drops slots whose owner has died and entries whose slot has already left the Loading
        // state.
        if (!slot || slot->state != LocalAdSlot::State::Loading) {
            return true;
        }
        slot->remaining -= seconds;
        // The tolerance absorbs rounding left by repeated subtraction, which could otherwise cost
        // an extra frame. A 1 second load advanced by 0.25 finishes on the fourth call.
        if (slot->remaining > kTimeEpsilon) {
            return false;
        }
        due.push_back(std::move(slot));
        return true;
    });
    for (const std::shared_ptr<LocalAdSlot>& slot : due) {
        Finish(*slot);
    }
}

void LocalAdNetwork::Finish(LocalAdSlot& slot) {
    std::string failure;
    // The first matching reason wins, so a forced failure hits test units too, and an empty id is
    // reported even when there are no creatives.
    if (settings_.failLoads) {
        failure = "Network error";
    } else if (slot.adUnitId.empty()) {
        failure = "Invalid request: the ad unit id is empty";
    } else if (creatives_.empty()) {
        failure = "No fill";
    } else if (!slot.test && settings_.fillRate < 1.0 &&
               (engine_ == nullptr ||
                engine_->cosmeticRandom().Value() >= static_cast<float>(settings_.fillRate))) {
        failure = "No fill";
    }
    if (!failure.empty()) {
        // The state is set before the callback, so a listener may call Load at once and its
        // Loading state is not overwritten afterwards.
        slot.state = LocalAdSlot::State::Failed;
        if (slot.failed) {
            // Copied for the same reason as in Call: the listener may destroy the ad and with it
            // the stored function.
            std::function<void(const AdError&)> failed = slot.failed;
            failed(AdError{failure});
        }
        return;
    }
    // Serves the list in turn across all kinds of ad: with three creatives the loads get 0, 1, 2,
    // then 0 again. The list is not empty here, so the remainder is defined.
    slot.creative = creatives_[nextCreative_++ % creatives_.size()];
    slot.state = LocalAdSlot::State::Loaded;
    Call(slot.loaded);
}

// Returns false, with the slot's state unchanged, when there is no screen or the screen refuses;
// neither callback has then been run from here.
bool LocalAdNetwork::Present(const std::shared_ptr<LocalAdSlot>& slot, std::function<void()> earned,
                             std::function<void()> closed) {
    LocalAdScreen* shown = screen();
    if (shown == nullptr) {
        return false;
    }
    FullScreenAd ad;
    ad.kind = slot->kind == "rewarded" ? FullScreenAd::Kind::Rewarded
              : slot->kind == "video"  ? FullScreenAd::Kind::Video
                                       : FullScreenAd::Kind::Interstitial;
    ad.creative = slot->creative;
    ad.test = slot->test;
    // Only the second network's video uses videoSeconds; a rewarded ad shares the interstitial's
    // close delay and has its own time for the reward.
    ad.closableAfter = ad.kind == FullScreenAd::Kind::Video ? settings_.videoSeconds
                                                            : settings_.interstitialCloseSeconds;
    ad.rewardAfter = settings_.rewardedSeconds;
    ad.earned = std::move(earned);
    ad.closed = std::move(closed);
    ad.owner = slot;
    if (!shown->Show(std::move(ad))) {
        return false;
    }
    // Set only after the screen has accepted the ad, so a refusal does not spend it.
    slot->state = LocalAdSlot::State::Shown;
    return true;
}

void LocalAdNetwork::ShowBanner(const std::shared_ptr<LocalAdSlot>& slot, BannerPosition position) {
    // With no screen the banner is skipped, yet its load still counts as a success.
    if (LocalAdScreen* shown = screen()) {
        shown->AddBanner(slot, position, slot->creative, slot->test);
    }
}

BannerPosition BannerPositionFromCode(int code) {
    // The codes run from 0 to 6 without gaps, so this range check is enough for the cast below; -1
    // and 7 both give Bottom.
    if (code < 0 || code > static_cast<int>(BannerPosition::Center)) {
        Log::Warning("BannerPositionFromCode: " + std::to_string(code) +
                     " is no banner position (0 top to 6 centre); the banner goes to the bottom");
        return BannerPosition::Bottom;
    }
    return static_cast<BannerPosition>(code);
}

}  // namespace skirmish::engine
