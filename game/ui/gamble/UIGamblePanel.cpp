/*
 * Lets the player choose how many chances to gamble at once and plays them. SetUI works out the
 * ceiling _ableChance from tickets, daily remainder and maxChance; the buttons move _currentChance
 * beneath it, and UpdateUI redraws after each move. Starting hands the number to
 * PlazaGambleHandler, shows the rewards, turns completed piece sets into their end products,
 * saves, and runs SetUI again because the limits may have changed.
 */
#include "game/ui/gamble/UIGamblePanel.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/PlazaGambleHandler.h"
#include "game/tables/ItemFragmentTableUnit.h"
#include "game/tables/TableContainer.h"
#include "game/ui/PlayUIManager.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <any>
#include <functional>
#include <limits>
#include <memory>

namespace {

// A missing handler counts as no chances left, which makes Open refuse.
int RemainingToday() {
    PlazaGambleHandler* handler = PlazaGambleHandler::Instance();
    return handler != nullptr ? handler->GetRemainingNumberToday() : 0;
}

const char* ResultName(PlazaGamble::GambleResult result) {
    switch (result) {
    case PlazaGamble::GambleResult::Success:
        return "Success";
    case PlazaGamble::GambleResult::InvalidCount:
        return "InvalidCount";
    case PlazaGamble::GambleResult::NotEnough:
        return "NotEnough";
    }
    return "Unknown";
}

// The subscription holds a handle instead of a raw pointer and resolves it at each click, so a
// click after the panel is gone does nothing.
void OnClick(const engine::Handle<engine::Button>& button, engine::Handle<UIGamblePanel> panel,
             std::function<void(UIGamblePanel&)> action) {
    if (engine::Button* target = button.Get())
        target->onClick.Subscribe([panel, action = std::move(action)] {
            if (UIGamblePanel* self = panel.Get())
                action(*self);
        });
}

} // namespace

void UIGamblePanel::Awake() {
    UIPanel::Awake();
    const engine::Handle<UIGamblePanel> self(this);
    OnClick(startBtn, self, [](UIGamblePanel& panel) { panel.OnClickStartGambleBtn(); });
    OnClick(chanceSubBtn, self, [](UIGamblePanel& panel) { panel.SubChance(1); });
    OnClick(chanceAddBtn, self, [](UIGamblePanel& panel) { panel.AddChance(1); });
    OnClick(maxChanceBtn, self, [](UIGamblePanel& panel) { panel.AddToMaxChance(); });
    OnClick(minChanceBtn, self, [](UIGamblePanel& panel) { panel.SubToMinChance(); });
    OnClick(purchaseTicketBtn, self, [](UIGamblePanel& panel) { panel.OnClickPurchaseTicketBtn(); });
}

void UIGamblePanel::Open(CloseCallback cbClose) {
    // Only the daily limit is tested here. A player without tickets still gets the panel, where
    // start is disabled but the purchase button works; SetUI then replaces this value with the
    // full ceiling.
    _ableChance = RemainingToday();
    if (_ableChance <= 0) {
        // Not shown at all: the notice says why, and the opener hears the close at once.
        if (PlayUIManager* hub = PlayUIManager::Instance())
            hub->OpenNotification(localNoMoreChance.GetLocalizedString(), "", "", nullptr);
        if (cbClose)
            cbClose(std::any());
        return;
    }
    UIPanel::Open(std::move(cbClose));
    SetUI();
}

// Without tables or the category this yields a default item, so callers must check it before
// relying on its amount.
Managed::Item UIGamblePanel::StakePerChance() {
    AppDataManager* data = AppDataManager::Instance();
    const PlazaGambleTable::CategoryData* category =
        data != nullptr && data->Tables() != nullptr
            ? data->Tables()->PlazaGamble().GetCategoryData(PlazaGamble::Category::Basic)
            : nullptr;
    return category != nullptr ? category->bettingItem : Managed::Item();
}

int UIGamblePanel::TicketChances() {
    const Managed::Item stake = StakePerChance();
    AppDataManager* data = AppDataManager::Instance();
    // The amount check also guards the division below against zero.
    if (data == nullptr || data->Storages() == nullptr || stake.code == Managed::Code::None || stake.amount <= 0)
        return 0;
    // Whole stakes only: 25 tickets at 10 a chance give 2. The result is capped before the cast
    // because the collected amount is 64-bit.
    const std::int64_t chances = data->GetCollectedAmount(stake.code, stake.id) / stake.amount;
    return static_cast<int>(std::min<std::int64_t>(chances, std::numeric_limits<int>::max()));
}

void UIGamblePanel::SetUI() {
    const Managed::Item stake = StakePerChance();
    AppDataManager* data = AppDataManager::Instance();
    const std::int64_t tickets =
        data != nullptr && data->Storages() != nullptr ? data->GetCollectedAmount(stake.code, stake.id) : 0;
    if (engine::Text* text = ticketRemain.Get())
        text->SetText(engine::Format("{0:#,##0}", tickets));
    if (engine::Image* icon = ticketIcon.Get(); icon != nullptr && data != nullptr)
        if (const ManagedTableUnit* row = data->GetManagedTableUnit(stake.code, stake.id))
            icon->SetSprite(row->icon);
    // The tightest limit wins: with a maxChance of 10, tickets for 4 and 7 left today, the ceiling
    // is 4. The outer max turns a negative remainder into 0.
    _ableChance = std::max(0, std::min({maxChance, TicketChances(), RemainingToday()}));
    // The selection starts at the ceiling, also after each successful gamble.
    _currentChance = _ableChance;
    UpdateUI();
}

void UIGamblePanel::UpdateUI() {
    // The second number is what is left today, not the ceiling, so "4 / 7" can appear with the add
    // button already disabled.
    if (engine::Text* text = chanceText.Get())
        text->SetText(engine::Format("{0} / {1}", _currentChance, std::max(0, RemainingToday())));
    for (const engine::Handle<engine::Text>& handle : {ticketCurrent, currentChanceText})
        if (engine::Text* text = handle.Get())
            text->SetText(engine::Format("{0}", _currentChance));
    const auto enable = [](const engine::Handle<engine::Button>& handle, bool on) {
        if (engine::Button* button = handle.Get())
            button->SetInteractable(on);
    };
    // At a ceiling of 0 all five conditions are false, leaving these buttons disabled.
    enable(chanceAddBtn, _currentChance < _ableChance);
    enable(maxChanceBtn, _currentChance < _ableChance);
    enable(chanceSubBtn, _currentChance > 1);
    enable(minChanceBtn, _currentChance > 1);
    enable(startBtn, _currentChance > 0);
}

void UIGamblePanel::AddChance(int value) {
    // A negative value counts as 0, so this can never lower the selection by its sign.
    _currentChance = std::min(_ableChance, _currentChance + std::max(0, value));
    UpdateUI();
}

void UIGamblePanel::SubChance(int value) {
    // The floor is 1 while a chance is available and 0 otherwise. Taking 5 from 3 gives 1; with a
    // ceiling of 0 the selection stays 0.
    _currentChance = std::max(std::min(1, _ableChance), _currentChance - std::max(0, value));
    UpdateUI();
}

void UIGamblePanel::AddToMaxChance() {
    _currentChance = _ableChance;
    UpdateUI();
}

void UIGamblePanel::SubToMinChance() {
    if (_ableChance > 0)
        _currentChance = 1;
    UpdateUI();
}

void UIGamblePanel::OnClickPurchaseTicketBtn() {
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenStorePanel(Store::Category::Game, nullptr);
    Close();
}

void UIGamblePanel::OnClickStartGambleBtn() {
    PlazaGambleHandler* handler = PlazaGambleHandler::Instance();
    if (handler == nullptr || _currentChance <= 0)
        return;
    const PlazaGambleHandler::Outcome outcome = handler->TryGamble(_currentChance);
    // A refused attempt is only logged: no popup, conversion or save follows, and the selection
    // stays as it was.
    if (outcome.result != PlazaGamble::GambleResult::Success) {
        engine::Log::Error(engine::Format("{0} is wrong value", ResultName(outcome.result)));
        return;
    }
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenGambleResultPopup(outcome.rewards, nullptr);
    // Runs before the save, so that granted end products and the pieces spent on them are stored
    // together.
    ConvertCompletedPieces(outcome.rewards);
    if (AppDataManager* data = AppDataManager::Instance())
        data->Save(false);
    SetUI();
}

// Exchanges full sets among the pieces just won. Completeness is judged by the amount held in
// storage, so pieces from earlier gambles count too.
void UIGamblePanel::ConvertCompletedPieces(const std::vector<Managed::Item>& rewards) {
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr || data->Tables() == nullptr || data->Storages() == nullptr)
        return;
    StorageContainer& storages = *data->Storages();
    for (const Managed::Item& reward : rewards) {
        if (reward.code != Managed::Code::Consumables)
            continue;
        // The cast gives null for consumables that are not pieces, and those are skipped. A maxNum
        // of 0 or less is refused as well, since any amount held would otherwise pass as a full
        // set.
        const auto piece =
            std::dynamic_pointer_cast<ItemPieceTableUnit>(data->Tables()->Consumables().GetUnit(reward.id));
        if (piece == nullptr || piece->consumablesCode != Managed::ConsumablesCode::ItemPiece || piece->maxNum <= 0)
            continue;
        const std::int64_t held = data->GetCollectedAmount(Managed::Code::Consumables, reward.id);
        // One set is exchanged per reward entry: 12 held with a maxNum of 10 gives one end product
        // and leaves 2 pieces. A piece listed twice is checked again against the reduced amount.
        if (held < piece->maxNum)
            continue;
        bool granted = false;
        // Visitors and animals go straight to their own storages, other kinds through the general
        // collect call; each branch reports whether the grant succeeded.
        switch (piece->endProduct.code) {
        case Managed::Code::Visitor:
            granted = storages.Visitor().AddItem(piece->endProduct.id, Managed::CollectHow::PlazaGamble);
            break;
        case Managed::Code::Animal:
            granted = storages.Animal().AddItem(piece->endProduct.id, Managed::CollectHow::PlazaGamble);
            break;
        default:
            granted = data->CollectManagedItem(piece->endProduct.code, piece->endProduct.id, 1,
                                               Managed::CollectHow::PlazaGamble);
            break;
        }
        // A set whose end product cannot be granted keeps its pieces for a later try.
        if (!granted) {
            engine::Log::Warning(engine::Format("{0}::ConvertCompletedPieces: the end product {1}/{2} of piece {3} "
                                                "could not be given",
                                                ClassName, static_cast<int>(piece->endProduct.code),
                                                piece->endProduct.id, reward.id));
            continue;
        }
        // Pieces are taken only after the grant succeeded, so a failed one costs the player
        // nothing.
        storages.Consumables().Decrease(reward.id, piece->maxNum, Managed::ConsumeWhere::PlazaGamble);
    }
}
