/*
 * Assembles the shop popup and its confirmation from the panel kit and connects the parts to the
 * components' handles. Each build creates its objects and fills the handles inside a spawn batch,
 * then hides the finished root once the batch has ended. The components subscribe to their buttons
 * in Awake through these handles, so a new handle belongs inside the batch as well. Positions are
 * offsets from the parent's centre with y pointing up, and most follow from the constants below,
 * so a changed size moves its neighbours.
 */
#include "game/ui/plaza/UIPlazaShopPopupBuilder.h"

#include "game/ui/UIManagedItem.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIPanelParts.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/plaza/UIPlazaShopCell.h"
#include "game/ui/plaza/UIPlazaShopConfirmPopup.h"
#include "game/ui/plaza/UIPlazaShopPopup.h"

#include "engine/animation/Animator.h"
#include "engine/core/SpawnBatch.h"
#include "engine/ui/Image.h"
#include "vantor/UI/WidgetFactory.h"

#include <string>

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

namespace {

constexpr engine::Vector2 kFrame{1000.0f, 1640.0f};
// The body: 880 wide, its top edge 720 above its centre.
constexpr float kPlazaShopPopupWidth = 880.0f;
// Half the body's height, used with both signs: the tabs hang from +720 and the refresh button
// stands 80 above -720.
constexpr float kPlazaShopPopupTop = 720.0f;
constexpr float kPlazaShopPopupGap = 24.0f;
constexpr engine::Vector2 kTab{300.0f, 110.0f};
constexpr engine::Vector2 kCell{270.0f, 420.0f};
constexpr int kColumns = 3;

// A word on a plate over the dark overlay (sold out, cannot trade).
engine::GameObject* MarkWord(engine::GameObject* parent, const char* name, const char* key, engine::Color colour) {
    const UIStyle& style = UIStyle::Shipped();
    engine::GameObject* mark = WidgetFactory::CreateCentred(name, parent, {230.0f, 80.0f}, {0.0f, 40.0f});
    // Takes no taps, so the mark does not cover the price button for the pointer.
    WidgetFactory::AddImage(*mark, colour, style.sprites.chip)->SetRaycastTarget(false);
    engine::Text* text =
        UIPanelParts::Label(mark, "Text", {210.0f, 70.0f}, {}, style.textSizes.body, engine::TextAnchor::MiddleCenter);
    text->SetColor(engine::Color::White());
    text->SetFontStyle(engine::FontStyle::Bold);
    text->SetText(UIText(key).GetLocalizedString());
    // Starts hidden; the cell's SetData chooses which of the two marks to show.
    mark->SetActive(false);
    return mark;
}

UIPlazaShopCell* BuildCell(engine::GameObject* parent, int index, engine::Vector2 position) {
    const UIStyle& style = UIStyle::Shipped();
    engine::GameObject* root = WidgetFactory::CreateCentred("Cell " + std::to_string(index), parent, kCell, position);
    UIPanelParts::Card(root, "Card", kCell, {});
    // Spans y from -70 to 190 in a cell reaching from -210 to 210, which leaves 20 free above the
    // button.
    UIManagedItem* product =
        UIPanelKit::CreateItem(root, "Product", {240.0f, 260.0f}, {0.0f, 60.0f}, UIPanelKit::ItemLayout::Stacked, true);
    engine::Text* label = nullptr;
    // Centred at -210 + 70 = -140, so its lower edge at -190 stays 20 above the cell's. The label
    // comes back through the last argument so that it can be hidden.
    engine::Button* button = UIPanelKit::CreateButton(root, "Price", {240.0f, 100.0f}, {0.0f, -kCell.y * 0.5f + 70.0f},
                                                      UIText("PlazaShop/Trade"), UIPanelKit::ButtonKind::Main, &label);
    // The button shows the price alone.
    label->gameObject().SetActive(false);
    UIManagedItem* price =
        UIPanelKit::CreateItem(&button->gameObject(), "Item", {220.0f, 90.0f}, {}, UIPanelKit::ItemLayout::Inline);
    // Created after the card, product and button, so that it lies over them. It ignores the
    // pointer, and a tap on a dark cell still reaches the button and can bring the notice of what
    // is short.
    engine::GameObject* dark = WidgetFactory::CreateStretched("Disable", root);
    WidgetFactory::AddImage(*dark, {0.0f, 0.0f, 0.0f, 0.55f})->SetRaycastTarget(false);
    engine::GameObject* soldOut = MarkWord(dark, "SoldOut", "PlazaShop/SoldOut", style.colors.cancelButton);
    engine::GameObject* unable = MarkWord(dark, "Unable", "PlazaShop/Unable", style.colors.dangerButton);
    dark->SetActive(false);
    // The cell's Awake needs the button handle, so this function has to be called within the
    // caller's spawn batch.
    auto* cell = root->AddComponent<UIPlazaShopCell>();
    cell->product = product;
    cell->price = price;
    cell->button = button;
    cell->disableImage = dark;
    cell->soldOutIcon = soldOut;
    cell->UnablePurchaseIcon = unable;
    // Hidden until SetItems has an offer for it.
    root->SetActive(false);
    return cell;
}

} // namespace

UIPlazaShopPopup* UIPlazaShopPopupBuilder::Build(engine::GameObject* canvas) {
    UIPlazaShopPopup* popup = nullptr;
    {
        engine::SpawnBatch batch;
        const UIPanelKit::Window window =
            UIPanelKit::CreateWindow(canvas, "PlazaShopPopup", kFrame, UIText("PlazaShop/Title"));
        engine::GameObject* body = window.body;
        // The tabs' centre: 720 - 55 = 665, which puts their top edge on the body's top.
        const float tabY = kPlazaShopPopupTop - kTab.y * 0.5f;
        const UIPanelKit::TabRow tabs = UIPanelKit::CreateTabRow(
            body, {UIText("PlazaShop/Tab/Buy"), UIText("PlazaShop/Tab/Sell")}, kTab, 30.0f, {0.0f, tabY});
        // The tab row brings badges along, which this shop does not use.
        for (engine::GameObject* badge : tabs.badges)
            badge->SetActive(false);

        // Two rows and one gap make 864 in height. The centre lies at 665 - 55 - 24 - 420 - 12 =
        // 154, so the grid runs from 586, one gap below the tabs, down to -278.
        engine::GameObject* grid = WidgetFactory::CreateCentred(
            "Cells", body, {kPlazaShopPopupWidth, 2 * kCell.y + kPlazaShopPopupGap},
            {0.0f, tabY - kTab.y * 0.5f - kPlazaShopPopupGap - kCell.y - kPlazaShopPopupGap * 0.5f});
        std::vector<engine::Handle<UIPlazaShopCell>> cells;
        // The width left over is shared between the columns: (880 - 3 * 270) / 2 = 35. More or
        // wider columns need a wider body, or the spacing turns negative.
        const float spacing = (kPlazaShopPopupWidth - kColumns * kCell.x) / (kColumns - 1);
        for (int i = 0; i < CellCount; ++i) {
            const int column = i % kColumns;
            const int row = i / kColumns;
            // Fills row by row from the top left. Columns stand at x = -305, 0 and 305, rows at y
            // = 222 and -222; cell 4 is column 1, row 1, at (0, -222). A seventh cell would start
            // a third row at -666, outside the grid and over the refresh button.
            const engine::Vector2 at{-kPlazaShopPopupWidth * 0.5f + kCell.x * 0.5f + column * (kCell.x + spacing),
                                     (kCell.y + kPlazaShopPopupGap) * 0.5f - row * (kCell.y + kPlazaShopPopupGap)};
            cells.emplace_back(BuildCell(grid, i, at));
        }
        engine::Button* refresh =
            UIPanelKit::CreateButton(body, "Refresh", {400.0f, 120.0f}, {0.0f, -kPlazaShopPopupTop + 80.0f},
                                     UIText("PlazaShop/Refresh"), UIPanelKit::ButtonKind::Second);

        popup = window.root->AddComponent<UIPlazaShopPopup>();
        popup->cells = cells;
        popup->refreshBtn = refresh;
        // The indices follow the order of the labels given to CreateTabRow, Buy first; swapping
        // the labels means swapping these too.
        popup->BuyToggle = tabs.tabs[0];
        popup->SellToggle = tabs.tabs[1];
        popup->localRefresh = UIText("PlazaShop/Refreshed");
        // Sits on the grid and not on a cell, so the refresh punch scales all cells together.
        auto* animator = grid->AddComponent<engine::Animator>();
        animator->SetController("CallFocus");
        popup->refreshAnimator = animator;
        UIPanelKit::AttachClose(window, *popup);
    }
    // The popup pointer is declared outside the batch's scope so that the root can be hidden after
    // the batch has ended.
    popup->gameObject().SetActive(false);
    return popup;
}

UIPlazaShopConfirmPopup* UIPlazaShopPopupBuilder::BuildConfirm(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    UIPlazaShopConfirmPopup* popup = nullptr;
    {
        engine::SpawnBatch batch;
        // The Buy title is just the starting text; Open replaces it to suit the trade.
        const UIPanelKit::Window window = UIPanelKit::CreateWindow(canvas, "PlazaShopConfirmPopup", {860.0f, 1000.0f},
                                                                   UIText("PlazaShop/Confirm/Buy"));
        engine::GameObject* body = window.body;
        // The parts are stacked downwards without overlap: product 350 to 50, description 35 to
        // -115, price -125 to -215, trade button -240 to -360.
        UIManagedItem* product =
            UIPanelKit::CreateItem(body, "Product", {300.0f, 300.0f}, {0.0f, 200.0f}, UIPanelKit::ItemLayout::Stacked);
        engine::Text* description = UIPanelParts::Label(body, "Description", {700.0f, 150.0f}, {0.0f, -40.0f},
                                                        style.textSizes.body, engine::TextAnchor::MiddleCenter);
        UIManagedItem* price =
            UIPanelKit::CreateItem(body, "Price", {300.0f, 90.0f}, {0.0f, -170.0f}, UIPanelKit::ItemLayout::Inline);
        engine::Button* trade = UIPanelKit::CreateButton(body, "Trade", {380.0f, 120.0f}, {0.0f, -300.0f},
                                                         UIText("PlazaShop/Trade"), UIPanelKit::ButtonKind::Main);
        popup = window.root->AddComponent<UIPlazaShopConfirmPopup>();
        // The window's own title serves as the popup's, which lets Open change it between buying
        // and selling.
        popup->title = window.title;
        popup->product = product;
        popup->price = price;
        popup->description = description;
        popup->button = trade;
        popup->localTitleBuy = UIText("PlazaShop/Confirm/Buy");
        popup->localTitleSell = UIText("PlazaShop/Confirm/Sell");
        popup->localBuy = UIText("PlazaShop/Confirm/BuyText");
        popup->localSell = UIText("PlazaShop/Confirm/SellText");
        popup->localCompleteTrade = UIText("PlazaShop/Complete");
        UIPanelKit::AttachClose(window, *popup);
    }
    popup->gameObject().SetActive(false);
    return popup;
}

std::vector<std::string_view> UIPlazaShopPopupBuilder::TextKeys() {
    // Covers both popups and the cells' marks. A key used in the builds above has to be added here
    // too. The views point at string literals and so stay valid after the call.
    return {"PlazaShop/Title",        "PlazaShop/Tab/Buy",         "PlazaShop/Tab/Sell",
            "PlazaShop/Refresh",      "PlazaShop/Refreshed",       "PlazaShop/SoldOut",
            "PlazaShop/Unable",       "PlazaShop/Trade",           "PlazaShop/Confirm/Buy",
            "PlazaShop/Confirm/Sell", "PlazaShop/Confirm/BuyText", "PlazaShop/Confirm/SellText",
            "PlazaShop/Complete"};
}
