/*
 * Draws ads with the engine's own widgets: one full-screen card at a time, and banner strips on a
 * canvas sorted just beneath it. Show fills a card that Build makes on first use and later ads
 * share; Update then advances elapsed_, pays the reward and calls Refresh, until Close or an
 * expired owner ends the ad. current_ is the state they share: while it holds a value a card is
 * up, and the card's active flag and its canvas's modal flag change along with it. The ad's
 * callbacks run after that state is settled, because they may call back into the screen.
 */
#include "platform/ads/local_ad_screen.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/touch_input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"

namespace skirmish::engine {

namespace {

constexpr float kHeight = 1080.0f;
constexpr glm::vec2 kCardSize{1120.0f, 630.0f};   // 16:9, as the pictures are drawn
constexpr glm::vec2 kBannerSize{960.0f, 150.0f};  // the service's standard banner, scaled
constexpr Color kShade{0.02f, 0.02f, 0.03f, 0.94f};
constexpr Color kCloseColor{0.16f, 0.17f, 0.2f, 1.0f};

// The anchor doubles as the pivot, so `position` is the inset of the matching corner, edge or
// centre. The badge, anchored at {0, 1} with {20, -20}, has its top left corner 20 right of and 20
// below the frame's. A null parent makes an object without a parent transform.
GameObject* Widget(Engine& engine, const std::string& name, GameObject* parent, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size) {
    GameObject* object = engine.CreateObject(name, parent ? &parent->transform() : nullptr);
    auto* rect = object->AddComponent<UiRect>();
    rect->anchor = anchor;
    rect->pivot = anchor;
    rect->anchoredPosition = position;
    rect->size = size;
    return object;
}

Image* Fill(GameObject* object, Color color, std::string sprite = {}) {
    auto* image = object->AddComponent<Image>();
    image->color = color;
    image->sprite = std::move(sprite);
    return image;
}

Text* Label(Engine& engine, const std::string& name, GameObject* parent, glm::vec2 anchor,
            glm::vec2 position, glm::vec2 size, int fontSize, Text::Align align) {
    auto* text = Widget(engine, name, parent, anchor, position, size)->AddComponent<Text>();
    text->fontSize = fontSize;
    text->alignment = align;
    return text;
}

// Where a banner of `position` sits on a screen canvas: its anchor, which is also its pivot.
glm::vec2 BannerAnchor(BannerPosition position) {
    // x runs from 0 at the left to 1 at the right, y from 0 at the bottom to 1 at the top. Used as
    // the pivot too, the anchor keeps a strip at offset zero flush with its edge or corner.
    switch (position) {
        case BannerPosition::Top:
            return {0.5f, 1.0f};
        case BannerPosition::Bottom:
            return {0.5f, 0.0f};
        case BannerPosition::TopLeft:
            return {0.0f, 1.0f};
        case BannerPosition::TopRight:
            return {1.0f, 1.0f};
        case BannerPosition::BottomLeft:
            return {0.0f, 0.0f};
        case BannerPosition::BottomRight:
            return {1.0f, 0.0f};
        case BannerPosition::Center:
            return {0.5f, 0.5f};
    }
    // Reached for a value outside the enumerators, which is treated as Bottom.
    return {0.5f, 0.0f};
}

// A screen-wide canvas for the ads, drawn at `order`.
GameObject* AdCanvas(Engine& e, Transform& parent, const char* name, int order) {
    GameObject* canvas = e.CreateObject(name, &parent);
    auto* rect = canvas->AddComponent<UiRect>();
    rect->size = {3840.0f, kHeight};
    auto* settings = canvas->AddComponent<engine::Canvas>();
    settings->referenceHeight = kHeight;
    settings->sortingOrder = order;
    return canvas;
}

}  // namespace

GameObject* LocalAdScreen::Canvas() {
    if (!canvas_) {
        canvas_ = AdCanvas(engine(), transform(), "AdCanvas", kSortingOrder);
    }
    return canvas_.get();
}

// Kept apart from the cards' canvas so that banners have their own sorting order and stay out of
// the modal flag set for a card.
GameObject* LocalAdScreen::BannerCanvas() {
    if (!bannerCanvas_) {
        bannerCanvas_ = AdCanvas(engine(), transform(), "AdBannerCanvas", kBannerSortingOrder);
    }
    return bannerCanvas_.get();
}

// Makes the card's widgets once and stores those that change from ad to ad; Show and Refresh fill
// them in. Calling Canvas() here also sets canvas_, which Show, Close and Update use without a
// check.
void LocalAdScreen::Build() {
    Engine& e = engine();
    const glm::vec2 centre{0.5f, 0.5f};
    GameObject* root = Widget(e, "AdScreen", Canvas(), centre, {0.0f, 0.0f}, {3840.0f, kHeight});
    card_ = root;
    // The shade covers the whole screen and swallows clicks meant for the screen beneath.
    GameObject* shade = Widget(e, "AdShade", root, centre, {0.0f, 0.0f}, {3840.0f, kHeight});
    Fill(shade, kShade);
    shade->AddComponent<Button>()->navigation = Button::Navigation::Skip;

    // The frame is 16 units larger than the picture each way, leaving a border of 8 on each side
    // in the creative's colour. Centred at 60 and 646 high, it ends at -263, above the headline's
    // top edge at -290.
    GameObject* frame =
        Widget(e, "AdFrame", root, centre, {0.0f, 60.0f}, kCardSize + glm::vec2(16.0f));
    frame_ = Fill(frame, colors::white);
    picture_ = Fill(Widget(e, "AdPicture", frame, centre, {0.0f, 0.0f}, kCardSize), colors::white);
    headline_ = Label(e, "AdHeadline", root, centre, {0.0f, -325.0f}, {1400.0f, 70.0f}, 56,
                      Text::Align::Center);
    body_ = Label(e, "AdBody", root, centre, {0.0f, -395.0f}, {1400.0f, 50.0f}, 32,
                  Text::Align::Center);
    GameObject* badgeBack =
        Widget(e, "AdBadge", frame, {0.0f, 1.0f}, {20.0f, -20.0f}, {190.0f, 54.0f});
    Fill(badgeBack, Color{0.98f, 0.78f, 0.22f, 1.0f});
    badge_ = Label(e, "AdBadgeText", badgeBack, centre, {0.0f, 0.0f}, {190.0f, 54.0f}, 30,
                   Text::Align::Center);
    badge_->color = Color{0.05f, 0.05f, 0.06f, 1.0f};
    countdown_ = Label(e, "AdCountdown", root, {0.5f, 1.0f}, {0.0f, -30.0f}, {1000.0f, 60.0f}, 44,
                       Text::Align::Center);

    // The button spans 500 to 700 across, starting where the 1000-wide countdown ends, and its
    // lower edge at 402 clears the frame's top at 383.
    GameObject* close = Widget(e, "AdClose", root, centre, {600.0f, 440.0f}, {200.0f, 76.0f});
    Fill(close, kCloseColor);
    auto* button = close->AddComponent<Button>();
    button->navigation = Button::Navigation::Back;
    button->AddListener([this] { Close(); });
    Label(e, "AdCloseLabel", close, centre, {0.0f, 0.0f}, {200.0f, 76.0f}, 32, Text::Align::Center)
        ->text = "CLOSE";
    closeButton_ = close;
}

// Takes the ad by value, so a refused one is destroyed with its callbacks uncalled. The owner must
// be alive: an ad with an empty or expired owner is taken down at the next Update.
bool LocalAdScreen::Show(FullScreenAd ad) {
    if (current_) {
        return false;
    }
    if (!card_) {
        Build();
    }
    current_ = std::move(ad);
    elapsed_ = 0.0;
    // Reset here and not in Close, so rewardEarned() still answers for the last ad after its card
    // is gone.
    rewardEarned_ = false;
    const LocalAdCreative& creative = current_->creative;
    picture_->sprite = creative.sprite;
    frame_->color = creative.color;
    headline_->text = creative.headline;
    body_->text = creative.body;
    badge_->text = current_->test ? "TEST AD" : "AD";
    card_->SetActive(true);
    // The type is qualified because plain Canvas names the member function here. The flag has to
    // be cleared wherever current_ is reset.
    canvas_->GetComponent<engine::Canvas>()->modal = true;
    // Sets the countdown and close button now, so the card doesn't come up with the previous ad's.
    Refresh();
    return true;
}

// Interstitial is also the answer when no ad is up, so check showing() first.
FullScreenAd::Kind LocalAdScreen::showingKind() const {
    return current_ ? current_->kind : FullScreenAd::Kind::Interstitial;
}

bool LocalAdScreen::closable() const {
    // A rewarded video may always be left; leaving early forfeits the reward.
    return current_ && (current_->kind == FullScreenAd::Kind::Rewarded ||
                        elapsed_ + kTimeEpsilon >= current_->closableAfter);
}

void LocalAdScreen::Close() {
    if (!closable()) {
        return;
    }
    // Moved out first because reset() destroys the ad along with its callback. current_ must be
    // empty before the call, or a Show from the listener would be refused.
    std::function<void()> closed = std::move(current_->closed);
    current_.reset();
    card_->SetActive(false);
    canvas_->GetComponent<engine::Canvas>()->modal = false;
    if (closed) {
        closed();  // last: the listener may show the next ad
    }
}

void LocalAdScreen::Refresh() {
    if (!current_) {
        return;
    }
    const bool rewarded = current_->kind == FullScreenAd::Kind::Rewarded;
    if (rewarded) {
        // Rounds up, so a 5 second reward reads 5 at the start and 1 during its last second. The
        // small subtraction keeps a rounding error from adding a second: 3.0000000001 left still
        // reads 3.
        const int left = static_cast<int>(std::ceil(current_->rewardAfter - elapsed_ - 1e-6));
        countdown_->text = rewardEarned_ ? "REWARD EARNED" : "Reward in " + std::to_string(left);
    } else {
        const int left = static_cast<int>(std::ceil(current_->closableAfter - elapsed_ - 1e-6));
        countdown_->text = left > 0 ? "Close in " + std::to_string(left) : "";
    }
    closeButton_->SetActive(closable());
}

// Runs in a fixed order: drop orphaned banners, take down an orphaned card, then advance the
// clock. An orphaned card therefore can't earn its reward on the frame it is found.
void LocalAdScreen::Update() {
    // Banners whose view was destroyed go with it.
    std::erase_if(banners_, [this](Banner& banner) {
        if (!banner.owner.expired()) {
            return false;
        }
        if (GameObject* object = banner.object.get()) {
            engine().Destroy(object);
        }
        return true;
    });
    if (!current_) {
        return;
    }
    if (current_->owner.expired()) {
        // Neither earned nor closed is called on this path.
        current_.reset();
        card_->SetActive(false);
        canvas_->GetComponent<engine::Canvas>()->modal = false;
        return;
    }
    elapsed_ += Time::unscaledDeltaTime();
    if (current_->kind == FullScreenAd::Kind::Rewarded && !rewardEarned_ &&
        elapsed_ + kTimeEpsilon >= current_->rewardAfter) {
        // Set before the callback, so the reward is paid once and a listener that asks
        // rewardEarned() gets true.
        rewardEarned_ = true;
        Refresh();
        if (current_->earned) {
            // Runs from a copy because the listener may call Close, which destroys current_ and
            // the function stored in it.
            std::function<void()> earned = current_->earned;
            earned();
        }
        // The listener may have closed this ad or shown another, so nothing here touches current_
        // after the call.
        return;
    }
    Refresh();
}

void LocalAdScreen::LateUpdate() {
    if (current_) {
        TouchInput::SetLockState(CursorLockMode::None);
    }
}

// Builds a new strip on each call and ties it to `owner`; Update destroys it on the first pass
// after the owner expires. Two banners at one position overlap, as nothing here moves or replaces
// the earlier one.
void LocalAdScreen::AddBanner(std::weak_ptr<const void> owner, BannerPosition position,
                              const LocalAdCreative& creative, bool test) {
    Engine& e = engine();
    const glm::vec2 anchor = BannerAnchor(position);
    GameObject* strip = Widget(e, "AdBanner", BannerCanvas(), anchor, {0.0f, 0.0f}, kBannerSize);
    Fill(strip, creative.color);
    // The card's middle band, so the picture keeps its shape in the wide strip.
    Image* picture =
        Fill(Widget(e, "AdBannerPicture", strip, {0.0f, 0.5f}, {6.0f, 0.0f}, {380.0f, 138.0f}),
             colors::white, creative.sprite);
    picture->uvRect = {0.0f, 0.32f, 1.0f, 0.36f};
    // The picture ends at 6 + 380 = 386, so text starting at 400 clears it and ends at 940 inside
    // the 960-wide strip.
    Text* headline = Label(e, "AdBannerHeadline", strip, {0.0f, 0.5f}, {400.0f, 24.0f},
                           {540.0f, 56.0f}, 40, Text::Align::Left);
    headline->text = creative.headline;
    headline->color = Color{0.05f, 0.05f, 0.06f, 1.0f};
    Text* body = Label(e, "AdBannerBody", strip, {0.0f, 0.5f}, {400.0f, -30.0f}, {540.0f, 40.0f},
                       20, Text::Align::Left);
    body->text = (test ? "Test ad - " : "Ad - ") + creative.body;
    body->color = Color{0.1f, 0.1f, 0.12f, 1.0f};
    banners_.push_back({std::move(owner), strip});
}

}  // namespace skirmish::engine
