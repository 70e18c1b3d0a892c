/*
 * Shows one facility and carries out buying, using, releasing or buying it with the help of an
 * advert. Open reads the table row and the stored state and decides which buttons appear. Buying,
 * using and the advert first go through OpenChangeFacilityPopup, which asks before a filled
 * harvester or bowl in the same slot is replaced; the answer travels in _releaseBeforeBuy to
 * ReleaseReplaced. Answers and adverts can arrive late, so their callbacks hold a handle and look
 * the panel up again. A completed action ends in CloseAndFocusFacility.
 */
#include "game/ui/item/UIFacilityPanel.h"

#include "game/data/AppDataAccess.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIPriceButton.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/objects/facility/FacilityObject.h"
#include "game/scenes/RewardedAdHandler.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/GrowableFacilityTableUnit.h"
#include "game/tables/HarvesterTableUnit.h"
#include "game/tables/SpriteTag.h"
#include "game/tables/TableContainer.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Conditions/Checker.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <any>

namespace {

void Show(const engine::Handle<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get())
        b->gameObject().SetActive(shown);
}

bool Confirmed(const std::any& results) {
    // The pointer form of any_cast gives null for an empty result or one of another type, so
    // anything but an explicit yes counts as a refusal.
    const auto* answer = std::any_cast<Vantor::UI::UIConfirmPanel::Results>(&results);
    return answer != nullptr && answer->isConfirm;
}

} // namespace

void UIFacilityPanel::Awake() {
    UIPanel::Awake();
    engine::Handle<UIFacilityPanel> self(this);
    if (UIPriceButton* buy = uiBuyButton.Get()) {
        _availableToken = buy->onUpdateAvailable.Subscribe([self](bool available) {
            if (UIFacilityPanel* panel = self.Get())
                panel->OnUpdateAvailablePrice(available);
        });
        _buyToken = buy->onClick.Subscribe([self](bool available, Managed::Item price) {
            if (UIFacilityPanel* panel = self.Get())
                panel->OnClickBuy(available, price);
        });
    }
    if (engine::Button* use = btnUse.Get())
        _useToken = use->onClick.Subscribe([self] {
            if (UIFacilityPanel* panel = self.Get())
                panel->OnClickUse();
        });
    if (engine::Button* inUse = btnInUse.Get())
        _inUseToken = inUse->onClick.Subscribe([self] {
            if (UIFacilityPanel* panel = self.Get())
                panel->Close();
        });
    if (engine::Button* ads = btnAds.Get())
        _adsToken = ads->onClick.Subscribe([self] {
            if (UIFacilityPanel* panel = self.Get())
                panel->OnClickAds();
        });
    if (engine::Button* release = btnRelease.Get())
        _releaseToken = release->onClick.Subscribe([self] {
            if (UIFacilityPanel* panel = self.Get())
                panel->ReleaseFacility();
        });
    // A lookup assigned before Awake is kept; the world is only the default source.
    if (!findOccupant)
        findOccupant = &UIFacilityPanel::FindWorldOccupant;
}

void UIFacilityPanel::OnDestroy() {
    if (UIPriceButton* buy = uiBuyButton.Get()) {
        buy->onUpdateAvailable.Unsubscribe(_availableToken);
        buy->onClick.Unsubscribe(_buyToken);
    }
    if (engine::Button* b = btnUse.Get())
        b->onClick.Unsubscribe(_useToken);
    if (engine::Button* b = btnInUse.Get())
        b->onClick.Unsubscribe(_inUseToken);
    if (engine::Button* b = btnAds.Get())
        b->onClick.Unsubscribe(_adsToken);
    if (engine::Button* b = btnRelease.Get())
        b->onClick.Unsubscribe(_releaseToken);
    UIPanel::OnDestroy();
}

FacilityLayout::Code UIFacilityPanel::Slot() const {
    return _tbUnit != nullptr ? _tbUnit->facilityLayoutCode : FacilityLayout::Code::None;
}

// Describes what stands in the slot now. A missing world, an empty slot or an invalid object gives
// an occupant with isValid false. The harvester and bowl pointers are null unless the object has
// that interface, so callers check them separately.
UIFacilityPanel::Occupant UIFacilityPanel::FindWorldOccupant(FacilityLayout::Code layoutCode) {
    Occupant occupant;
    WorldManager* world = WorldManager::Instance();
    FacilityObject* facility = world != nullptr ? world->GetFacility(static_cast<int>(layoutCode)) : nullptr;
    if (facility == nullptr || !facility->IsValid())
        return occupant;
    occupant.isValid = true;
    occupant.localName = facility->LocalName();
    occupant.harvester = dynamic_cast<IHarvester*>(facility);
    occupant.foodBowl = dynamic_cast<IFoodBowl*>(facility);
    return occupant;
}

void UIFacilityPanel::Open(int id, CloseCallback cbClose) {
    // The base panel opens first, so a failed lookup below leaves it open without filling in its
    // contents.
    UIPanel::Open(std::move(cbClose));
    AppDataManager* data = AppData();
    if (data == nullptr || data->Tables() == nullptr || data->Storages() == nullptr)
        return;
    _tbUnit = data->Tables()->Facility().GetUnit(id);
    // Clears a consent given for a facility shown earlier, which must not release anything for
    // this one.
    _releaseBeforeBuy = false;
    if (_tbUnit == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: there is no facility {2}", ClassName, "Open", id));
        return;
    }
    const FacilityStorage& storage = data->Storages()->Facility();
    const auto [owned, inUse] = storage.GetFacilityState(Slot(), id);
    _isExist = owned;

    std::string sprite = _tbUnit->icon;
    // An owned growable facility shows the icon of its current growth step. If the row type, the
    // growth data or the step is not found, the row's own icon stays.
    if (owned && _tbUnit->kind == Facility::Kind::Growable)
        if (const auto* growable = dynamic_cast<const GrowableFacilityTableUnit*>(_tbUnit.get()))
            if (const auto* growth = storage.GetGrowthData(Slot()))
                if (const Facility::GrowthStep* step = growable->GetGrowthStep(growth->growthStep))
                    sprite = step->icon;
    if (engine::Image* image = icon.Get())
        image->SetSprite(sprite);
    if (engine::Text* text = txtName.Get())
        text->SetText(_tbUnit->localName.GetLocalizedString());
    if (engine::Text* text = txtDescription.Get())
        text->SetText(_tbUnit->localDescription.GetLocalizedString());
    if (engine::Text* text = txtParameter.Get())
        text->SetText(GetParameterText(*_tbUnit));

    // Conditions matter only for a facility not owned yet. An empty text means nothing stands in
    // the way of buying; OnClickBuy later reads this state back from the label.
    std::string conditions;
    if (!owned)
        conditions = Conditions::Checker::CheckConditions(_tbUnit->buyableConditions).second;
    if (engine::Text* text = txtConditions.Get())
        text->SetText(conditions);

    const FacilityLayoutTableUnit* slotRow =
        data->Tables()->FacilityLayout().GetUnit(FacilityLayout::GetAreaCode(Slot()), Slot()).get();
    // At most one of buy, use and in-use is shown: not owned gives buy, owned but idle gives use,
    // owned and placed gives in-use. Release joins the last one only if the slot's row exists and
    // is positionable.
    UIPriceButton* buy = uiBuyButton.Get();
    if (buy != nullptr)
        buy->gameObject().SetActive(!owned);
    Show(btnUse, owned && !inUse);
    Show(btnInUse, owned && inUse);
    Show(btnRelease, owned && inUse && slotRow != nullptr && slotRow->positionable);
    bool advert = false;
    if (!owned && buy != nullptr) {
        // The price must be set before InsufficientAmount is asked, as the shortfall is measured
        // against it.
        buy->SetItem(_tbUnit->price);
        const Managed::Item& price = _tbUnit->price;
        const std::int64_t shortfall = buy->InsufficientAmount();
        // The advert is offered only for a coin price that is short by no more than the recall
        // amount for the player's experience. With a price of 500 and 420 held the shortfall is
        // 80, so the recall amount must be at least 80. With enough coins the shortfall is below 1
        // and the button stays hidden.
        advert = conditions.empty() && price.code == Managed::Code::Currency &&
                 data->GetCurrencyCode(price.id) == Managed::CurrencyCode::Coin && shortfall >= 1 &&
                 data->Tables()->Facility().GetAdsRecallAmount(data->Storages()->User().Exp()) >= shortfall;
    }
    Show(btnAds, advert);
    // Runs last because it reads both _isExist and the price button's item, which are set above.
    UpdatetxtInsufficientText();
}

void UIFacilityPanel::UpdatetxtInsufficientText() {
    engine::Text* text = txtInsufficient.Get();
    if (text == nullptr)
        return;
    // Cleared first, so an owned facility or a covered price leaves no old message behind. The
    // price button's availability event leads here too, which keeps the text current while the
    // panel is open.
    text->SetText("");
    const UIPriceButton* buy = uiBuyButton.Get();
    AppDataManager* data = AppData();
    if (!_isExist && buy != nullptr && buy->InsufficientAmount() >= 1 && data != nullptr && data->Tables() != nullptr)
        text->SetText(data->Tables()->LocalData().Insufficient(buy->InsufficientAmount()));
}

void UIFacilityPanel::OnUpdateAvailablePrice(bool) {
    UpdatetxtInsufficientText();
}

// Checks unmet conditions first, then the money, and asks about the replaced facility last, so the
// player is not asked to give something up for a purchase that is refused anyway.
void UIFacilityPanel::OnClickBuy(bool available, const Managed::Item& price) {
    // A tap while the panel opens or closes would act on a panel that cannot close afterwards.
    if (IsOnMoving())
        return;
    PlayUIManager* hub = PlayUIManager::Instance();
    AppDataManager* data = AppData();
    if (hub == nullptr || data == nullptr || data->Tables() == nullptr || _tbUnit == nullptr)
        return;
    if (const engine::Text* conditions = txtConditions.Get(); conditions != nullptr && !conditions->text().empty()) {
        hub->OpenSimpleNotification(conditions->text(), nullptr);
        return;
    }
    if (!available) {
        const ManagedTableUnit* row = data->GetManagedTableUnit(price.code, price.id);
        // An item without a table row still gets the notification, only with an empty name.
        hub->OpenSimpleNotification(
            data->Tables()->LocalData().NotEnough(row != nullptr ? row->localName.GetLocalizedString() : std::string()),
            nullptr);
        return;
    }
    engine::Handle<UIFacilityPanel> self(this);
    // The price is captured by value because the answer may come after this call has returned and
    // the reference is gone.
    OpenChangeFacilityPopup([self, price](bool result) {
        UIFacilityPanel* panel = self.Get();
        if (panel == nullptr || !result)
            return;
        panel->ReleaseReplaced();
        panel->BuyProcess(price);
    });
}

// Calls cbResult exactly once, either at once or when the player answers. True means the change
// may go on. The flag is reset first, so it ends up true only after a confirmed question.
void UIFacilityPanel::OpenChangeFacilityPopup(std::function<void(bool)> cbResult) {
    _releaseBeforeBuy = false;
    PlayUIManager* hub = PlayUIManager::Instance();
    AppDataManager* data = AppData();
    const Facility::Kind kind = _tbUnit != nullptr ? _tbUnit->kind : Facility::Kind::None;
    if (kind != Facility::Kind::Harvester && kind != Facility::Kind::FoodBowl) {
        cbResult(true);
        return;
    }
    // An empty slot has nothing to lose, so the change goes on without a question.
    const Occupant occupant = findOccupant ? findOccupant(Slot()) : Occupant{};
    if (!occupant.isValid) {
        cbResult(true);
        return;
    }
    bool empty = true;
    std::string question;
    if (kind == Facility::Kind::Harvester) {
        // An occupant that is no harvester counts as empty here, and the bowl branch treats other
        // kinds the same way; no question is asked then.
        empty = occupant.harvester == nullptr || occupant.harvester->IsEmptyHarvester();
        if (data != nullptr && data->Tables() != nullptr)
            question = data->Tables()->LocalData().ReleaseHarvester(occupant.localName);
    } else {
        empty = occupant.foodBowl == nullptr || occupant.foodBowl->IsEmptyBowl();
        engine::Log::Warning(engine::Format("{0}::{1}: foodBowl.IsEmptyBowl({2})", ClassName, "OnClickBuy", empty));
        if (data != nullptr && data->Tables() != nullptr)
            question = data->Tables()->LocalData().ReleaseBowl(occupant.localName);
    }
    // Two cases share this exit: an empty occupant answers true, while a filled one without a hub
    // to ask through answers false, so its contents are not lost unasked.
    if (empty || hub == nullptr) {
        cbResult(empty);
        return;
    }
    engine::Handle<UIFacilityPanel> self(this);
    hub->OpenConfirm(question, "", "", "", [self, cbResult = std::move(cbResult)](const std::any& results) {
        const bool confirmed = Confirmed(results);
        // The flag has to be set before cbResult runs, because the callback calls ReleaseReplaced,
        // which reads it. The callback runs even if the panel is gone, so each caller checks its
        // own handle.
        if (UIFacilityPanel* panel = self.Get())
            panel->_releaseBeforeBuy = confirmed;
        cbResult(confirmed);
    });
}

// Empties the harvester or bowl whose replacement the player confirmed. Without such a consent it
// does nothing.
void UIFacilityPanel::ReleaseReplaced() {
    if (!_releaseBeforeBuy)
        return;
    // Consent is good for one release, so a second call does nothing.
    _releaseBeforeBuy = false;
    // The occupant is looked up again because time has passed since the question, and the object
    // found then may no longer be there.
    const Occupant occupant = findOccupant ? findOccupant(Slot()) : Occupant{};
    if (!occupant.isValid)
        return;
    const Facility::Kind kind = _tbUnit != nullptr ? _tbUnit->kind : Facility::Kind::None;
    if (kind == Facility::Kind::Harvester && occupant.harvester != nullptr)
        occupant.harvester->Release();
    else if (kind == Facility::Kind::FoodBowl && occupant.foodBowl != nullptr)
        occupant.foodBowl->Release();
}

void UIFacilityPanel::OnClickUse() {
    // A tap while the panel opens or closes would act on a panel that cannot close afterwards.
    if (IsOnMoving())
        return;
    engine::Handle<UIFacilityPanel> self(this);
    OpenChangeFacilityPopup([self](bool result) {
        UIFacilityPanel* panel = self.Get();
        AppDataManager* data = AppData();
        if (panel == nullptr || !result || data == nullptr || data->Storages() == nullptr || panel->_tbUnit == nullptr)
            return;
        // The release comes before SetFacility, while the slot still holds the old facility;
        // afterwards the lookup could find the new one.
        panel->ReleaseReplaced();
        data->Storages()->Facility().SetFacility(panel->Slot(), panel->_tbUnit->id);
        panel->CloseAndFocusFacility();
    });
}

void UIFacilityPanel::ReleaseFacility() {
    // A tap while the panel opens or closes would act on a panel that cannot close afterwards.
    if (IsOnMoving())
        return;
    PlayUIManager* hub = PlayUIManager::Instance();
    if (hub == nullptr)
        return;
    engine::Handle<UIFacilityPanel> self(this);
    hub->OpenConfirm(localReleaseConfirm.GetLocalizedString(), "", "", "", [self](const std::any& results) {
        UIFacilityPanel* panel = self.Get();
        AppDataManager* data = AppData();
        if (panel == nullptr || !Confirmed(results) || data == nullptr || data->Storages() == nullptr)
            return;
        // Id 0 leaves the slot without a facility. The facility stays owned, since only the slot's
        // assignment changes.
        data->Storages()->Facility().SetFacility(panel->Slot(), 0);
        panel->CloseAndFocusFacility();
    });
}

void UIFacilityPanel::OnClickAds() {
    // A tap while the panel opens or closes would act on a panel that cannot close afterwards.
    if (IsOnMoving())
        return;
    if (_tbUnit == nullptr)
        return;
    // The same question as a purchase with coins, asked before the advert so that a refusal costs nothing.
    engine::Handle<UIFacilityPanel> self(this);
    OpenChangeFacilityPopup([self](bool result) {
        UIFacilityPanel* panel = self.Get();
        AppDataManager* data = AppData();
        if (panel == nullptr || !result || data == nullptr || panel->_tbUnit == nullptr)
            return;
        // The player pays what is held and the advert stands for the rest.
        Managed::Item price = panel->_tbUnit->price;
        // Pays the smaller of price and holdings: with a price of 500 and 420 held it is 420, with
        // 600 held it stays 500. The amount is read after the popup's answer, so it reflects what
        // is held then and not when the panel opened.
        const std::int64_t owned = data->GetCollectedAmount(price.code, price.id);
        if (owned < price.amount)
            price.amount = owned;
        // Shared by the ticket and the advert, so both release and pay alike. It keeps its own
        // copy of the reduced price and looks the panel up again, because the advert may outlast
        // it.
        auto buy = [self, price] {
            if (UIFacilityPanel* target = self.Get()) {
                target->ReleaseReplaced();
                target->BuyProcess(price);
            }
        };
        // A spent ticket replaces the advert, so the purchase goes through at once.
        if (RewardedAdHandler::TrySpendSkipAdsTicket()) {
            buy();
            return;
        }
        RewardedAdHandler::ShowAdvert(buy);
    });
}

// Takes the payment and then hands out the facility. Used for the full price and for the reduced
// one of the advert, so the amount comes from the caller and not from the table row.
void UIFacilityPanel::BuyProcess(const Managed::Item& price) {
    AppDataManager* data = AppData();
    if (data == nullptr || _tbUnit == nullptr)
        return;
    // Payment comes first: if it fails, the player is told and gets neither experience nor
    // facility, and the panel stays open.
    if (!data->ConsumeManagedItem(price, Managed::ConsumeWhere::BuyFacility)) {
        if (PlayUIManager* hub = PlayUIManager::Instance(); hub != nullptr && data->Tables() != nullptr)
            hub->OpenNotification(data->Tables()->LocalData().BuyFailed(), "", "", nullptr);
        return;
    }
    data->IncreaseExp(_tbUnit->holdingExp, Managed::CollectHow::BuyFacility);
    data->CollectManagedItem(Managed::Item(_tbUnit->code, _tbUnit->id, 1), Managed::CollectHow::BuyFacility);
    // Saved after payment, experience and facility are all booked, so the saved state holds the
    // whole purchase and not a part of it.
    data->Save(false);
    CloseAndFocusFacility();
}

void UIFacilityPanel::CloseAndFocusFacility() {
    Close();
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->CloseItem();
    // Slot() is read after Close, so the row in _tbUnit has to survive closing; without it the
    // focus would go to the None slot.
    if (WorldManager* world = WorldManager::Instance())
        world->FocusFacility(static_cast<int>(Slot()), true);
}

// Builds one bulleted line per effect, in a fixed order: experience, parameters, cumulative
// parameters and, for a harvester, its products. Without tables the text is empty.
std::string UIFacilityPanel::GetParameterText(const FacilityTableUnit& row) {
    AppDataManager* data = AppData();
    if (data == nullptr || data->Tables() == nullptr)
        return {};
    const TableContainer& tables = *data->Tables();
    const auto& local = tables.LocalData();
    const std::string bullet = SpriteTag::GetTag(SpriteTag::Code::BulletPoint);
    std::string text;
    auto line = [&text, &bullet](const std::string& content) {
        // The break goes before each line except the first, so the text has no blank line at
        // either end.
        if (!text.empty())
            text += "\n";
        text += engine::Format("{0} {1}", bullet, content);
    };
    if (row.holdingExp > 0)
        line(local.FacilityHoldingExp(row.holdingExp));
    for (const Facility::Parameter& parameter : row.parameters)
        line(local.FacilityParameter(parameter));
    for (const auto& parameter : row.cumulativeParameters)
        line(local.CumulativeParameter(parameter, Managed::CurrencyCode::Coin));
    if (row.kind == Facility::Kind::Harvester)
        if (const auto* harvester = dynamic_cast<const HarvesterTableUnit*>(&row)) {
            std::string names;
            // Joins the product names with commas on a single line. Ids without a table row are
            // skipped before the comma is added, so they leave no gap.
            for (int productID : harvester->areaProductIDs) {
                const auto product = tables.AreaProduct().GetUnit(productID);
                if (product == nullptr)
                    continue;
                if (!names.empty())
                    names += ", ";
                names += product->localName.GetLocalizedString();
            }
            line(local.HarvesterPlant() + " - " + names);
        }
    return text;
}
