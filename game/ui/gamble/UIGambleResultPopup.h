#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "engine/ui/Button.h"
#include "vantor/Managed/Item.h"
#include "vantor/UI/UIPanel.h"

#include <string_view>
#include <vector>

class UIManagedItem;

// The prizes of a gamble, revealed after a tap on the coin: after a first pause the cells appear one by one with a
// click, then the cover lifts. The prizes were granted by the gamble already; the popup only shows them. Every close
// leaves it ready for the next gamble: cells hidden, cover shown, coin usable, its animator back at rest.
class UIGambleResultPopup : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIGambleResultPopup";

    // Authored: at least as many cells as the largest gamble's prizes.
    std::vector<engine::Handle<UIManagedItem>> cells;
    engine::Handle<engine::Animator> anim;
    // Over the popup's content until the reveal ends; the coin lies on it.
    engine::Handle<engine::GameObject> pannel;
    engine::Handle<engine::Button> coinButton;
    float delayFirstAppearCell = 2.0f;
    float delayBetweenCell = 0.15f;

    int ItemCount() const { return _itemCount; }
    // Whether the reveal runs.
    bool IsRevealing() const { return _reveal.IsRunning(); }

    void Awake() override;
    using UIPanel::Open;
    void Open(const std::vector<Managed::Item>& items, CloseCallback cbClose);
    void Close() override;
    void StartAnimation();

private:
    engine::Routine Reveal();
    void HideCells();

    int _itemCount = 0;
    engine::RoutineHandle _reveal;
};
