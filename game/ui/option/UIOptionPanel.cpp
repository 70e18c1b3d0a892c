/*
 * Connects the option controls to the stored preferences, the sound controller and the outside
 * links. Awake attaches the handlers, Open copies the stored values into the controls, and each
 * later change goes straight to the preferences object, which Close then saves. The language
 * selector and the coupon entry are sub-panels that this panel opens on a click and hides whenever
 * it is opened itself. The data manager may be absent, so settings and preferences are reached
 * through helpers that return null in that case.
 */
#include "game/ui/option/UIOptionPanel.h"

#include "game/data/AppDataManager.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/option/UIInputCoupon.h"
#include "game/ui/option/UILanguageSelector.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/web/UrlOpener.h"
#include "vantor/Sound/SoundController.h"

#include <cstdio>

namespace {

using Mixer = PreferencesStorage::MixerGroup;
using SoundGroup = Vantor::Sound::SoundController::MixerGroup;

// Returns null when the data manager or its storages are missing, so callers must test the result
// before each use.
PreferencesStorage* Preferences() {
    AppDataManager* data = AppDataManager::Instance();
    StorageContainer* storages = data != nullptr ? data->Storages() : nullptr;
    return storages != nullptr ? &storages->Preferences() : nullptr;
}

const SystemSettings* System() {
    const AppDataManager* data = AppDataManager::Instance();
    const AppSettingContainer* settings = data != nullptr ? data->Settings() : nullptr;
    return settings != nullptr ? &settings->System() : nullptr;
}

// The sound controller and the preferences have separate enums for the volume groups, so the
// caller must pass a matching pair. The two halves are independent: without a sound controller the
// value is still stored, and without preferences it is still heard.
void ApplyVolume(SoundGroup sound, Mixer stored, float value) {
    if (auto* controller = Vantor::Sound::SoundController::Instance())
        controller->SetVolume(sound, value);
    if (PreferencesStorage* preferences = Preferences())
        preferences->SetVolume(stored, value);
}

// Percent-encodes byte by byte, keeping only letters, digits and the four marks tested below.
// "a+b" becomes "a%2Bb", and a character of several UTF-8 bytes becomes one escape per byte.
std::string UrlEncoded(std::string_view text) {
    std::string out;
    // Read as unsigned, a byte of 0x80 or more stays positive, which isalnum requires and which
    // keeps the escape at two hex digits.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            // Room for the percent sign, two digits and the terminating null.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

} // namespace

void UIOptionPanel::Awake() {
    UIPanel::Awake();
    engine::Handle<UIOptionPanel> self(this);
    // Takes the handler as a member pointer, so all plain buttons share one guarded callback that
    // does nothing once the panel is gone.
    auto bind = [&](const engine::Handle<engine::Button>& button, void (UIOptionPanel::*handler)()) {
        // Unset buttons are skipped. UIOptionPanelBuilder, for one, leaves btnInstagram, btnHome
        // and btnEMail empty.
        if (engine::Button* b = button.Get())
            b->onClick.Subscribe([self, handler] {
                if (UIOptionPanel* panel = self.Get())
                    (panel->*handler)();
            });
    };
    bind(btnLanguage, &UIOptionPanel::OnClickLanguage);
    bind(btnPrivacyPolicy, &UIOptionPanel::OnClickPrivacyPolicy);
    bind(btnServiceCenter, &UIOptionPanel::OnClickServiceCenter);
    bind(btnCoupon, &UIOptionPanel::OnClickCoupon);
    bind(btnDiscord, &UIOptionPanel::OnClickDiscord);
    bind(btnInstagram, &UIOptionPanel::OnClickInstagram);
    bind(btnHome, &UIOptionPanel::OnClickHome);
    bind(btnEMail, &UIOptionPanel::OnClickEMail);
    bind(btnWithdraw, &UIOptionPanel::OnClickWithdraw);
    if (engine::Toggle* toggle = pushToggle.Get())
        toggle->onValueChanged.Subscribe([self](bool on) {
            if (UIOptionPanel* panel = self.Get())
                panel->OnValueChangedPush(on);
        });
    if (engine::Toggle* toggle = localPushToggle.Get())
        toggle->onValueChanged.Subscribe([self](bool on) {
            if (UIOptionPanel* panel = self.Get())
                panel->OnValueChangedLocalPush(on);
        });
    if (engine::Slider* slider = bgmSlider.Get())
        slider->onValueChanged.Subscribe([self](float value) {
            if (UIOptionPanel* panel = self.Get())
                panel->OnValueChangedBGM(value);
        });
    if (engine::Slider* slider = sfxSlider.Get())
        slider->onValueChanged.Subscribe([self](float value) {
            if (UIOptionPanel* panel = self.Get())
                panel->OnValueChangedSFX(value);
        });
}

void UIOptionPanel::Open(CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    // Both sub-panels are hidden first, so a panel closed with one of them showing reopens on the
    // plain options.
    if (UILanguageSelector* selector = languageSelector.Get())
        selector->Close();
    if (UIInputCoupon* coupon = inputCoupon.Get())
        coupon->Close();
    const PreferencesStorage* preferences = Preferences();
    // Without preferences both push switches show as on.
    const bool push = preferences == nullptr || preferences->GetUsePush();
    const bool localPush = preferences == nullptr || preferences->GetUseLocalPush();
    if (engine::Toggle* toggle = pushToggle.Get())
        toggle->SetIsOnWithoutNotify(push);
    if (engine::Toggle* toggle = localPushToggle.Get())
        toggle->SetIsOnWithoutNotify(localPush);
    if (engine::Slider* slider = bgmSlider.Get())
        slider->SetValue(preferences != nullptr ? preferences->GetVolume(Mixer::BGM) : 0.5f);
    if (engine::Slider* slider = sfxSlider.Get())
        slider->SetValue(preferences != nullptr ? preferences->GetVolume(Mixer::SFXMaster) : 0.5f);
}

void UIOptionPanel::Close() {
    // A close request during the panel's movement, or while it is inactive, is dropped before
    // anything is saved.
    if (!isActiveAndEnabled() || IsOnMoving())
        return;
    if (PreferencesStorage* preferences = Preferences())
        preferences->Save();
    UIPanel::Close();
}

void UIOptionPanel::OnClickLanguage() {
    if (UILanguageSelector* selector = languageSelector.Get())
        selector->Open();
}

void UIOptionPanel::OnValueChangedPush(bool isOn) {
    if (PreferencesStorage* preferences = Preferences())
        preferences->SetUsePush(isOn);
}

void UIOptionPanel::OnValueChangedLocalPush(bool isOn) {
    if (PreferencesStorage* preferences = Preferences())
        preferences->SetUseLocalPush(isOn);
}

void UIOptionPanel::OnValueChangedBGM(float value) {
    ApplyVolume(SoundGroup::BGM, Mixer::BGM, value);
}

void UIOptionPanel::OnValueChangedSFX(float value) {
    ApplyVolume(SoundGroup::SFXMaster, Mixer::SFXMaster, value);
}

void UIOptionPanel::OnClickPrivacyPolicy() {}

std::string UIOptionPanel::ServiceCenterUrl() {
    const SystemSettings* system = System();
    // Only the host and the invite key are required. An empty auth key or group code still leaves
    // its parameter in the query, with no value.
    if (system == nullptr || system->serviceCenterHost.empty() || system->serviceCenterInviteKey.empty())
        return {};
    // Only the values are encoded, not the separators, so an invite key "a/b&c" arrives as
    // "k=a%2Fb%26c" and its ampersand cannot start another parameter.
    return "https://" + system->serviceCenterHost + std::string(ServiceCenterPath) +
           "?_wv=1027&k=" + UrlEncoded(system->serviceCenterInviteKey) +
           "&authKey=" + UrlEncoded(system->serviceCenterAuthKey) +
           "&noverify=0&group_code=" + UrlEncoded(system->serviceCenterGroupCode);
}

void UIOptionPanel::OnClickServiceCenter() {
    const std::string url = ServiceCenterUrl();
    // An empty string is how ServiceCenterUrl reports missing settings, so it must be tested
    // before opening.
    if (url.empty()) {
        engine::Log::Warning(engine::Format("{0}::{1}: no address is set", ClassName, "OnClickServiceCenter"));
        return;
    }
    engine::UrlOpener::Open(url);
}

void UIOptionPanel::OnClickCoupon() {
    if (UIInputCoupon* coupon = inputCoupon.Get())
        coupon->Open();
}

void UIOptionPanel::OnClickDiscord() {
    const SystemSettings* system = System();
    if (system == nullptr || system->DiscordURL().empty()) {
        engine::Log::Warning(engine::Format("{0}::{1}: no address is set", ClassName, "OnClickDiscord"));
        return;
    }
    engine::UrlOpener::Open(system->DiscordURL());
}

void UIOptionPanel::OnClickInstagram() {}

void UIOptionPanel::OnClickHome() {}

void UIOptionPanel::OnClickEMail() {
    engine::Log::Info("Orbel打开兑换界面");
    // Opens the same entry as the coupon button.
    OnClickCoupon();
}

void UIOptionPanel::OnClickWithdraw() {
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenAccountWithdrawPopup({});
}
