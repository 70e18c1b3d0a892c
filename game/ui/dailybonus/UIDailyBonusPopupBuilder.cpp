/*
 * Builds the daily bonus popup from the shared panel kit and leaves it hidden. The number of days
 * decides the rows, the rows decide the body height, and the body height decides the window frame,
 * so a longer table makes a taller popup. Assemble lays out the rows and the hint, and BuildCell
 * fills each slot and wires its widgets into a UIDailyBonusCell. The cells get no day number here;
 * that is left to UIDailyBonusCell::Initialize.
 */
#include "game/ui/dailybonus/UIDailyBonusPopupBuilder.h"

#include "game/ui/UILocalizedText.h"
#include "game/ui/UIManagedItemButton.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIPanelParts.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/dailybonus/UIDailiyBonusPopup.h"

#include "game/data/AppDataManager.h"
#include "game/tables/DailyBonusTable.h"
#include "game/tables/TableContainer.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/Image.h"
#include "vantor/UI/WidgetFactory.h"

#include <algorithm>

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

namespace {

constexpr int kPerRow = 4;
// Four cells and three gaps take 4 * 196 + 3 * 24 = 856, which fits the 880 wide row. A larger
// cell, gap or row count has to keep within that width.
constexpr engine::Vector2 kCell{196.0f, 300.0f};
constexpr float kGap = 24.0f;
// Added on each side of a cell, so the outline measures 216 x 320. The row spacing below includes
// it twice, for the row above and the row beneath.
constexpr float kOutline = 10.0f;
// Seven days when the table cannot be read while building: the shipped cycle.
constexpr int kShippedDays = 7;

// At least 1 even for an empty table, so the row count and the grid height stay positive.
int Days() {
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr || data->Tables() == nullptr)
        return kShippedDays;
    return std::max(1, data->Tables()->DailyBonus().GetUnitCount());
}

UIDailyBonusCell* BuildCell(engine::GameObject* slot) {
    const UIStyle& style = UIStyle::Shipped();
    // The outline of the day that is due sits behind the card, a little larger.
    engine::GameObject* outline =
        WidgetFactory::CreateCentred("Due", slot, {kCell.x + 2 * kOutline, kCell.y + 2 * kOutline});
    // The outline is larger than the card, so it must not catch the pointer.
    WidgetFactory::AddImage(*outline, style.colors.okButton, style.sprites.card)->SetRaycastTarget(false);
    outline->SetActive(false);
    // The day's title above its card.
    constexpr float titleHeight = 60.0f;
    // The 300 high slot is split in two: the title takes the top 60, centred at 120, and the card
    // the remaining 240, centred at -30. They meet at 90 without overlapping.
    engine::Text* day = UIPanelParts::Label(slot, "Day", {kCell.x, titleHeight}, {0.0f, (kCell.y - titleHeight) * 0.5f},
                                            40, engine::TextAnchor::MiddleCenter);
    day->SetFontStyle(engine::FontStyle::Bold);
    const engine::Vector2 cardSize{kCell.x, kCell.y - titleHeight};
    UIManagedItemButton* card = UIPanelKit::CreateItemButton(slot, "Button", cardSize, {0.0f, -titleHeight * 0.5f});
    // Sits flush with the card's lower edge: centred at -120 + 32 = -88, it covers -120 to -56.
    engine::GameObject* claimed = UIPanelParts::Mark(&card->gameObject(), "Claimed", {cardSize.x, 64.0f},
                                                     {0.0f, -cardSize.y * 0.5f + 32.0f}, UIText("Quest/Claimed"));

    auto* cell = slot->AddComponent<UIDailyBonusCell>();
    // The same card is both the click target and the reward display, so it feeds btn here and
    // uiReward below.
    cell->btn = card->btn.Get();
    cell->clickableMark = outline;
    cell->txtDay = day;
    cell->uiReward = card;
    cell->goRewarded = claimed;
    cell->localDay = UIText("DailyBonus/Day");
    return cell;
}

} // namespace

UIDailiyBonusPopup* UIDailyBonusPopupBuilder::Build(engine::GameObject* canvas) {
    UIDailiyBonusPopup* popup = nullptr;
    {
        // The inner braces close the batch before the popup is hidden.
        engine::SpawnBatch batch;
        popup = Assemble(canvas);
    }
    popup->gameObject().SetActive(false);
    return popup;
}

UIDailiyBonusPopup* UIDailyBonusPopupBuilder::Assemble(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    const int days = Days();
    // Rounds up: 7 days give (7 + 3) / 4 = 2 rows.
    const int rows = (days + kPerRow - 1) / kPerRow;
    // Two rows give 2 * 300 + 44 = 644, and the body then comes to 644 + 24 + 120 + 20 = 808.
    const float gridHeight = rows * kCell.y + (rows - 1) * (kGap + 2 * kOutline);
    const float hintHeight = 120.0f;
    const float bodyHeight = gridHeight + kGap + hintHeight + 2 * kOutline;
    const engine::Vector2 frame{1000.0f, bodyHeight + style.margins.panel + UIPanelKit::TitleBarHeight};
    const UIPanelKit::Window window =
        UIPanelKit::CreateWindow(canvas, "DailyBonusPopup", frame, UIText("DailyBonus/Title"));
    auto* popup = window.root->AddComponent<UIDailiyBonusPopup>();

    // Centre of the top row, one outline below the body's upper edge. With a body of 808 that is
    // 404 - 10 - 150 = 244, and the second row follows at -100.
    float y = bodyHeight * 0.5f - kOutline - kCell.y * 0.5f;
    for (int row = 0; row < rows; ++row) {
        // The last row takes what is left: 3 cells for 7 days.
        const int count = std::min(kPerRow, days - row * kPerRow);
        engine::GameObject* line =
            WidgetFactory::CreateCentred("Row " + std::to_string(row), window.body, {880.0f, kCell.y}, {0.0f, y});
        // Cells are appended row by row, left in the order of the slots, so the index in the list
        // follows the reading order.
        for (engine::GameObject* slot : UIPanelKit::CreateGridRow(line, count, kCell, kGap))
            popup->cells.emplace_back(BuildCell(slot));
        y -= kCell.y + kGap + 2 * kOutline;
    }
    engine::Text* hint =
        UIPanelParts::Label(window.body, "Hint", {880.0f, hintHeight}, {0.0f, -bodyHeight * 0.5f + hintHeight * 0.5f},
                            style.textSizes.body, engine::TextAnchor::MiddleCenter);
    hint->SetColor(style.colors.mutedInk);
    UILocalizedText::Attach(*hint, UIText("DailyBonus/Hint"));
    UIPanelKit::AttachClose(window, *popup);
    return popup;
}

// Has to list each key used while building, the "Quest/Claimed" of the cells included.
std::vector<std::string_view> UIDailyBonusPopupBuilder::TextKeys() {
    return {"DailyBonus/Title", "DailyBonus/Day", "DailyBonus/Hint", "Quest/Claimed"};
}
