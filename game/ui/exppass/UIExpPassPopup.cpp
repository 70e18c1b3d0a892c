/*
 * Runs the pass popup: it chooses a track, draws its steps, unlock button and final reward, and
 * sells the premium through adverts. A tab's toggle reports to OnToggleValueChanged, which leads
 * to SetCurrentCategory, and that draws from _currentCategory, the state the other handlers share.
 * The unlock button raises a static event, answered by OnClickBuyBtn, which asks for confirmation
 * and hands the store row to PurchaseHandler. Preload ties the toggles to the popup, so it has to
 * run before Open relies on them. Game events are listened to from OnEnable to OnDisable.
 */
#include "game/ui/exppass/UIExpPassPopup.h"

#include "game/ui/PlayUIManager.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/InGameNotificationManager.h"
#include "game/scenes/OrbelGameManager.h"
#include "game/scenes/PurchaseHandler.h"
#include "game/tables/PassTable.h"
#include "game/tables/StoreTable.h"
#include "game/tables/TableContainer.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "vantor/Sound/MusicBox.h"
#include "vantor/UI/UIConfirmPanel.h"

namespace {

// Null while there is no data manager, so callers test the result before using it.
TableContainer* Tables() {
    AppDataManager* data = AppDataManager::Instance();
    return data != nullptr ? data->Tables() : nullptr;
}

// Links a track to its premium row in the store. A track without a case here gives None, which the
// callers treat as having nothing to sell; a new track needs its own case.
Store::Layout PremiumLayout(Pass::Category category) {
    switch (category) {
    case Pass::Category::Exp01:
        return Store::Layout::PremiumPass_Exp01;
    case Pass::Category::Exp02:
        return Store::Layout::PremiumPass_Exp02;
    default:
        return Store::Layout::None;
    }
}

// Gives 0 when the track has no layout or the tables are missing; both callers accept just ids
// above 0.
int PremiumStoreItemID(Pass::Category category) {
    const Store::Layout layout = PremiumLayout(category);
    TableContainer* tables = Tables();
    return layout == Store::Layout::None || tables == nullptr ? 0 : tables->Store().GetItemIDWithStoreLayout(layout);
}

} // namespace

// The count is kept in the player preferences under a key made from the store row's id. It is read
// afresh on each call, so the popup holds no copy that could go stale.
int UIExpPassPopup::PremiumAdvertCount(Pass::Category category) {
    const int id = PremiumStoreItemID(category);
    return id > 0 ? engine::PlayerPrefs::GetInt(PurchaseHandler::AdsItemNeedNumberKey(id)) : 0;
}

void UIExpPassPopup::Awake() {
    UIPanel::Awake();
    // The button raises the shared event instead of calling the handler. The subscription to that
    // event lasts from OnEnable to OnDisable, so a disabled popup does not answer it, and other
    // code can ask for the same offer.
    if (engine::Button* button = buyPremiumPassBtn.Get())
        _buyToken = button->onClick.Subscribe([] { PopupBuyPremiumPassPopupAction.Invoke(); });
}

void UIExpPassPopup::OnDestroy() {
    if (engine::Button* button = buyPremiumPassBtn.Get())
        button->onClick.Unsubscribe(_buyToken);
    UIPanel::OnDestroy();
}

// Each subscription made here captures this and needs its matching Unsubscribe in OnDisable; one
// left behind would call into a popup that is disabled or destroyed.
void UIExpPassPopup::OnEnable() {
    _askToken = PopupBuyPremiumPassPopupAction.Subscribe([this] { OnClickBuyBtn(); });
    _notificationToken =
        InGameNotificationManager::OnUpdateInGameNotification.Subscribe([this] { OnUpdateInGameNotification(); });
    // An advert event can change both the counter and the ownership, and SetBuyBtn redraws the
    // list along with the button.
    _advertToken = OrbelGameManager::OrbelPassAdsEvent.Subscribe([this] { SetBuyBtn(); });
    // The steps are reached by experience: a gain while the popup is shown redraws them. The badge manager raises
    // its event only when the menu's mark changes, so the tab badges are read again here too (its own handler of
    // the same gain has run by then).
    _expToken = UserStorage::OnUpdateExp.Subscribe([this](std::int64_t, std::int64_t) {
        if (_currentCategory != Pass::Category::None)
            if (UIExpPassScrollerView* list = view.Get())
                list->Show(_currentCategory);
        UpdateNotificationMarks();
    });
    // Pass and premium changes refresh the tab badges alone; the list is not redrawn from these
    // two events.
    _passToken = ContentsStorage::OnUpdatePass.Subscribe(
        [this](Pass::Category, Pass::Grade, std::int64_t) { UpdateNotificationMarks(); });
    _premiumToken =
        ContentsStorage::OnUpdatePremiumPass.Subscribe([this](Pass::Category, bool) { UpdateNotificationMarks(); });
}

void UIExpPassPopup::OnDisable() {
    PopupBuyPremiumPassPopupAction.Unsubscribe(_askToken);
    InGameNotificationManager::OnUpdateInGameNotification.Unsubscribe(_notificationToken);
    OrbelGameManager::OrbelPassAdsEvent.Unsubscribe(_advertToken);
    UserStorage::OnUpdateExp.Unsubscribe(_expToken);
    ContentsStorage::OnUpdatePass.Unsubscribe(_passToken);
    ContentsStorage::OnUpdatePremiumPass.Unsubscribe(_premiumToken);
    _askToken = _notificationToken = _advertToken = _expToken = _passToken = _premiumToken = 0;
}

void UIExpPassPopup::Preload() {
    for (CategoryData& tab : categories)
        if (Vantor::UI::UIToggleSwitch* toggle = tab.uiToggle.Get())
            toggle->Initialize(static_cast<int>(tab.category), false,
                               [this](int id, bool isOn) { OnToggleValueChanged(id, isOn); });
    UIPanel::Preload();
    if (UIExpPassScrollerView* list = view.Get())
        list->Preload();
}

void UIExpPassPopup::Open(CloseCallback cbClose) {
    // Done before the panel opens, so the badges are already right when it appears.
    UpdateNotificationMarks();
    UIPanel::Open(std::move(cbClose));
    AppDataManager* data = AppDataManager::Instance();
    TableContainer* tables = Tables();
    const std::int64_t exp = data != nullptr && data->Storages() != nullptr ? data->Storages()->User().Exp() : 0;
    const auto first = tables != nullptr ? tables->Pass().GetUnitWithIndex(Pass::Category::Exp02, 0) : nullptr;
    // The second track opens once the player has reached its first step. If that step needs 1000
    // experience, 999 opens Exp01 and 1000 opens Exp02. Without the tables or that step, Exp01 is
    // chosen.
    const Pass::Category track = first == nullptr || exp < first->value ? Pass::Category::Exp01 : Pass::Category::Exp02;
    CategoryData* tab = GetCategory(track);
    Vantor::UI::UIToggleSwitch* toggle = tab != nullptr ? tab->uiToggle.Get() : nullptr;
    // A tab that is already on has no change to report, so the track is set directly to redraw it
    // with current data. The same path serves a track that has no toggle. Otherwise switching the
    // toggle on is left to select the track.
    if (toggle == nullptr || toggle->IsOn())
        SetCurrentCategory(track);
    else
        toggle->SetToggle(true);
}

// Points into the categories vector, so the result must not be kept across a change to that
// vector. Null when no tab has the category.
UIExpPassPopup::CategoryData* UIExpPassPopup::GetCategory(Pass::Category category) {
    for (CategoryData& tab : categories)
        if (tab.category == category)
            return &tab;
    return nullptr;
}

void UIExpPassPopup::OnToggleValueChanged(int id, bool isOn) {
    // Changing tabs also reports the one going off; reacting to it would select the track being
    // left.
    if (!isOn)
        return;
    SetCurrentCategory(static_cast<Pass::Category>(id));
    if (auto* musicBox = Vantor::Sound::MusicBox::Instance())
        musicBox->PlaySFX(Vantor::Sound::MusicBox::SfxType::DefaultClick);
}

// Does not return early when the category is unchanged, because Open and the purchase callback use
// it to redraw the current track.
void UIExpPassPopup::SetCurrentCategory(Pass::Category category) {
    engine::Log::Warning(engine::Format("{0}::{1}: ({2}) -> ({3})", ClassName, "SetCurrentCategory",
                                        Pass::ToString(_currentCategory), Pass::ToString(category)));
    // Set before the drawing below, since SetBuyBtn takes the track from this field.
    _currentCategory = category;
    if (UIExpPassScrollerView* list = view.Get())
        list->Show(category);
    SetBuyBtn();
    if (engine::Image* image = finalRewardImage.Get()) {
        AppDataManager* data = AppDataManager::Instance();
        TableContainer* tables = Tables();
        const int count = tables != nullptr ? tables->Pass().GetUnitCount(category) : 0;
        // Steps are counted from 0, so a track of 30 steps ends at index 29. A track with no steps
        // leaves the row null and the image gets an empty sprite.
        const auto last = count > 0 ? tables->Pass().GetUnitWithIndex(category, count - 1) : nullptr;
        const ManagedTableUnit* row = last != nullptr && data != nullptr
                                          ? data->GetManagedTableUnit(last->premiumReward.code, last->premiumReward.id)
                                          : nullptr;
        image->SetSprite(row != nullptr ? row->icon : std::string());
    }
}

void UIExpPassPopup::SetBuyBtn() {
    // Before the first track is chosen there is nothing to draw, though an advert event may
    // already arrive.
    if (_currentCategory == Pass::Category::None)
        return;
    if (UIExpPassScrollerView* list = view.Get())
        list->Show(_currentCategory);
    AppDataManager* data = AppDataManager::Instance();
    // Missing storage counts as not owned, which leaves the button in its unlock state.
    const bool premium =
        data != nullptr && data->Storages() != nullptr && data->Storages()->Contents().IsPremiumPass(_currentCategory);
    if (engine::GameObject* icon = buyPremiumPassBtnAdsIcon.Get())
        icon->SetActive(!premium);
    if (engine::Button* button = buyPremiumPassBtn.Get())
        button->SetInteractable(!premium);
    if (engine::GameObject* image = buyPremiumPassBtnImage.Get())
        image->SetActive(!premium);
    // The owned text replaces the counter; until then {0} is filled with the stored count, so two
    // counted adverts put 2 in its place.
    if (engine::Text* text = buyPremiumPassBtnText.Get())
        text->SetText(premium
                          ? localPremium.GetLocalizedString()
                          : engine::Format(localCounter.GetLocalizedString(), PremiumAdvertCount(_currentCategory)));
}

void UIExpPassPopup::OnClickBuyBtn() {
    AppDataManager* data = AppDataManager::Instance();
    TableContainer* tables = Tables();
    if (data == nullptr || tables == nullptr || data->Storages() == nullptr)
        return;
    // An owned premium is never offered again: the store row would grant it once more for every advert.
    if (data->Storages()->Contents().IsPremiumPass(_currentCategory))
        return;
    const Store::Layout layout = PremiumLayout(_currentCategory);
    const int id = PremiumStoreItemID(_currentCategory);
    const auto item = id > 0 ? tables->Store().GetItemWithID(id) : nullptr;
    // Category None ends here too: its layout is None and its id is 0.
    if (layout == Store::Layout::None || item == nullptr || item->TableUnit() == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: 해당 상점 아이템이 없음. category({2}), storeLayout:{3}",
                                          ClassName, "OnClickBuyBtn", Pass::ToString(_currentCategory),
                                          static_cast<int>(layout)));
        return;
    }
    PlayUIManager* hub = PlayUIManager::Instance();
    if (hub == nullptr)
        return;
    const auto& row = *item->TableUnit();
    // The answer may come after the popup is gone or another tab is chosen, so the callback keeps
    // a handle and the category asked about, not this and _currentCategory.
    engine::Handle<UIExpPassPopup> self(this);
    const Pass::Category category = _currentCategory;
    hub->OpenSpriteConfirm(
        row.icon, 0, "", engine::Format(localUnlockAsk.GetLocalizedString(), row.localTitle.GetLocalizedString()), "",
        "", [self, id, category](const std::any& results) {
            // The pointer form of any_cast gives null for another result type instead of throwing,
            // and that counts as a refusal.
            const auto* answer = std::any_cast<Vantor::UI::UIConfirmPanel::Results>(&results);
            PurchaseHandler* purchase = PurchaseHandler::Instance();
            if (answer == nullptr || !answer->isConfirm || purchase == nullptr)
                return;
            // The result is ignored because the redraw reads the stored count and ownership. It is
            // skipped when the popup is hidden or shows another track, where it would pull the
            // player back to the old tab.
            purchase->ProcessPurchase(id, [self, category](bool) {
                if (UIExpPassPopup* popup = self.Get();
                    popup != nullptr && popup->isActiveAndEnabled() && popup->CurrentCategory() == category)
                    popup->SetCurrentCategory(category);
            });
        });
}

void UIExpPassPopup::UpdateNotificationMarks() {
    InGameNotificationManager* marks = InGameNotificationManager::Instance();
    for (CategoryData& tab : categories) {
        engine::GameObject* mark = tab.goNotificationMark.Get();
        if (mark == nullptr)
            continue;
        bool on = false;
        // A category other than the two tracks shows no badge, and neither does any tab while the
        // notification manager is missing.
        if (marks != nullptr)
            on = tab.category == Pass::Category::Exp01   ? marks->isFirstPassOn()
                 : tab.category == Pass::Category::Exp02 ? marks->isSecondPassOn()
                                                         : false;
        mark->SetActive(on);
    }
}
