/*
 * Assembles the quest popup in code: a tab row, the all-clear bonus card and one recycling list
 * per tab, stacked from the top of the body. Assemble derives each block's position from the one
 * above, then connects toggles, pages, views and badges into the popup's categories. Rows are not
 * built there; BuildCell is handed to each list controller as the template function. Build wraps
 * the assembly in a spawn batch and hides the popup afterwards.
 */
#include "game/ui/quest/UIQuestPopupBuilder.h"

#include "game/ui/UILocalizedText.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIPanelParts.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/quest/UIQuestPopup.h"
#include "game/ui/quest/UIQuestScrollerCell.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "vantor/UI/WidgetFactory.h"

#include <cmath>
#include <iterator>

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

namespace {

constexpr engine::Vector2 kFrame{1000.0f, 1800.0f};
// The body (the frame less its margins and title bar): 880 wide, its top edge 800 above its centre.
constexpr float kQuestPopupWidth = 880.0f;
constexpr float kQuestPopupTop = 800.0f;
constexpr float kQuestPopupGap = 24.0f;
constexpr float kQuestPopupTabHeight = 120.0f;
constexpr float kBonusHeight = 200.0f;
constexpr float kQuestPopupRowHeight = 260.0f;
constexpr engine::Vector2 kClaim{260.0f, 120.0f};
constexpr engine::Vector2 kReward{260.0f, 96.0f};

// Makes one quest row: text and progress bar on the left, reward above the claim button on the
// right. It is called through the controller's cellTemplate, not by Assemble, so it opens a batch
// of its own.
engine::RecyclingCellView* BuildCell(engine::GameObject& parent) {
    const UIStyle& style = UIStyle::Shipped();
    engine::SpawnBatch batch;
    engine::GameObject* root =
        WidgetFactory::CreateCentred("QuestCell", &parent, {kQuestPopupWidth, kQuestPopupRowHeight});
    UIPanelParts::Card(root, "Card", {kQuestPopupWidth, kQuestPopupRowHeight}, {});
    // The row's origin is its centre, so the padded left edge is -440 + 24 = -416. A 560 wide text
    // column is then centred at -136 and ends at 144.
    const float left = -kQuestPopupWidth * 0.5f + kQuestPopupGap;
    const float textWidth = 560.0f;
    const float textX = left + textWidth * 0.5f;
    engine::Text* description = UIPanelParts::Label(root, "Description", {textWidth, 120.0f}, {textX, 52.0f},
                                                    style.textSizes.body, engine::TextAnchor::MiddleLeft);
    engine::Slider* bar = UIPanelParts::Bar(root, "Progress", {textWidth, 56.0f}, {textX, -62.0f});
    // Uses exactly the bar's rectangle, so the figures sit centred on the bar; move or resize the
    // two together.
    engine::Text* progress = UIPanelParts::Label(root, "ProgressText", {textWidth, 56.0f}, {textX, -62.0f}, 36,
                                                 engine::TextAnchor::MiddleCenter);
    // Centre of a 260 wide column ending one gap inside the right edge: 440 - 24 - 130 = 286. It
    // starts at 156, which leaves 12 beside the text column, so widening either one makes them
    // overlap.
    const float rightX = kQuestPopupWidth * 0.5f - kQuestPopupGap - kClaim.x * 0.5f;
    UIManagedItem* reward =
        UIPanelKit::CreateItem(root, "Reward", kReward, {rightX, 58.0f}, UIPanelKit::ItemLayout::Inline);
    engine::Button* claim = UIPanelKit::CreateButton(root, "Claim", kClaim, {rightX, -62.0f}, UIText("Quest/Claim"));
    // Has the size and place of the claim button, so the row keeps its layout whichever of the two
    // is showing.
    engine::GameObject* claimed =
        UIPanelParts::Mark(root, "Claimed", kClaim, {rightX, -62.0f}, UIText("Quest/Claimed"));

    // The cell finds its widgets through these references, not by object name, so a new widget in
    // the row must also be assigned here.
    auto* cell = root->AddComponent<UIQuestScrollerCell>();
    cell->progressSlider = bar;
    cell->txtDescription = description;
    cell->txtProgress = progress;
    cell->reward = reward;
    cell->rewardBtn = claim;
    cell->rewardedImage = claimed;
    cell->localConfirm = UIText("Quest/Choice/Title");
    return cell;
}

} // namespace

UIQuestPopup* UIQuestPopupBuilder::Build(engine::GameObject* canvas) {
    UIQuestPopup* popup = nullptr;
    {
        // The popup's Awake subscribes through rewardAllClearBtn, which Assemble fills only near
        // its end, so the wiring has to be complete before Awake runs. The whole assembly stays
        // inside this batch, and the popup is hidden only after the batch has ended.
        engine::SpawnBatch batch;
        popup = Assemble(canvas);
    }
    popup->gameObject().SetActive(false);
    return popup;
}

UIQuestPopup* UIQuestPopupBuilder::Assemble(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    const UIPanelKit::Window window = UIPanelKit::CreateWindow(canvas, "QuestPopup", kFrame, UIText("Quest/Title"));
    engine::GameObject* body = window.body;

    // Holds both enums for a tab: the popup's category identifies the toggle, the quest category
    // tells the list view what to show. They must agree with the mapping in UIQuestPopup.cpp.
    struct TabInfo {
        UIQuestPopup::Category category;
        Quest::Category questCategory;
        const char* name;
        const char* label;
    };
    // The order matters: the first entry becomes the front of categories, the tab the popup
    // selects on its first opening.
    const TabInfo tabs[] = {
        {UIQuestPopup::Category::Daily, Quest::Category::Daily, "Daily", "Quest/Daily/Title"},
        {UIQuestPopup::Category::Achievement, Quest::Category::Achievement, "Achievement", "Quest/Achievement/Title"},
    };
    // Two tabs share the width with one gap between them: (880 - 24) / 2 = 428. A third tab needs
    // a new divisor here and another label in the CreateTabRow call.
    const float tabWidth = (kQuestPopupWidth - kQuestPopupGap) * 0.5f;
    const float tabY = kQuestPopupTop - kQuestPopupTabHeight * 0.5f;

    // Below the tab row and a gap: 800 - 120 - 24 - 100 = 556, so the card spans 656 down to 456.
    // It hangs on the body and not on a page, so switching tabs leaves it in place.
    const float bonusY = kQuestPopupTop - kQuestPopupTabHeight - kQuestPopupGap - kBonusHeight * 0.5f;
    engine::GameObject* bonus = UIPanelParts::Card(body, "AllClear", {kQuestPopupWidth, kBonusHeight}, {0.0f, bonusY});
    const float rightX = kQuestPopupWidth * 0.5f - kQuestPopupGap - kClaim.x * 0.5f;
    engine::Text* bonusText =
        UIPanelParts::Label(bonus, "Text", {560.0f, 80.0f}, {-kQuestPopupWidth * 0.5f + kQuestPopupGap + 280.0f, 40.0f},
                            style.textSizes.body, engine::TextAnchor::MiddleLeft);
    UILocalizedText::Attach(*bonusText, UIText("Quest/AllClear/Text"));
    // The offset of 130 is half the reward's width, as 280 is half the text's above, so both start
    // at the same left edge, -416.
    UIManagedItem* bonusReward =
        UIPanelKit::CreateItem(bonus, "Reward", kReward, {-kQuestPopupWidth * 0.5f + kQuestPopupGap + 130.0f, -48.0f},
                               UIPanelKit::ItemLayout::Inline);
    engine::Button* bonusClaim =
        UIPanelKit::CreateButton(bonus, "Claim", kClaim, {rightX, 0.0f}, UIText("Quest/Claim"));
    // The lock and the claimed mark cover the claim button's own rectangle.
    // UIQuestPopup::SetRewardUI decides which of them is active.
    engine::GameObject* locked =
        UIPanelParts::Mark(bonus, "Locked", kClaim, {rightX, 0.0f}, UIText("Quest/AllClear/Locked"));
    engine::GameObject* taken = UIPanelParts::Mark(bonus, "Claimed", kClaim, {rightX, 0.0f}, UIText("Quest/Claimed"));

    const float listTop = bonusY - kBonusHeight * 0.5f - kQuestPopupGap;
    // Counts whole rows, so that none is cut off at the lower edge. The last row needs no gap
    // after it, hence the extra gap in the dividend: (432 + 800 + 24) / 284 is about 4.4, rounded
    // down to 4.
    const float rows =
        std::floor((listTop + kQuestPopupTop + kQuestPopupGap) / (kQuestPopupRowHeight + kQuestPopupGap));
    // Four rows with three gaps: 4 * 284 - 24 = 1112. The list then runs from 432 to -680, and the
    // remainder stays empty at the bottom.
    const float listHeight = rows * (kQuestPopupRowHeight + kQuestPopupGap) - kQuestPopupGap;
    const engine::Vector2 listSize{kQuestPopupWidth, listHeight};
    const engine::Vector2 listAt{0.0f, listTop - listHeight * 0.5f};

    auto* popup = window.root->AddComponent<UIQuestPopup>();
    const UIPanelKit::TabRow tabRow =
        UIPanelKit::CreateTabRow(body, {UIText(tabs[0].label), UIText(tabs[1].label)}, {tabWidth, kQuestPopupTabHeight},
                                 kQuestPopupGap, {0.0f, tabY});
    // Toggle, page and badge are matched by index, so the labels passed to CreateTabRow must keep
    // the order of the tabs array.
    for (std::size_t index = 0; index < std::size(tabs); ++index) {
        const TabInfo& tab = tabs[index];
        auto* toggle = tabRow.tabs[index]->gameObject().AddComponent<Vantor::UI::UIToggleSwitch>();
        toggle->toggle = tabRow.tabs[index];

        engine::GameObject* page = WidgetFactory::CreateCentred(std::string(tab.name) + "List", body, listSize, listAt);
        engine::RecyclingScrollList* list = UIPanelParts::List(page, "Scroller", listSize, {}, kQuestPopupGap);
        auto* controller = page->AddComponent<UIQuestScrollerController>();
        controller->scroller = list;
        controller->cellTemplate = BuildCell;
        controller->rowHeight = kQuestPopupRowHeight;
        auto* view = page->AddComponent<UIQuestScrollerView>();
        view->_category = tab.questCategory;
        view->uiDeliveryScrollerController = controller;
        // Pages start inactive, so neither list shows before the popup calls Show on the selected
        // tab's view.
        page->SetActive(false);

        // The braces fill CategoryData by position: category, list view, toggle, notification
        // mark. Reordering that struct's fields means changing this line as well.
        popup->categories.push_back({tab.category, view, toggle, tabRow.badges[index]});
    }

    popup->rewardAllClear = bonusReward;
    popup->rewardAllClearBtn = bonusClaim;
    popup->lockImage = locked;
    popup->rewardedImage = taken;
    UIPanelKit::AttachClose(window, *popup);
    return popup;
}

// Names each key used above once, although the claim and claimed texts serve both the rows and the
// bonus card. A new UIText call in this builder needs its key added here.
std::vector<std::string_view> UIQuestPopupBuilder::TextKeys() {
    return {"Quest/Title",   "Quest/Daily/Title",  "Quest/Achievement/Title", "Quest/Claim",
            "Quest/Claimed", "Quest/Choice/Title", "Quest/AllClear/Text",     "Quest/AllClear/Locked"};
}
