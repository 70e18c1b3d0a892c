/*
 * Runs the videos, notices and coupon answers of one lasting SDK object. A request shows its part
 * of the canvas and notes an end time, or queues an answer; Update then finishes whatever is due.
 * End times use the unscaled clock, because a playing video stops the scaled one and could
 * otherwise never end.
 */
#include "services/PublisherSdk.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "vantor/UI/WidgetFactory.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace Services {

using Vantor::UI::WidgetFactory;

namespace {
// The cast comes before the division to keep the fraction: 1500 ms gives 1.5.
double Seconds(std::chrono::milliseconds duration) {
    return static_cast<double>(duration.count()) / 1000.0;
}
} // namespace

PublisherSdk& PublisherSdk::Get() {
    if (PublisherSdk* sdk = _instance.Get())
        return *sdk;
    engine::GameObject* object = engine::GameObject::Create(std::string(ClassName));
    engine::GameObject::DontDestroyOnLoad(object);
    // Get does not set _instance itself; Awake does.
    return *object->AddComponent<PublisherSdk>();
}

void PublisherSdk::Awake() {
    // A second object returns before BuildCanvas, so its canvas pointers stay null.
    if (_instance.Get() != nullptr && _instance.Get() != this) {
        engine::Log::Warning("PublisherSdk: a second SDK object is not used");
        return;
    }
    _instance = this;
    BuildCanvas();
}

void PublisherSdk::OnDestroy() {
    // A second object must not clear the handle of the one in use.
    if (_instance.Get() != this)
        return;
    // A video cut off by shutting down must not leave the world frozen.
    if (_playing)
        engine::Time::SetTimeScale(1.0f);
    _instance = nullptr;
}

void PublisherSdk::BuildCanvas() {
    engine::GameObject* canvas =
        WidgetFactory::CreateScreenCanvas("PublisherSdkCanvas", CanvasSortingOrder, &gameObject());
    _advert = WidgetFactory::CreateStretched("Advert", canvas);
    WidgetFactory::AddImage(*_advert, engine::Color{0.08f, 0.08f, 0.12f, 0.92f});
    engine::GameObject* board = WidgetFactory::CreateCentred("Board", _advert, {860.0f, 520.0f});
    WidgetFactory::AddImage(*board, engine::Color{0.95f, 0.75f, 0.2f, 1.0f});
    engine::GameObject* label = WidgetFactory::CreateStretched("Label", board);
    WidgetFactory::AddText(*label, 96, engine::TextAnchor::MiddleCenter, engine::Color{0.1f, 0.1f, 0.1f, 1.0f})
        ->SetText("AD");
    // Each part is built once and hidden; later calls only switch it on and off.
    _advert->SetActive(false);

    _notice = WidgetFactory::CreateCentred("Notice", canvas, {700.0f, 140.0f}, {0.0f, -600.0f});
    WidgetFactory::AddImage(*_notice, engine::Color{0.0f, 0.0f, 0.0f, 0.8f});
    engine::GameObject* text = WidgetFactory::CreateStretched("Text", _notice);
    WidgetFactory::AddText(*text, 48, engine::TextAnchor::MiddleCenter, engine::Color{1.0f, 1.0f, 1.0f, 1.0f})
        ->SetText(std::string(NoAdvertNotice));
    _notice->SetActive(false);

    // It has the size and place of the no-advert notice but is a separate object with its own end
    // time, so one can close without the other.
    _updateNotice = WidgetFactory::CreateCentred("UpdateNotice", canvas, {700.0f, 140.0f}, {0.0f, -600.0f});
    WidgetFactory::AddImage(*_updateNotice, engine::Color{0.0f, 0.0f, 0.0f, 0.8f});
    engine::GameObject* updateText = WidgetFactory::CreateStretched("Text", _updateNotice);
    WidgetFactory::AddText(*updateText, 48, engine::TextAnchor::MiddleCenter, engine::Color{1.0f, 1.0f, 1.0f, 1.0f})
        ->SetText(std::string(UpToDateNotice));
    _updateNotice->SetActive(false);
}

void PublisherSdk::ShowRewardedVideo(SuccessAction onSuccess) {
    // The dropped request's action never runs; the pending one is kept.
    if (_playing) {
        engine::Log::Warning("PublisherSdk: a video is playing already; the request is dropped");
        return;
    }
    // onSuccess is discarded here unrun. Another request while the notice is up moves its end time
    // on.
    if (_mode == AdMode::NoAdvert) {
        _noticeShown = true;
        _noticeEndsAt = engine::Time::UnscaledTimeSeconds() + Seconds(_noticeDuration);
        _notice->SetActive(true);
        return;
    }
    // A notice from an earlier request would otherwise stay up along with the video.
    HideNotice();
    _playing = true;
    _pendingSuccess = std::move(onSuccess);
    _videoEndsAt = engine::Time::UnscaledTimeSeconds() + Seconds(_videoDuration);
    _advert->SetActive(true);
    engine::Time::SetTimeScale(0.0f);
}

void PublisherSdk::Update() {
    const double now = engine::Time::UnscaledTimeSeconds();
    if (_noticeShown && now >= _noticeEndsAt)
        HideNotice();
    if (_playing && now >= _videoEndsAt)
        Answer();
    if (_updateShown && now >= _updateEndsAt) {
        _updateShown = false;
        _updateNotice->SetActive(false);
    }
    while (!_redeemAnswers.empty()) {
        // The answer leaves the queue before the handler runs, so a handler that calls
        // RedeemCoupon only adds to the end.
        const RedeemAnswer answer = std::move(_redeemAnswers.front());
        _redeemAnswers.pop_front();
        // With no handler set, the answer is dropped, not held for a later one.
        if (_redeemHandler)
            _redeemHandler(answer.propNumber, answer.propType, answer.message, {});
    }
}

void PublisherSdk::RedeemCoupon(std::string_view code) {
    std::string normalised;
    // Blanks inside the code go as well, so "petal coin" becomes "PETALCOIN". The unsigned cast is
    // needed because toupper is undefined for most negative values.
    for (const char c : code)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            normalised.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    // This answer stands when no code matches; a code already used changes only its message, so
    // the amount stays 0.
    RedeemAnswer answer{0, "", std::string(RedeemInvalid)};
    for (const TestCoupon& coupon : TestCoupons) {
        if (coupon.code != normalised)
            continue;
        if (std::find(_redeemed.begin(), _redeemed.end(), normalised) != _redeemed.end()) {
            answer.message = std::string(RedeemUsed);
        } else {
            _redeemed.push_back(normalised);
            answer = {coupon.propNumber, std::string(coupon.propType), std::string(RedeemSuccess)};
        }
        break;
    }
    // Logged before the push, which moves the message away.
    engine::Log::Info("PublisherSdk: coupon redeem answered " + answer.message);
    _redeemAnswers.push_back(std::move(answer));
}

void PublisherSdk::Answer() {
    // The video is fully closed before the action runs, so the action may ask for another one
    // without being dropped.
    _playing = false;
    _advert->SetActive(false);
    engine::Time::SetTimeScale(1.0f);
    SuccessAction success = std::move(_pendingSuccess);
    _pendingSuccess = nullptr;
    // The mode is read at the end of the video, so a change made while it plays decides the
    // reward.
    if (_mode == AdMode::Reward && success)
        success();
}

void PublisherSdk::HideNotice() {
    _noticeShown = false;
    if (_notice != nullptr)
        _notice->SetActive(false);
}

void PublisherSdk::CallSpecialFunction(std::string_view name) {
    // The name must match exactly; any other is logged and not counted.
    if (name != "Share") {
        engine::Log::Warning("PublisherSdk: no special function " + std::string(name));
        return;
    }
    ++_shareCount;
    engine::Log::Info("PublisherSdk: share opened");
}

void PublisherSdk::ShowUpdatePrompt() {
    ++_updatePromptCount;
    engine::Log::Info("PublisherSdk: update prompt shown; the game is up to date");
    _updateShown = true;
    // Uses the no-advert notice's duration, and asking again restarts it.
    _updateEndsAt = engine::Time::UnscaledTimeSeconds() + Seconds(_noticeDuration);
    _updateNotice->SetActive(true);
}

} // namespace Services
