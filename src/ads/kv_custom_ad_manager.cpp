/*
 * Rotates a banner through a list of house ads with one looping routine. The routine shows the ad
 * at `_i`, waits, puts the following one on a second image, waits out the transition and starts
 * over. ChangeAd advances `_i` as soon as it has shown an ad, so between changes `_i` points at
 * the next ad while `_link`, which OpenAd uses, still belongs to the one on screen. The transition
 * is played either by an animator or by Update, and `transitionStart_` tells Update whether a fade
 * is running.
 */
#include "ads/kv_custom_ad_manager.h"

#include <algorithm>

#include "ads/store_page.h"
#include "platform/ads/url_opener.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace skirmish {

std::size_t KV_CustomAdManager::Count() const {
    return _AdsData ? _AdsData->_ads.size() : 0;
}

void KV_CustomAdManager::OnEnable() {
    if (Count() == 0) {
        engine::Log::Warning("KV_CustomAdManager on '" + gameObject().name() +
                             "': _AdsData has no ads; the banner stays as it is");
        return;
    }
    StartRoutine(LoopAd());
}

void KV_CustomAdManager::OnDisable() {
    StopAllRoutines();
    // Cancels a half-done fade, since the routine that would have ended it through ChangeAd has
    // just been stopped. `_i` is left alone, so enabling again carries on with the next ad.
    transitionStart_ = -1.0;
}

engine::Routine KV_CustomAdManager::LoopAd() {
    while (true) {
        ChangeAd();
        co_await engine::WaitForSecondsRealtime(_waitTime);
        LoadNextAd();
        co_await engine::WaitForSecondsRealtime(_transitionTime);
    }
}

void KV_CustomAdManager::ChangeAd() {
    const std::size_t count = Count();
    if (count == 0) {
        return;
    }
    // The wrap happens here and not at the increment: with 3 ads `_i` stands at 3 after the last
    // one, and the next call brings it back to 0. An out-of-range starting value is caught the
    // same way.
    if (_i < 0 || static_cast<std::size_t>(_i) >= count) {
        _i = 0;
    }
    const AdData& ad = _AdsData->_ads[static_cast<std::size_t>(_i)];
    if (AdImg) {
        AdImg->sprite = ad._bannerSprite;
    }
    if (NameText) {
        NameText->text = ad._name;
    }
    _link = ad._link;
    if (_useCustomColor) {
        if (_outline) {
            _outline->effectColor = ad._color;
        }
        if (NameBG) {
            NameBG->color = ad._color;
        }
        if (AdIcon) {
            AdIcon->color = ad._color;
        }
    }
    _i += 1;
    // The next banner has arrived: it is the current one now.
    transitionStart_ = -1.0;
    if (NextImg) {
        NextImg->gameObject().SetActive(false);
    }
}

void KV_CustomAdManager::LoadNextAd() {
    const std::size_t count = Count();
    if (count == 0) {
        return;
    }
    // Wraps like ChangeAd but without storing the result, so the picture faded in is the one
    // ChangeAd picks next.
    const std::size_t next =
        _i < 0 || static_cast<std::size_t>(_i) >= count ? 0 : static_cast<std::size_t>(_i);
    if (NextImg) {
        NextImg->sprite = _AdsData->_ads[next]._bannerSprite;
    }
    if (_nextAnim) {
        _nextAnim->SetTrigger("animate");
    } else if (NextImg) {
        transitionStart_ = engine::Time::unscaledTimeAsDouble();
        // Alpha drops to zero before the object becomes active, otherwise the new picture could
        // flash at full strength.
        NextImg->color.a = 0.0f;
        NextImg->gameObject().SetActive(true);
    }
}

// Without an animator the next banner fades in over the current one.
void KV_CustomAdManager::Update() {
    if (transitionStart_ < 0.0 || !NextImg) {
        return;
    }
    // With a start at 10.0 and a transition of 2 s, a clock of 10.5 gives an alpha of 0.25. A
    // duration of zero avoids the division and shows the picture in full.
    const double t = _transitionTime > 0.0f
                         ? (engine::Time::unscaledTimeAsDouble() - transitionStart_) /
                               static_cast<double>(_transitionTime)
                         : 1.0;
    NextImg->color.a = static_cast<float>(std::clamp(t, 0.0, 1.0));
}

void KV_CustomAdManager::OpenAd() {
    OpenStorePage(engine().Facility<engine::UrlOpening>().opener(), _link);
}

}  // namespace skirmish
