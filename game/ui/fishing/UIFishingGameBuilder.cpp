/*
 * Assembles two windows widget by widget and stores the parts in the fields of the popup component
 * on each window's root. Both builders follow one path: create the window, add the popup, attach
 * the close control, fill the body, store texts, then deactivate the root and return the popup.
 * Positions are offsets between centres, so the layout follows from the header's size constants.
 * The fishing popup later moves and resizes the gauge parts made here, so their parents and sizes
 * matter to the game as well as to the look.
 */
#include "game/ui/fishing/UIFishingGameBuilder.h"

#include "game/ui/UILocalizedText.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIPanelParts.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/fishing/UIFishingGamePopup.h"
#include "game/ui/fishing/UIFishingResult.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "vantor/UI/UIButtonEvent.h"
#include "vantor/UI/WidgetFactory.h"

#include <string>

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

namespace {

const UIStyle& Style() {
    return UIStyle::Shipped();
}

// The text shrinks to fit its box: fontSize is the largest size tried and 28 the smallest, so a
// long translation gets smaller letters.
engine::Text* Label(engine::GameObject* parent, const std::string& name, engine::Vector2 size, engine::Vector2 position,
                    int fontSize, engine::Color color) {
    engine::GameObject* object = WidgetFactory::CreateCentred(name, parent, size, position);
    engine::Text* text = WidgetFactory::AddText(*object, fontSize, engine::TextAnchor::MiddleCenter, color);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(28);
    text->SetResizeTextMaxSize(fontSize);
    return text;
}

engine::GameObject* Bar(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                        engine::Vector2 position, engine::Color color) {
    engine::GameObject* object = WidgetFactory::CreateCentred(name, parent, size, position);
    // Not a raycast target, so a bar under the pointer does not take the press.
    WidgetFactory::AddImage(*object, color)->SetRaycastTarget(false);
    return object;
}

} // namespace

UIFishingGamePopup* UIFishingGameBuilder::Build(engine::GameObject* canvas) {
    // The batch lives until the function returns, so it spans the component's creation and the
    // assignments after it. The popup's Awake reads btnTouch and trGuage, so both must be set by
    // the time it runs.
    engine::SpawnBatch batch;
    const UIPanelKit::Window window =
        UIPanelKit::CreateWindow(canvas, "FishingGamePopup", {960.0f, 1700.0f}, UIText("Fishing/Game/Title"));
    auto* popup = window.root->AddComponent<UIFishingGamePopup>();
    UIPanelKit::AttachClose(window, *popup);
    const UIStyle::Colors& colors = Style().colors;

    popup->txtRemainTime =
        Label(window.body, "RemainTime", {600.0f, 80.0f}, {0.0f, 660.0f}, Style().textSizes.title, colors.ink);
    popup->txtHp =
        Label(window.body, "Hp", {600.0f, 70.0f}, {0.0f, 580.0f}, Style().textSizes.body, colors.insufficient);

    // The gauge on the left; zones and marker are centred on it and move along its vertical axis.
    engine::GameObject* gauge = Bar(window.body, "Gauge", {GaugeWidth, GaugeHeight}, {-260.0f, GaugeY}, colors.tab);
    popup->trGuage = gauge;
    // The zone heights are start values, 180 and 45 of the gauge's 900; ApplyZoneHeights in the
    // popup sets them again on opening.
    popup->trGood = Bar(gauge, "Good", {GaugeWidth, GaugeHeight * 0.2f}, {}, colors.enough);
    popup->trPerfect = Bar(gauge, "Perfect", {GaugeWidth, GaugeHeight * 0.05f}, {}, colors.tabOn);
    // Starts half a gauge height below the centre, at the bottom end, which is slider value 0.
    popup->marker = Bar(gauge, "Marker", {GaugeWidth + 60.0f, 16.0f}, {0.0f, -GaugeHeight * 0.5f}, colors.ink);

    // Beside the gauge, the angler at the water above the touch area; a press (not a release) grades the marker.
    popup->renderCamera = UIPanelParts::Picture(window.body, "View", ViewSize, ViewPosition)->camera();
    // With a gauge of 900, a view of 320 and a gap of 20, the touch area is 560 high and centred
    // at 20 - 170 = -150. It spans -430 to 130, so its lower edge meets the gauge's and its top
    // stays 20 below the view.
    const float touchHeight = GaugeHeight - ViewSize.y - ColumnGap;
    const engine::Vector2 touchCentre{ViewPosition.x, GaugeY - (GaugeHeight - touchHeight) * 0.5f};
    engine::GameObject* touch =
        WidgetFactory::CreateCentred("Touch", window.body, {ViewSize.x, touchHeight}, touchCentre);
    WidgetFactory::AddImage(*touch, colors.card, Style().sprites.card);
    popup->btnTouch = touch->AddComponent<Vantor::UI::UIButtonEvent>();
    UILocalizedText::Attach(*Label(touch, "Label", {480.0f, 120.0f}, {}, Style().textSizes.button, colors.ink),
                            "Fishing/Game/Touch");

    engine::GameObject* effect = WidgetFactory::CreateCentred("Effect", window.body, {420.0f, 200.0f}, touchCentre);
    popup->tryEffectImg = WidgetFactory::AddImage(*effect, engine::Color::White());
    // The effect lies over the middle of the touch area, so it must let presses through.
    popup->tryEffectImg.Get()->SetRaycastTarget(false);
    effect->SetActive(false);

    const std::vector<engine::GameObject*> cells =
        UIPanelKit::CreateGridRow(window.body, SlotCount, {240.0f, 240.0f}, 40.0f);
    for (int i = 0; i < SlotCount; ++i) {
        // Keeps the x that the grid row gave the cell and moves only its height, to the strip
        // below the gauge.
        engine::RectTransform::Of(*cells[i])->SetAnchoredPosition(
            {engine::RectTransform::Of(*cells[i])->anchoredPosition().x, -620.0f});
        // Icon and label are appended in pairs, because the popup matches usedItems and
        // usedItemNames by index.
        popup->usedItems.emplace_back(UIPanelKit::CreateItem(cells[i], "Item", {200.0f, 200.0f}));
        popup->usedItemNames.emplace_back(
            Label(cells[i], "Value", {240.0f, 50.0f}, {0.0f, -140.0f}, Style().textSizes.small, colors.ink));
    }
    popup->failSprite = Style().sprites.card;
    popup->goodSprite = Style().sprites.card;
    popup->perfectSprite = Style().sprites.card;
    popup->emptySprite = "";
    popup->timeLabel = UIText("Fishing/Game/Time");
    popup->_exitText = UIText("Fishing/Game/Exit");
    window.root->SetActive(false);
    return popup;
}

UIFishingResult* UIFishingGameBuilder::BuildResult(engine::GameObject* canvas) {
    engine::SpawnBatch batch;
    const UIPanelKit::Window window =
        UIPanelKit::CreateWindow(canvas, "FishingResult", {820.0f, 900.0f}, UIText("Fishing/Result/Title"));
    auto* popup = window.root->AddComponent<UIFishingResult>();
    UIPanelKit::AttachClose(window, *popup);
    popup->_titleText = window.title;
    engine::GameObject* image = WidgetFactory::CreateCentred("Fish", window.body, {300.0f, 300.0f}, {0.0f, 150.0f});
    popup->_image = WidgetFactory::AddImage(*image, engine::Color::White());
    popup->_text =
        Label(window.body, "Text", {700.0f, 160.0f}, {0.0f, -120.0f}, Style().textSizes.body, Style().colors.ink);
    // The handler holds a raw pointer, so the popup must live as long as the button; both belong
    // to the same window.
    UIPanelKit::CreateButton(window.body, "Ok", {Style().margins.buttonWidth, Style().margins.buttonHeight},
                             {0.0f, -280.0f}, UIText("Fishing/Result/Ok"))
        ->onClick.Subscribe([popup] { popup->Close(); });
    // Texts for both outcomes are stored up front, so the popup needs no keys of its own.
    popup->_successTitle = UIText("Fishing/Result/Success");
    popup->_failTitle = UIText("Fishing/Result/Fail");
    popup->_successBody = UIText("Fishing/Result/SuccessText");
    popup->_failBody = UIText("Fishing/Result/FailText");
    window.root->SetActive(false);
    return popup;
}

// The keys used by both builders, ten in all. A key added to either builder has to be added here
// too. The views point at string literals, so they stay valid after the call.
std::vector<std::string_view> UIFishingGameBuilder::TextKeys() {
    return {"Fishing/Game/Title",         "Fishing/Game/Touch",     "Fishing/Game/Time",      "Fishing/Game/Exit",
            "Fishing/Result/Title",       "Fishing/Result/Ok",      "Fishing/Result/Success", "Fishing/Result/Fail",
            "Fishing/Result/SuccessText", "Fishing/Result/FailText"};
}
