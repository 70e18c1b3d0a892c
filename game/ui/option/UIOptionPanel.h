#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "vantor/UI/UIPanel.h"

#include <string>
#include <string_view>

class UILanguageSelector;
class UIInputCoupon;

// The options: push switches, music and effect volumes (heard while the slider moves, stored when the panel closes),
// the language selector, the coupon entry, the support and community links and the account withdrawal. No result.
class UIOptionPanel : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIOptionPanel";
    // The support group's invite page on the messaging service; the keys come from the settings.
    static constexpr std::string_view ServiceCenterPath = "/cgi-bin/qm/qr";

    // Authored.
    engine::Handle<engine::Toggle> pushToggle;
    engine::Handle<engine::Toggle> localPushToggle;
    engine::Handle<engine::Slider> bgmSlider;
    engine::Handle<engine::Slider> sfxSlider;
    engine::Handle<engine::Button> btnLanguage;
    engine::Handle<engine::Button> btnPrivacyPolicy;
    engine::Handle<engine::Button> btnServiceCenter;
    engine::Handle<engine::Button> btnCoupon;
    engine::Handle<engine::Button> btnDiscord;
    engine::Handle<engine::Button> btnInstagram;
    engine::Handle<engine::Button> btnHome;
    engine::Handle<engine::Button> btnEMail;
    engine::Handle<engine::Button> btnWithdraw;
    engine::Handle<UILanguageSelector> languageSelector;
    engine::Handle<UIInputCoupon> inputCoupon;

    void Awake() override;
    void Open(CloseCallback cbClose) override;
    // Stores the preferences, then closes.
    void Close() override;

    void OnClickLanguage();
    void OnValueChangedPush(bool isOn);
    void OnValueChangedLocalPush(bool isOn);
    void OnValueChangedBGM(float value);
    void OnValueChangedSFX(float value);
    void OnClickPrivacyPolicy();
    void OnClickServiceCenter();
    void OnClickCoupon();
    void OnClickDiscord();
    void OnClickInstagram();
    void OnClickHome();
    void OnClickEMail();
    void OnClickWithdraw();

    // The support group's address from the settings (the query's values URL-encoded); empty while unset.
    static std::string ServiceCenterUrl();
};
