#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace Services {

// Stands in for the publisher's SDK on this machine: rewarded videos, the share function and the update prompt. A video
// plays for a short while in real time over everything else, on a screen canvas of its own (not one of the game's
// panels), and holds the engine's time scale at 0 until it answers; the answer puts the time scale back to 1 and runs
// the one success action only when the video was rewarded. With no video ready it shows its own short notice instead
// and touches nothing. Which of the three happens is set by the developer (tests, the developer tools).
class PublisherSdk : public engine::Component {
public:
    enum class AdMode { Reward, Decline, NoAdvert };
    using SuccessAction = std::function<void()>;
    // The answer to a coupon redeem: the amount, the key of what it grants, "success" or the reason it failed, and
    // the SDK's list of extra values (empty here).
    using RedeemResultHandler = std::function<void(std::int64_t propNumber, const std::string& propType,
                                                   const std::string& message, const std::vector<std::string>& list)>;
    struct TestCoupon {
        std::string_view code;
        std::int64_t propNumber;
        std::string_view propType;
    };
    // The codes this machine's stand-in redeems, each once per run; the last one grants a key the game does not know.
    static constexpr std::array<TestCoupon, 4> TestCoupons{{
        {"PETALCOIN", 1000, "hoxaxb"},
        {"PETALGEM", 30, "hoxaxg"},
        {"PETALTICKET", 3, "hoxaggq"},
        {"PETALMYSTERY", 1, "hoxaunknown"},
    }};
    static constexpr std::string_view RedeemSuccess = "success";
    static constexpr std::string_view RedeemInvalid = "invalid code";
    static constexpr std::string_view RedeemUsed = "already redeemed";

    static constexpr std::string_view ClassName = "Services.PublisherSdk";
    static constexpr std::string_view NoAdvertNotice = "暂时没有广告！";
    // The update prompt's answer on this machine, where the installed game is always the newest one.
    static constexpr std::string_view UpToDateNotice = "当前已是最新版本";
    // Drawn over every panel of the game.
    static constexpr int CanvasSortingOrder = 30000;

    // The one SDK object, made on first use and kept across scene loads.
    static PublisherSdk& Get();
    // None until the first Get.
    static PublisherSdk* Existing() { return _instance.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void SetAdMode(AdMode mode) { _mode = mode; }
    AdMode GetAdMode() const { return _mode; }
    // How long a video plays, in real time.
    void SetVideoDuration(std::chrono::milliseconds duration) { _videoDuration = duration; }
    // How long the no-advert notice stays up, in real time.
    void SetNoticeDuration(std::chrono::milliseconds duration) { _noticeDuration = duration; }

    // Shows a rewarded video. While one is playing a second request is dropped, as the SDK plays one at a time.
    void ShowRewardedVideo(SuccessAction onSuccess);
    // The special function "Share": opens the platform's share sheet (here: counted and logged).
    void CallSpecialFunction(std::string_view name);
    // Asks the store whether a newer version exists and offers it; here the SDK's own short notice says that the
    // game is up to date, shown like the no-advert notice. A second request while it shows shows it again.
    void ShowUpdatePrompt();

    // The one slot for redeem answers: each call replaces the handler before, and an answer goes to the handler set
    // when it arrives.
    void SetRedeemResultHandler(RedeemResultHandler handler) { _redeemHandler = std::move(handler); }
    // Asks to redeem `code` (surrounding spaces ignored, letters in any case); the answer arrives on a later frame.
    void RedeemCoupon(std::string_view code);
    // Forgets which test codes were redeemed.
    void ResetRedeemedCoupons() { _redeemed.clear(); }

    bool IsPlaying() const { return _playing; }
    bool IsShowingNotice() const { return _noticeShown; }
    int ShareCount() const { return _shareCount; }
    bool IsShowingUpdatePrompt() const { return _updateShown; }
    int UpdatePromptCount() const { return _updatePromptCount; }

private:
    void BuildCanvas();
    void Answer();
    void HideNotice();

    static inline engine::Handle<PublisherSdk> _instance;

    AdMode _mode = AdMode::Reward;
    std::chrono::milliseconds _videoDuration{1500};
    std::chrono::milliseconds _noticeDuration{1500};
    bool _playing = false;
    bool _noticeShown = false;
    bool _updateShown = false;
    double _updateEndsAt = 0.0;
    int _updatePromptCount = 0;
    double _videoEndsAt = 0.0;
    double _noticeEndsAt = 0.0;
    SuccessAction _pendingSuccess;
    int _shareCount = 0;
    engine::GameObject* _advert = nullptr;
    engine::GameObject* _notice = nullptr;
    engine::GameObject* _updateNotice = nullptr;
    struct RedeemAnswer {
        std::int64_t propNumber = 0;
        std::string propType;
        std::string message;
    };
    RedeemResultHandler _redeemHandler;
    std::deque<RedeemAnswer> _redeemAnswers;
    std::vector<std::string> _redeemed;
};

} // namespace Services
