/*
 * Takes a typed coupon code through redemption to a granted item. A click on the redeem button
 * passes the text to the publisher SDK, whose answer returns through a handler to OnRedeemResult.
 * There GrantOf turns the answer's key and number into an item, which is collected, announced and
 * saved. The granted list carries the item to the reward popup and is emptied when the next redeem
 * starts.
 */
#include "game/ui/option/UIInputCoupon.h"

#include "game/data/AppDataManager.h"
#include "game/ui/PlayUIManager.h"
#include "services/PublisherSdk.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/UI/CommonUIManager.h"

#include <algorithm>

namespace {

// Empty text counts as blank too, since all_of is true for an empty range. The unsigned char
// matters because isspace is undefined for negative values.
bool Blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

std::optional<Managed::Item> UIInputCoupon::GrantOf(std::string_view propType, std::int64_t amount,
                                                    std::int64_t maxAmount) {
    // The limit itself is allowed: with a maximum of 1000, "hoxaxb" and 1000 give 1000 of Currency
    // 1, while 0 or 1001 give nothing, whatever the key.
    if (amount <= 0 || amount > maxAmount)
        return std::nullopt;
    for (const Grant& grant : Grants)
        if (grant.propType == propType)
            return Managed::Item(grant.code, grant.id, amount);
    return std::nullopt;
}

void UIInputCoupon::Awake() {
    // The callbacks hold a handle instead of this, so a click that arrives after the component is
    // gone does nothing.
    engine::Handle<UIInputCoupon> self(this);
    if (engine::Button* close = btnClose.Get())
        close->onClick.Subscribe([self] {
            if (UIInputCoupon* coupon = self.Get())
                coupon->Close();
        });
    if (engine::Button* redeem = btnCoupon.Get())
        redeem->onClick.Subscribe([self] {
            if (UIInputCoupon* coupon = self.Get())
                coupon->OrbelOnClickCoupon();
        });
}

void UIInputCoupon::Open() {
    gameObject().SetActive(true);
    if (engine::InputField* field = inputCoupon.Get())
        field->SetText("");
}

void UIInputCoupon::Close() {
    gameObject().SetActive(false);
}

bool UIInputCoupon::IsOpen() const {
    return gameObject().activeInHierarchy();
}

void UIInputCoupon::OrbelOnClickCoupon() {
    const engine::InputField* field = inputCoupon.Get();
    if (field == nullptr || Blank(field->text()))
        return;
    _granted.clear();
    engine::Handle<UIInputCoupon> self(this);
    Services::PublisherSdk& sdk = Services::PublisherSdk::Get();
    // Set before the redeem call, so even an immediate answer finds its handler.
    sdk.SetRedeemResultHandler([self](std::int64_t propNumber, const std::string& propType, const std::string& message,
                                      const std::vector<std::string>&) {
        if (UIInputCoupon* coupon = self.Get())
            coupon->OnRedeemResult(propNumber, propType, message);
    });
    sdk.RedeemCoupon(field->text());
}

void UIInputCoupon::OnRedeemResult(std::int64_t propNumber, const std::string& propType, const std::string& message) {
    // After any other message the typed text stays in the field and nothing is saved.
    if (message != Services::PublisherSdk::RedeemSuccess)
        return;
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr)
        return;
    const SystemSettings& system = data->Settings()->System();
    if (const std::optional<Managed::Item> item = GrantOf(propType, propNumber, system.CouponMaxGrantAmount())) {
        _granted.push_back(*item);
        data->CollectManagedItem(*item, Managed::CollectHow::Coupon);
    } else {
        // A refused key or amount does not end the method: the player is still told, the field
        // emptied and the data saved.
        engine::Log::Warning(engine::Format("{0}::{1}: nothing granted for {2} x {3}", ClassName, "OrbelOnClickCoupon",
                                            propType, propNumber));
    }
    if (PlayUIManager* hub = PlayUIManager::Instance()) {
        // The reward popup needs an item; a redeem that granted nothing says so instead.
        if (_granted.empty())
            hub->OpenSimpleNotification(localNothingGranted.GetLocalizedString(), {});
        else
            hub->OpenRewardPopup(_granted, {});
    }
    // The redeem click ignores blank text, so clearing the field keeps a second click from sending
    // the used code again.
    if (engine::InputField* field = inputCoupon.Get())
        field->SetText("");
    data->Save(false);
}

void UIInputCoupon::OnClickCoupon() {
    const engine::InputField* field = inputCoupon.Get();
    const AppDataManager* data = AppDataManager::Instance();
    if (field == nullptr || Blank(field->text()) || data == nullptr || !data->IsServerLogined())
        return;
    if (auto* common = CommonUIManager::Instance()) {
        common->OpenWaiting();
        common->CloseWaiting();
    }
}
