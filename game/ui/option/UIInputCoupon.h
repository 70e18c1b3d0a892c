#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Managed/Item.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The coupon entry over the options: the typed code goes to the publisher's redeem; a success with a known key
// grants its item, shows it in the reward popup and saves; any other answer is ignored.
class UIInputCoupon : public engine::Component {
public:
    static constexpr std::string_view ClassName = "UIInputCoupon";

    struct Grant {
        std::string_view propType;
        Managed::Code code;
        int id;
    };
    // What each key of the redeem answer grants; the amount is the answer's number.
    static constexpr std::array<Grant, 8> Grants{{
        {"hoxaxb", Managed::Code::Currency, 1},
        {"hoxaxg", Managed::Code::Currency, 2},
        {"hoxabk", Managed::Code::Currency, 3},
        {"hoxabs", Managed::Code::Currency, 4},
        {"hoxaggq", Managed::Code::Consumables, 301},
        {"hoxatgq", Managed::Code::Consumables, 311},
        {"hoxazqtuigq", Managed::Code::Consumables, 312},
        {"hoxaxyd", Managed::Code::Consumables, 343},
    }};

    // The item a redeem answer grants: a known key and an amount above 0 and at most `maxAmount`.
    static std::optional<Managed::Item> GrantOf(std::string_view propType, std::int64_t amount, std::int64_t maxAmount);

    // Authored.
    engine::Handle<engine::Button> btnClose;
    engine::Handle<engine::InputField> inputCoupon;
    engine::Handle<engine::Button> btnCoupon;
    std::array<Vantor::Localization::LocalizationData, 7> localProcessFailed;
    // Said when a redeem succeeded but granted nothing the game knows.
    Vantor::Localization::LocalizationData localNothingGranted;

    void Awake() override;
    void Open();
    void Close();
    bool IsOpen() const;
    void OrbelOnClickCoupon();
    // The server's redeem, which nothing calls: it only shows and hides the waiting overlay.
    void OnClickCoupon();

    void OnRedeemResult(std::int64_t propNumber, const std::string& propType, const std::string& message);

private:
    std::vector<Managed::Item> _granted;
};
