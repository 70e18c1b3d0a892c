/*
 * Builds the pass popup in code and fills in the fields that UIExpPassPopup reads. Assemble works
 * down the body from its top edge: tabs, header card, column headings, then the step list, each
 * placed from the one above. BuildCell makes one row of that list and uses the same column
 * positions as the headings, so the two stay aligned. Build wraps the assembly in a spawn batch
 * and returns the popup inactive.
 */
#include "game/ui/exppass/UIExpPassPopupBuilder.h"

#include "game/ui/UILocalizedText.h"
#include "game/ui/UIManagedItemButton.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIPanelParts.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/exppass/UIExpPassPopup.h"
#include "game/ui/exppass/UIExpPassScrollerCell.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/Image.h"
#include "vantor/UI/WidgetFactory.h"

#include <cmath>
#include <iterator>

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

namespace {

// The body is 120 narrower than the frame, which leaves 60 on each side.
constexpr engine::Vector2 kFrame{1000.0f, 1900.0f};
// The body (the frame less its margins and title bar): 880 wide, its top edge 850 above its centre.
constexpr float kWidth = 880.0f;
// Heights are measured from the body's centre: 850 is its top edge and -850 the bottom that the
// list is fitted to.
constexpr float kTop = 850.0f;
constexpr float kExpPassPopupGap = 24.0f;
constexpr float kTabHeight = 120.0f;
constexpr float kHeaderHeight = 220.0f;
constexpr float kHeadingHeight = 64.0f;
constexpr float kRowHeight = 200.0f;
constexpr float kIndexWidth = 220.0f;
// The two grade columns share what the step column and two gaps leave: (880 - 220 - 48) / 2 = 306
// each.
constexpr float kGradeWidth = (kWidth - kIndexWidth - 2 * kExpPassPopupGap) * 0.5f;

// The x of the step column and of the two grade columns.
constexpr float kIndexX = -kWidth * 0.5f + kIndexWidth * 0.5f;
// The centres come to -330 for the steps, -43 for basic and 287 for premium. The premium column
// ends at 287 + 153 = 440, exactly the body's right edge.
constexpr float kBasicX = -kWidth * 0.5f + kIndexWidth + kExpPassPopupGap + kGradeWidth * 0.5f;
constexpr float kPremiumX = kBasicX + kGradeWidth + kExpPassPopupGap;

// Builds one reward column of a row, centred on x, and returns its parts for the cell to control.
// Names get the suffixes Locked and Claimed, so both columns can sit under one root.
UIExpPassScrollerCell::GradeCell BuildGrade(engine::GameObject* root, const char* name, float x) {
    UIExpPassScrollerCell::GradeCell grade;
    // The reward's card, and under it a band for its mark (locked, claimed), so the reward stays in sight.
    const float height = kRowHeight - 20.0f;
    const engine::Vector2 band{kGradeWidth, 52.0f};
    // Of the 180 usable height the band takes 52 and a gap 4, leaving a card of 124. The card is
    // centred at 28 and spans -34 to 90; the band is centred at -64 and spans -90 to -38.
    const engine::Vector2 cardSize{kGradeWidth, height - band.y - 4.0f};
    UIManagedItemButton* card = UIPanelKit::CreateItemButton(root, name, cardSize, {x, (height - cardSize.y) * 0.5f},
                                                             UIPanelKit::ItemLayout::Inline);
    const engine::Vector2 foot{x, -height * 0.5f + band.y * 0.5f};
    grade.btn = card->btn.Get();
    grade.rewardUI = card;
    // Both marks occupy the same band, so the cell should show at most one of them at a time.
    grade.blockImage =
        UIPanelParts::Mark(root, std::string(name) + "Locked", band, foot, UIText("ExpPass/Locked"), true);
    grade.rewardedImage = UIPanelParts::Mark(root, std::string(name) + "Claimed", band, foot, UIText("Quest/Claimed"));
    return grade;
}

// Serves as the list's cell template, so it makes an empty row: the step text and rewards are left
// to the cell component, which gets the parts below.
engine::RecyclingCellView* BuildCell(engine::GameObject& parent) {
    const UIStyle& style = UIStyle::Shipped();
    engine::SpawnBatch batch;
    engine::GameObject* root = WidgetFactory::CreateCentred("PassCell", &parent, {kWidth, kRowHeight});
    engine::Text* index = UIPanelParts::Label(root, "Step", {kIndexWidth, kRowHeight - 20.0f}, {kIndexX, 0.0f}, 48,
                                              engine::TextAnchor::MiddleCenter);
    index->SetFontStyle(engine::FontStyle::Bold);
    static_cast<void>(style);
    auto normal = BuildGrade(root, "Basic", kBasicX);
    auto premium = BuildGrade(root, "Premium", kPremiumX);
    // Added after the parts exist, then given each of them; a part missing here would leave the
    // cell nothing to write to.
    auto* cell = root->AddComponent<UIExpPassScrollerCell>();
    cell->indexText = index;
    cell->normalCell = normal;
    cell->premiumCell = premium;
    return cell;
}

} // namespace

UIExpPassPopup* UIExpPassPopupBuilder::Build(engine::GameObject* canvas) {
    UIExpPassPopup* popup = nullptr;
    {
        // The inner block ends the batch before the popup is set inactive, so the whole tree is
        // spawned and its fields are assigned by then.
        engine::SpawnBatch batch;
        popup = Assemble(canvas);
    }
    popup->gameObject().SetActive(false);
    return popup;
}

// The popup component is added early but its fields are filled near the end. UIExpPassPopup::Awake
// subscribes to buyPremiumPassBtn, so an Awake that ran before that point would find no button;
// call this inside a spawn batch, as Build does.
UIExpPassPopup* UIExpPassPopupBuilder::Assemble(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    const UIPanelKit::Window window = UIPanelKit::CreateWindow(canvas, "ExpPassPopup", kFrame, UIText("ExpPass/Title"));
    engine::GameObject* body = window.body;
    auto* popup = window.root->AddComponent<UIExpPassPopup>();

    // Two tabs and the gap fill the width: (880 - 24) / 2 = 428 each, centred at a height of 790.
    const float tabWidth = (kWidth - kExpPassPopupGap) * 0.5f;
    const float tabY = kTop - kTabHeight * 0.5f;
    // The order must match the titles passed to CreateTabRow, because the loop pairs tracks, tabs
    // and badges by index.
    const Pass::Category tracks[] = {Pass::Category::Exp01, Pass::Category::Exp02};
    const UIPanelKit::TabRow tabRow =
        UIPanelKit::CreateTabRow(body, {UIText("ExpPass/Exp01/Title"), UIText("ExpPass/Exp02/Title")},
                                 {tabWidth, kTabHeight}, kExpPassPopupGap, {0.0f, tabY});
    for (std::size_t index = 0; index < std::size(tracks); ++index) {
        auto* toggle = tabRow.tabs[index]->gameObject().AddComponent<Vantor::UI::UIToggleSwitch>();
        toggle->toggle = tabRow.tabs[index];
        // The category stored here becomes the toggle's id in UIExpPassPopup::Preload and decides
        // which badge a track lights.
        popup->categories.push_back({tracks[index], toggle, tabRow.badges[index]});
    }

    // 850 - 120 - 24 - 110 = 596, so the header card spans 486 to 706.
    const float headerY = kTop - kTabHeight - kExpPassPopupGap - kHeaderHeight * 0.5f;
    engine::GameObject* header = UIPanelParts::Card(body, "Header", {kWidth, kHeaderHeight}, {0.0f, headerY});
    engine::GameObject* finalObject = WidgetFactory::CreateCentred("FinalReward", header, {160.0f, 160.0f},
                                                                   {-kWidth * 0.5f + kExpPassPopupGap + 80.0f, 0.0f});
    engine::Image* finalImage = WidgetFactory::AddImage(*finalObject, {1.0f, 1.0f, 1.0f, 1.0f});
    finalImage->SetPreserveAspect(true);
    // The picture is decoration, so it takes no touches.
    finalImage->SetRaycastTarget(false);
    engine::Text* hint =
        UIPanelParts::Label(header, "Hint", {250.0f, kHeaderHeight - 40.0f},
                            {-kWidth * 0.5f + kExpPassPopupGap + 160.0f + kExpPassPopupGap + 125.0f, 0.0f}, 36,
                            engine::TextAnchor::MiddleLeft);
    hint->SetColor(style.colors.mutedInk);
    UILocalizedText::Attach(*hint, UIText("ExpPass/Hint"));
    const engine::Vector2 buySize{420.0f, 160.0f};
    engine::Text* buyText = nullptr;
    // The owned text is a starting value; UIExpPassPopup::SetBuyBtn writes the counter or the
    // owned text once a track is chosen.
    engine::Button* buy = UIPanelKit::CreateButton(
        header, "BuyPremium", buySize, {kWidth * 0.5f - kExpPassPopupGap - buySize.x * 0.5f, 0.0f},
        UIText("ExpPass/Premium/Owned"), UIPanelKit::ButtonKind::Main, &buyText);
    buyText->SetFontSize(40);
    // The resize limit is set along with the font size, so automatic fitting cannot enlarge the
    // text past 40.
    buyText->SetResizeTextMaxSize(40);
    // The advert mark on the button's top edge, clear of its two lines: a plate with the word for an advert.
    const engine::Vector2 advertSize{120.0f, 48.0f};
    // Centred at (142, 80) within the button: 8 in from its right side, with half the plate above
    // the top edge.
    engine::GameObject* advert =
        WidgetFactory::CreateCentred("AdvertIcon", &buy->gameObject(), advertSize,
                                     {buySize.x * 0.5f - advertSize.x * 0.5f - 8.0f, buySize.y * 0.5f});
    // The plate covers part of the button and must not take the touches meant for it.
    WidgetFactory::AddImage(*advert, style.colors.badge, style.sprites.chip)->SetRaycastTarget(false);
    engine::Text* advertWord =
        UIPanelParts::Label(advert, "Text", advertSize, {}, 32, engine::TextAnchor::MiddleCenter);
    advertWord->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    advertWord->SetFontStyle(engine::FontStyle::Bold);
    UILocalizedText::Attach(*advertWord, UIText("ExpPass/Premium/Advert"));

    // 596 - 110 - 24 - 32 = 430, which places the headings between 398 and 462.
    const float headingY = headerY - kHeaderHeight * 0.5f - kExpPassPopupGap - kHeadingHeight * 0.5f;
    // The x and width of each heading are the constants the row parts use, so a changed column
    // moves its heading too.
    const struct {
        const char* name;
        const char* key;
        float x;
        float width;
    } headings[] = {{"StepHeading", "ExpPass/Heading/Step", kIndexX, kIndexWidth},
                    {"BasicHeading", "ExpPass/Heading/Basic", kBasicX, kGradeWidth},
                    {"PremiumHeading", "ExpPass/Heading/Premium", kPremiumX, kGradeWidth}};
    for (const auto& heading : headings) {
        engine::Text* text =
            UIPanelParts::Label(body, heading.name, {heading.width, kHeadingHeight}, {heading.x, headingY},
                                style.textSizes.body, engine::TextAnchor::MiddleCenter);
        text->SetFontStyle(engine::FontStyle::Bold);
        UILocalizedText::Attach(*text, UIText(heading.key));
    }

    // The list holds whole rows: the window does not clip a row that the list's edge cuts.
    const float listTop = headingY - kHeadingHeight * 0.5f - kExpPassPopupGap * 0.5f;
    // With listTop at 386 there is 386 + 850 = 1236 of room, which holds six rows of 200. The list
    // is 1200 high and ends at -814, leaving 36 unused above the body's bottom edge.
    const float listHeight = std::floor((listTop + kTop) / kRowHeight) * kRowHeight;
    const engine::Vector2 listSize{kWidth, listHeight};
    engine::GameObject* page =
        WidgetFactory::CreateCentred("Steps", body, listSize, {0.0f, listTop - listHeight * 0.5f});
    engine::RecyclingScrollList* list = UIPanelParts::List(page, "Scroller", listSize, {}, 0.0f);
    auto* controller = page->AddComponent<UIExpPassScrollerController>();
    controller->scroller = list;
    // Rows come from BuildCell, and rowHeight has to equal the height it builds. The list height
    // above is a multiple of the same constant.
    controller->cellTemplate = BuildCell;
    controller->rowHeight = kRowHeight;
    auto* view = page->AddComponent<UIExpPassScrollerView>();
    view->uiExpPassScrollerController = controller;

    popup->view = view;
    popup->buyPremiumPassBtn = buy;
    popup->buyPremiumPassBtnText = buyText;
    popup->buyPremiumPassBtnImage = advert;
    // The icon field gets the word and the image field its plate. SetBuyBtn switches both
    // together, so the whole mark goes once the premium is owned.
    popup->buyPremiumPassBtnAdsIcon = &advertWord->gameObject();
    popup->finalRewardImage = finalImage;
    popup->localPremium = UIText("ExpPass/Premium/Owned");
    // The counter's text needs {0} for the adverts counted, and the question below needs {0} for
    // the store row's title.
    popup->localCounter = UIText("ExpPass/Premium/Counter");
    popup->localUnlockAsk = UIText("ExpPass/Premium/Ask");
    UIPanelKit::AttachClose(window, *popup);
    return popup;
}

// Lists the text keys this builder uses, including Quest/Claimed, which lies outside the ExpPass
// group. A key added to the code above belongs here too, or whoever reads this list will not know
// of it.
std::vector<std::string_view> UIExpPassPopupBuilder::TextKeys() {
    return {"ExpPass/Title",         "ExpPass/Exp01/Title",     "ExpPass/Exp02/Title",   "ExpPass/Hint",
            "ExpPass/Locked",        "ExpPass/Heading/Step",    "ExpPass/Heading/Basic", "ExpPass/Heading/Premium",
            "ExpPass/Premium/Owned", "ExpPass/Premium/Counter", "ExpPass/Premium/Ask",   "ExpPass/Premium/Advert",
            "Quest/Claimed"};
}
