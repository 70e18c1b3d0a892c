/*
 * Runs the shop's two tabs over one shared set of cells. Opening, switching tabs, a finished
 * refresh and a confirmed trade all end in SetItems, which reads the handler's offer for the
 * current category and hands each cell its row. The category must therefore be set before SetItems
 * is called. The confirmation reaches this popup through a static event, heard only while the
 * popup is enabled.
 */
#include "game/ui/plaza/UIPlazaShopPopup.h"

#include "game/ui/PlayUIManager.h"
#include "game/ui/plaza/UIPlazaShopCell.h"
#include "game/ui/plaza/UIPlazaShopConfirmPopup.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/PlazaShopHandler.h"
#include "game/tables/TableContainer.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "vantor/Sound/MusicBox.h"

void UIPlazaShopPopup::Awake() {
    UIPanel::Awake();
    if (engine::Button* button = refreshBtn.Get())
        _refreshToken = button->onClick.Subscribe([this] { OnClickRefreshBtn(); });
    if (engine::Toggle* toggle = BuyToggle.Get())
        _toggleToken = toggle->onValueChanged.Subscribe([this](bool isOn) { OnValueChangeToggle(isOn); });
}

void UIPlazaShopPopup::OnEnable() {
    // Paired with OnDisable, so a hidden popup does not redraw and each showing adds a single
    // subscription.
    _cellsToken = UIPlazaShopConfirmPopup::RefreshCellsAction.Subscribe([this] { SetItems(); });
}

void UIPlazaShopPopup::OnDisable() {
    UIPlazaShopConfirmPopup::RefreshCellsAction.Unsubscribe(_cellsToken);
    _cellsToken = 0;
    // A punch cut short leaves the cells at their own size.
    _refreshPunch.Kill(true);
}

void UIPlazaShopPopup::OnDestroy() {
    if (engine::Button* button = refreshBtn.Get())
        button->onClick.Unsubscribe(_refreshToken);
    if (engine::Toggle* toggle = BuyToggle.Get())
        toggle->onValueChanged.Unsubscribe(_toggleToken);
    UIPanel::OnDestroy();
}

void UIPlazaShopPopup::Open(PlazaShop::Category category, CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    currentCategory = category;
    // Drawn here because the toggle reports changes only. Opening on the tab already shown adds
    // one to the redraw count; opening on the other tab adds two, the second from the tab handler.
    SetItems();
    // Switching the tab runs the tab handler, which draws again with the tab's sound; the same tab does nothing.
    if (category == PlazaShop::Category::Buy) {
        if (engine::Toggle* toggle = BuyToggle.Get())
            toggle->SetIsOn(true);
    } else if (engine::Toggle* sell = SellToggle.Get()) {
        sell->SetIsOn(true);
    } else if (engine::Toggle* toggle = BuyToggle.Get()) {
        // Without a Sell toggle, switching Buy off leads the handler to the Sell category just the
        // same.
        toggle->SetIsOn(false);
    }
}

void UIPlazaShopPopup::OnValueChangeToggle(bool isOn) {
    currentCategory = isOn ? PlazaShop::Category::Buy : PlazaShop::Category::Sell;
    SetItems();
    if (auto* musicBox = Vantor::Sound::MusicBox::Instance())
        musicBox->PlaySFX(Vantor::Sound::MusicBox::SfxType::DefaultClick);
}

void UIPlazaShopPopup::SetItems() {
    ++_redraws;
    // All cells are hidden first, so a shorter offer leaves no old ones behind: 4 items in 6 cells
    // show cells 0 to 3. Without a handler or tables, the stall stays empty.
    for (const engine::Handle<UIPlazaShopCell>& cell : cells)
        if (UIPlazaShopCell* c = cell.Get())
            c->gameObject().SetActive(false);
    PlazaShopHandler* handler = PlazaShopHandler::Instance();
    AppDataManager* data = AppDataManager::Instance();
    if (handler == nullptr || data == nullptr || data->Tables() == nullptr)
        return;
    const std::vector<PlazaShop::Item> offer = handler->GetItemInformation(currentCategory).first;
    // Bounded by both sizes; items beyond the last cell are not shown.
    for (std::size_t i = 0; i < offer.size() && i < cells.size(); ++i)
        if (UIPlazaShopCell* cell = cells[i].Get()) {
            cell->gameObject().SetActive(true);
            cell->SetData(currentCategory, data->Tables()->PlazaShop().GetUnit(currentCategory, offer[i].id));
        }
}

void UIPlazaShopPopup::OnClickRefreshBtn() {
    PlazaShopHandler* handler = PlazaShopHandler::Instance();
    if (handler == nullptr)
        return;
    // The answer may come after the popup is gone, so the callback holds a handle, which then
    // yields null, and not a bare pointer.
    engine::Handle<UIPlazaShopPopup> self(this);
    handler->TryRefresh(currentCategory, [self](bool refreshed) {
        UIPlazaShopPopup* popup = self.Get();
        if (!refreshed || popup == nullptr)
            return;
        if (PlayUIManager* ui = PlayUIManager::Instance())
            ui->OpenNotification(popup->localRefresh.GetLocalizedString(), "", "", nullptr);
        // Draws the tab open at this moment, which may differ from the one the refresh was asked
        // for.
        popup->SetItems();
        popup->PlayRefreshAnimation();
    });
}

void UIPlazaShopPopup::PlayRefreshAnimation() {
    engine::Animator* animator = refreshAnimator.Get();
    if (animator == nullptr)
        return;
    animator->Play(animationName, -1, 0.0f);
    // Finishing the running punch puts the scale back first. A new punch started halfway would
    // take the swollen size as its resting size, and quick refreshes would leave the cells too
    // large.
    _refreshPunch.Kill(true);
    _refreshPunch = engine::TransformTweens::PunchScale(animator->transform(), {0.06f, 0.06f, 0.0f}, 0.4f, 6);
}
