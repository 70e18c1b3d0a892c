/*
 * Plays the reveal as a routine over cells that were filled beforehand. Open puts the prizes into
 * the hidden items, the coin's tap leads to StartAnimation, and Reveal then switches the items on
 * by elapsed time. Close undoes each of these changes before the base class closes the panel, so
 * the next Open can count on a clean start.
 */
#include "game/ui/gamble/UIGambleResultPopup.h"

#include "game/ui/UIManagedItem.h"

#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "vantor/Sound/MusicBox.h"

#include <algorithm>

void UIGambleResultPopup::Awake() {
    UIPanel::Awake();
    if (engine::Button* coin = coinButton.Get())
        coin->onClick.Subscribe([self = engine::Handle<UIGambleResultPopup>(this)] {
            // The subscription holds a handle, so a tap that arrives after the popup is gone finds
            // null and does nothing.
            UIGambleResultPopup* popup = self.Get();
            if (popup == nullptr)
                return;
            // One tap per opening: a second would restart the reveal. Close makes the coin usable
            // again.
            if (engine::Button* button = popup->coinButton.Get())
                button->SetInteractable(false);
            popup->StartAnimation();
        });
    // Hidden before the first opening too.
    HideCells();
}

void UIGambleResultPopup::HideCells() {
    for (const engine::Handle<UIManagedItem>& cell : cells)
        if (UIManagedItem* item = cell.Get())
            item->gameObject().SetActive(false);
}

void UIGambleResultPopup::Open(const std::vector<Managed::Item>& items, CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    // Three prizes in twelve cells give 3; prizes beyond the number of cells are not shown.
    _itemCount = static_cast<int>(std::min(items.size(), cells.size()));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        UIManagedItem* item = cells[i].Get();
        if (item == nullptr)
            continue;
        if (i < items.size())
            item->SetItem(items[i]);
        // Only the prizes won keep their place on the board; each waits there, face down, for the reveal.
        if (engine::GameObject* slot = item->gameObject().Parent())
            slot->SetActive(i < items.size());
    }
}

void UIGambleResultPopup::StartAnimation() {
    if (engine::Animator* animator = anim.Get()) {
        animator->SetEnabled(true);
        animator->Play("Play", -1, 0.0f);
    }
    if (engine::Button* coin = coinButton.Get())
        engine::TransformTweens::PunchScale(coin->gameObject().transform(), {0.3f, 0.3f, 0.0f}, 0.5f);
    // Two reveals must not run over the same cells, so an earlier one ends first.
    StopRoutine(_reveal);
    _reveal = StartRoutine(Reveal());
}

// With the default delays and 12 prizes the first cell shows at 2.0 seconds, the second at 2.15,
// the last at 3.65, and the cover lifts at 3.8. With no prizes it lifts at 2.0. The epsilon keeps
// rounding from pushing a cell to the next frame.
engine::Routine UIGambleResultPopup::Reveal() {
    // Each cell keeps its own moment from the tap, so waiting whole frames never adds up over twelve cells.
    constexpr double kEpsilon = 1e-6;
    const int count = std::min(_itemCount, static_cast<int>(cells.size()));
    const double end = delayFirstAppearCell + static_cast<double>(count) * delayBetweenCell;
    double elapsed = 0.0;
    int shown = 0;
    while (true) {
        // A loop, since one long frame can pass several moments: going from 1.9 to 2.2 shows the
        // first two cells together.
        while (shown < count &&
               elapsed + kEpsilon >= delayFirstAppearCell + static_cast<double>(shown) * delayBetweenCell) {
            if (auto* musicBox = Vantor::Sound::MusicBox::Instance())
                musicBox->PlaySFX(Vantor::Sound::MusicBox::SfxType::DefaultClick);
            if (UIManagedItem* item = cells[static_cast<std::size_t>(shown)].Get())
                item->gameObject().SetActive(true);
            ++shown;
        }
        if (shown >= count && elapsed + kEpsilon >= end)
            break;
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
    }
    if (engine::GameObject* cover = pannel.Get())
        cover->SetActive(false);
}

void UIGambleResultPopup::Close() {
    if (!isActiveAndEnabled() || IsOnMoving())
        return;
    // Stopped before the cells are hidden, or the routine could show them again.
    StopRoutine(_reveal);
    if (engine::Animator* animator = anim.Get()) {
        animator->SetEnabled(false);
        animator->Rebind();
    }
    HideCells();
    if (engine::GameObject* cover = pannel.Get())
        cover->SetActive(true);
    if (engine::Button* coin = coinButton.Get())
        coin->SetInteractable(true);
    UIPanel::Close();
}
