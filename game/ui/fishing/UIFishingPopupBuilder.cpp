/*
 * Assembles both fishing popups in code and stores their parts in the popups' handles. Each build
 * method creates a window with its popup component, places the parts in the window's body, joins
 * view, controller and scroll list, and returns the popup inactive. Positions are the centres of
 * the parts, measured from the centre of the body with y growing upwards. Fixed texts are attached
 * to labels by key, while texts that a popup chooses at run time are stored in it. A key used here
 * also belongs in TextKeys.
 */
#include "game/ui/fishing/UIFishingPopupBuilder.h"

#include "game/ui/UILocalizedText.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIPanelParts.h"
#include "game/ui/UIStyle.h"
#include "game/ui/fishing/UIFishingLevelUpPopup.h"
#include "game/ui/fishing/UIFishingLevelUpScrollerController.h"
#include "game/ui/fishing/UIFishingLevelUpScrollerView.h"
#include "game/ui/fishing/UIFishingPopup.h"
#include "game/ui/fishing/UIFishingScrollerController.h"
#include "game/ui/fishing/UIFishingScrollerView.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "vantor/UI/WidgetFactory.h"

#include <string>

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

namespace {

// Both windows: 960 x 1700, so the body is 840 wide and 1500 high, centred.
constexpr engine::Vector2 WindowSize{960.0f, 1700.0f};
// Three slots of 220 with two gaps of 60 take 780, which fits the body's 840.
constexpr engine::Vector2 SlotSize{220.0f, 220.0f};
constexpr float SlotGap = 60.0f;

LocalizationData UI(const char* key) {
    return LocalizationData(LocalizationTable::UI, key);
}

const UIStyle& Style() {
    return UIStyle::Shipped();
}

engine::Text* Label(engine::GameObject* parent, const std::string& name, engine::Vector2 size, engine::Vector2 position,
                    int fontSize, engine::Color color) {
    engine::Text* text = UIPanelParts::Label(parent, name, size, position, fontSize, engine::TextAnchor::MiddleCenter);
    text->SetColor(color);
    return text;
}

struct Slot {
    engine::Button* button = nullptr;
    engine::Image* icon = nullptr;
};

// A slot of the preparation: a card that is a button, the chosen item's icon on it and the kind's name under it.
Slot CreateSlot(engine::GameObject* parent, const std::string& name, engine::Vector2 position, const char* labelKey) {
    Slot slot;
    engine::GameObject* object = WidgetFactory::CreateCentred(name, parent, SlotSize, position);
    WidgetFactory::AddImage(*object, Style().colors.card, Style().sprites.card);
    slot.button = object->AddComponent<engine::Button>();
    engine::GameObject* icon = WidgetFactory::CreateCentred("Icon", object, {160.0f, 160.0f});
    slot.icon = WidgetFactory::AddImage(*icon, engine::Color::White());
    slot.icon->SetPreserveAspect(true);
    // The icon lies on the card and must let the touch through to the card's button.
    slot.icon->SetRaycastTarget(false);
    // The card reaches 110 below its centre and the label 30 above its own, so an offset of 150
    // leaves 10 between them.
    engine::Text* label = Label(parent, name + "Label", {260.0f, 60.0f}, {position.x, position.y - 150.0f},
                                Style().textSizes.small, Style().colors.ink);
    UILocalizedText::Attach(*label, labelKey);
    return slot;
}

// Two bars in one place: the preview behind, its fill in the colour of what is enough, and the current experience
// over it on a clear ground, so the preview shows past the current fill.
void CreateBars(engine::GameObject* parent, engine::Vector2 size, engine::Vector2 position, engine::Slider*& preview,
                engine::Slider*& current) {
    // Made before the current bar, which covers it: with the current bar at 40 and the preview at
    // 70 of 100, the part from 40 to 70 shows the preview's colour.
    preview = UIPanelParts::Bar(parent, "PreviewExp", size, position);
    if (engine::RectTransform* fill = preview->fillRect())
        if (auto* image = fill->gameObject().GetComponent<engine::Image>())
            image->SetColor(Style().colors.tabOn);
    current = UIPanelParts::Bar(parent, "CurrentExp", size, position);
    if (auto* ground = current->gameObject().GetComponent<engine::Image>())
        ground->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
}

} // namespace

// Lays the window out from the top: picture from 740 to 400, slots from 360 to 140, their labels
// down to 70, guide to -10, list from -20 to -560, the cost line to -620 and the start button
// around -690. A part that grows has to take room from its neighbours.
UIFishingPopup* UIFishingPopupBuilder::Build(engine::GameObject* canvas) {
    const UIStyle::Colors& colors = Style().colors;
    UIFishingPopup* popup = nullptr;
    {
        // The popup's Awake subscribes only to buttons already in its handles, so these are filled
        // inside this block, and the popup is made inactive after the batch has ended.
        engine::SpawnBatch batch;
        const UIPanelKit::Window window =
            UIPanelKit::CreateWindow(canvas, "FishingPopup", WindowSize, UI("Fishing/Prep/Title"));
        popup = window.root->AddComponent<UIFishingPopup>();
        UIPanelKit::AttachClose(window, *popup);

        // Where the picture camera shows the angler.
        popup->renderCamera = UIPanelParts::Picture(window.body, "View", {840.0f, 340.0f}, {0.0f, 570.0f})->camera();

        // The step is 280, so the slots stand at -280, 0 and 280, and the outer edges reach 390 of
        // the body's half width of 420.
        const float step = SlotSize.x + SlotGap;
        const Slot bait = CreateSlot(window.body, "Bait", {-step, 250.0f}, "Fishing/Prep/Bait");
        const Slot line = CreateSlot(window.body, "Line", {0.0f, 250.0f}, "Fishing/Prep/Line");
        const Slot stone = CreateSlot(window.body, "Stone", {step, 250.0f}, "Fishing/Prep/Stone");
        popup->baitBtn = bait.button;
        popup->baitBtnIcon = bait.icon;
        popup->lineBtn = line.button;
        popup->lineBtnIcon = line.icon;
        popup->stoneBtn = stone.button;
        popup->stoneBtnIcon = stone.icon;
        // The slot icons were created without a sprite; Open puts this one into all three through
        // SetItem.
        popup->emptyBtnIcon = Style().sprites.plus;

        // The guide between the slots and the grid, so that it never covers the items.
        popup->guideEmptyText =
            Label(window.body, "Guide", {840.0f, 80.0f}, {0.0f, 30.0f}, Style().textSizes.small, colors.mutedInk);
        popup->guideEmptyText->SetRaycastTarget(false);
        engine::GameObject* page = WidgetFactory::CreateCentred("List", window.body, {840.0f, 540.0f}, {0.0f, -290.0f});
        auto* view = page->AddComponent<UIFishingScrollerView>();
        auto* controller = page->AddComponent<UIFishingScrollerController>();
        controller->scroller = UIPanelParts::List(page, "Scroller", {840.0f, 540.0f}, {}, 24.0f);
        view->uiFishingScrollerController = controller;
        popup->view = view;

        UILocalizedText::Attach(
            *Label(window.body, "Cost", {840.0f, 60.0f}, {0.0f, -590.0f}, Style().textSizes.small, colors.mutedInk),
            "Fishing/Prep/Cost");
        popup->startBtn =
            UIPanelKit::CreateButton(window.body, "Start", {Style().margins.buttonWidth, Style().margins.buttonHeight},
                                     {0.0f, -690.0f}, UI("Fishing/Prep/Start"));
        // These three are kept as data because the popup sets them itself: the guide label
        // switches between two texts, and the last goes into a notification.
        popup->guideSelectLocalization = UI("Fishing/Prep/GuideSelect");
        popup->guideEmptyLocalization = UI("Fishing/Prep/GuideEmpty");
        popup->cantPlayLocalization = UI("Fishing/Prep/CantPlay");
    }
    popup->gameObject().SetActive(false);
    return popup;
}

// Lays the window out from the top: picture from 730 to 510, the levels and bars around 440, the
// experience text and guide down to 265, the list from 250 to -510, the maximum-level line to -590
// and the buttons around -680.
UIFishingLevelUpPopup* UIFishingPopupBuilder::BuildLevelUp(engine::GameObject* canvas) {
    const UIStyle::Colors& colors = Style().colors;
    UIFishingLevelUpPopup* popup = nullptr;
    {
        engine::SpawnBatch batch;
        const UIPanelKit::Window window =
            UIPanelKit::CreateWindow(canvas, "FishingLevelUpPopup", WindowSize, UI("Fishing/LevelUp/Title"));
        popup = window.root->AddComponent<UIFishingLevelUpPopup>();
        UIPanelKit::AttachClose(window, *popup);

        engine::GameObject* picture =
            WidgetFactory::CreateCentred("Level", window.body, {220.0f, 220.0f}, {0.0f, 620.0f});
        popup->UIImage = WidgetFactory::AddImage(*picture, engine::Color::White());
        popup->UIImage->SetPreserveAspect(true);
        popup->UIImage->SetRaycastTarget(false);

        // The bars are 560 wide and end at 280 on each side; the level labels begin at 300, which
        // leaves 20 between them.
        popup->currentLevelText =
            Label(window.body, "CurrentLevel", {120.0f, 80.0f}, {-360.0f, 440.0f}, Style().textSizes.title, colors.ink);
        popup->nextLevelText =
            Label(window.body, "NextLevel", {120.0f, 80.0f}, {360.0f, 440.0f}, Style().textSizes.title, colors.ink);
        engine::Slider* preview = nullptr;
        engine::Slider* current = nullptr;
        CreateBars(window.body, {560.0f, 56.0f}, {0.0f, 440.0f}, preview, current);
        popup->levelupExpSlider = preview;
        popup->currentExpSlider = current;
        popup->expText = Label(window.body, "Exp", {600.0f, 64.0f}, {0.0f, 365.0f}, Style().textSizes.body, colors.ink);
        UILocalizedText::Attach(
            *Label(window.body, "Guide", {840.0f, 60.0f}, {0.0f, 295.0f}, Style().textSizes.small, colors.mutedInk),
            "Fishing/LevelUp/Guide");

        engine::GameObject* page = WidgetFactory::CreateCentred("List", window.body, {840.0f, 760.0f}, {0.0f, -130.0f});
        auto* view = page->AddComponent<UIFishingLevelUpScrollerView>();
        auto* controller = page->AddComponent<UIFishingLevelUpScrollerController>();
        controller->scroller = UIPanelParts::List(page, "Scroller", {840.0f, 760.0f}, {}, 24.0f);
        // View and controller each check their handle before using it, so a missing link here
        // leaves the grid empty without an error.
        view->uiFishingLevelUpScrollerController = controller;
        popup->view = view;
        // Shares the list's centre but is not part of it; ReloadScroller turns it on when no owned
        // fish is found.
        controller->noAmoText =
            Label(window.body, "Empty", {760.0f, 200.0f}, {0.0f, -130.0f}, Style().textSizes.body, colors.mutedInk);
        controller->noAmoText->SetRaycastTarget(false);
        UILocalizedText::Attach(*controller->noAmoText.Get(), "Fishing/LevelUp/Empty");

        popup->maxLevelText = Label(window.body, "MaxLevel", {840.0f, 60.0f}, {0.0f, -560.0f}, Style().textSizes.small,
                                    colors.insufficient);
        UILocalizedText::Attach(*popup->maxLevelText.Get(), "Fishing/LevelUp/MaxLevel");
        popup->maxLevelText->gameObject().SetActive(false);
        popup->maxLevelLabel = UI("Fishing/LevelUp/Max");

        const engine::Vector2 buttonSize{Style().margins.buttonWidth, Style().margins.buttonHeight};
        // Half of one button plus half the gap: a width of 300 and a gap of 40 would give 170, so
        // the inner edges lie 20 from the middle on each side.
        const float buttonX = (buttonSize.x + Style().margins.buttonGap) * 0.5f;
        popup->resetBtn = UIPanelKit::CreateButton(window.body, "Reset", buttonSize, {-buttonX, -680.0f},
                                                   UI("Fishing/LevelUp/Reset"), UIPanelKit::ButtonKind::Second);
        popup->submitBtn = UIPanelKit::CreateButton(window.body, "Submit", buttonSize, {buttonX, -680.0f},
                                                    UI("Fishing/LevelUp/Submit"));

        // Over everything in the window; it passes touches through while it flashes.
        engine::GameObject* effect =
            WidgetFactory::CreateCentred("LevelUpEffect", window.body, {600.0f, 240.0f}, {0.0f, 100.0f});
        WidgetFactory::AddImage(*effect, colors.ribbon, Style().sprites.chip)->SetRaycastTarget(false);
        // The text is a child of the picture, so switching levelUpImage on or off takes it along.
        engine::Text* effectText =
            Label(effect, "Text", {560.0f, 200.0f}, {}, Style().textSizes.title, engine::Color::White());
        effectText->SetFontStyle(engine::FontStyle::Bold);
        effectText->SetRaycastTarget(false);
        UILocalizedText::Attach(*effectText, "Fishing/LevelUp/Effect");
        popup->levelUpImage = effect;
        effect->SetActive(false);
    }
    popup->gameObject().SetActive(false);
    return popup;
}

// Has to name each key used above, for both popups: nine for the preparation and eight for the
// level-up. The views point to string literals, so they stay valid after the call.
std::vector<std::string_view> UIFishingPopupBuilder::TextKeys() {
    return {"Fishing/Prep/Title",       "Fishing/Prep/Bait",     "Fishing/Prep/Line",        "Fishing/Prep/Stone",
            "Fishing/Prep/Start",       "Fishing/Prep/Cost",     "Fishing/Prep/GuideSelect", "Fishing/Prep/GuideEmpty",
            "Fishing/Prep/CantPlay",    "Fishing/LevelUp/Title", "Fishing/LevelUp/Guide",    "Fishing/LevelUp/Empty",
            "Fishing/LevelUp/MaxLevel", "Fishing/LevelUp/Max",   "Fishing/LevelUp/Reset",    "Fishing/LevelUp/Submit",
            "Fishing/LevelUp/Effect"};
}
