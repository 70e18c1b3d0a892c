#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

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
};

} // namespace Services
