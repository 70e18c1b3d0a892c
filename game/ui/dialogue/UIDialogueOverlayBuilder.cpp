/*
 * Builds the object tree of the dialogue overlay in code and wires its parts into the panel's
 * lists, where the panel later finds them by type. The children of the root are made in the order
 * background, text window, views and buttons, which also decides what lies over what. Objects to
 * be hidden are collected on the way and switched off once the batch has closed, the root last.
 * The caller gets a panel that shows nothing until it is opened.
 */
#include "game/ui/dialogue/UIDialogueOverlayBuilder.h"

#include "game/ui/UIClickArea.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIStyle.h"
#include "game/ui/dialogue/UIDialogueButtonView.h"
#include "game/ui/dialogue/UIDialogueOverlayPanel.h"
#include "game/ui/tutorial/UIIntroBuyFacilityView.h"
#include "game/ui/tutorial/UIIntroBuyProductView.h"
#include "game/ui/tutorial/UIIntroManualCallView.h"

#include "engine/core/SpawnBatch.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIGuage.h"
#include "vantor/UI/WidgetFactory.h"

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

namespace {

constexpr engine::Vector2 IllustrationSize{640.0f, 420.0f};
constexpr engine::Vector2 IllustrationAt{0.0f, 260.0f};
constexpr engine::Vector2 ActionButtonSize{300.0f, 120.0f};
// The highlight button starts from these values too, and the gauge's place is derived from them.
constexpr engine::Vector2 CallButtonSize{220.0f, 220.0f};
constexpr engine::Vector2 CallButtonAt{330.0f, -640.0f};

// A touch target that takes the pointer without changing its look when pressed.
engine::Button* AddPlainButton(engine::GameObject& object, engine::Image* graphic) {
    auto* button = object.AddComponent<engine::Button>();
    button->SetTargetGraphic(graphic);
    button->SetTransition(engine::Selectable::Transition::None);
    return button;
}

// The image starts disabled because it has no sprite until the view's load ends. It takes no
// touches, so the view's button and the layers below still get those that land on the picture.
engine::Image* AddIllustration(engine::GameObject* view) {
    engine::GameObject* frame = WidgetFactory::CreateCentred("Image", view, IllustrationSize, IllustrationAt);
    engine::Image* image = WidgetFactory::AddImage(*frame, engine::Color::White());
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    image->SetEnabled(false);
    return image;
}

// The button a step lays over the control it teaches: a soft frame in the main action's colour.
engine::Button* AddHighlightButton(engine::GameObject* view, const UIStyle& style) {
    // Size and place are only a start: PlaceOverTarget fits the button to its control, or hides it
    // when there is none. The frame is translucent so that the control stays visible through it.
    engine::GameObject* object = WidgetFactory::CreateCentred("Button", view, CallButtonSize, CallButtonAt);
    engine::Image* frame = WidgetFactory::AddImage(*object, style.colors.okButton.WithAlpha(0.45f));
    return AddPlainButton(*object, frame);
}

// Makes the component that matches the entry's kind and copies only the fields this kind uses; a
// `target` on a "BuyFacility" entry, for example, is ignored. "Plain" has no branch of its own and
// falls to the last one, as does an unknown kind, so the result is never null.
UIDialogueBaseView* BuildView(engine::GameObject* parent, const DialogueViews::View& entry, const UIStyle& style,
                              UIDialogueOverlayPanel& panel) {
    engine::GameObject* object = WidgetFactory::CreateStretched(entry.name, parent);
    UIDialogueBaseView* view = nullptr;
    if (entry.kind == "BuyFacility") {
        auto* step = object->AddComponent<UIIntroBuyFacilityView>();
        step->facilityID = entry.facilityID;
        view = step;
    } else if (entry.kind == "BuyProduct") {
        auto* step = object->AddComponent<UIIntroBuyProductView>();
        step->areaProductID = entry.areaProductID;
        view = step;
    } else if (entry.kind == "ManualCall") {
        auto* step = object->AddComponent<UIIntroManualCallView>();
        engine::Text* label = nullptr;
        engine::Button* call = UIPanelKit::CreateButton(object, "Button", CallButtonSize, CallButtonAt,
                                                        LocalizationData(LocalizationTable::UI, "Dialogue/Call"),
                                                        UIPanelKit::ButtonKind::Main, &label);
        // The panel sets the texts in this list again at each opening, so a label left out would
        // keep the text it was built with.
        panel.labels.push_back({label, LocalizationData(LocalizationTable::UI, "Dialogue/Call")});
        label->SetFontStyle(engine::FontStyle::Bold);
        label->SetResizeTextForBestFit(true);
        label->SetResizeTextMinSize(32);
        label->SetResizeTextMaxSize(style.textSizes.button);
        step->btn = call;
        step->target = entry.target;
        // With no target found, the call button stays active where it was built instead of being
        // hidden as a highlight button would be.
        step->keepWithoutTarget = true;
        step->localOverflowVisitors = LocalizationData(LocalizationTable::UI, "Dialogue/Call/Full");

        // The gauge sits below the call button at the same width. Its centre is at -640 - 110 - 40
        // = -790; with a height of 36 its top is at -772, which leaves 22 units under the button's
        // lower edge at -750.
        engine::GameObject* gaugeObject =
            WidgetFactory::CreateCentred("Gauge", object, {CallButtonSize.x, 36.0f},
                                         {CallButtonAt.x, CallButtonAt.y - CallButtonSize.y * 0.5f - 40.0f});
        WidgetFactory::AddImage(*gaugeObject, style.colors.panel);
        engine::GameObject* fillObject = WidgetFactory::CreateStretched("Fill", gaugeObject);
        engine::Image* fill = WidgetFactory::AddImage(*fillObject, style.colors.okButton);
        fill->SetType(engine::Image::Type::Filled);
        fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
        // Empty at first; the step moves the fill through the gauge component, which holds this
        // image.
        fill->SetFillAmount(0.0f);
        auto* gauge = gaugeObject->AddComponent<Vantor::UI::UIGuage>();
        gauge->imgGuage = fill;
        step->guage = gauge;
        view = step;
    } else if (entry.kind == "Button") {
        auto* step = object->AddComponent<UIDialogueButtonView>();
        step->btn = AddHighlightButton(object, style);
        step->target = entry.target;
        view = step;
    } else {
        view = object->AddComponent<UIDialogueBaseView>();
    }
    view->image = AddIllustration(object);
    return view;
}

} // namespace

UIDialogueOverlayPanel* UIDialogueOverlayBuilder::Build(engine::GameObject* canvas, const DialogueViews& views) {
    const UIStyle& style = UIStyle::Shipped();
    engine::GameObject* root = nullptr;
    UIDialogueOverlayPanel* panel = nullptr;
    std::vector<engine::GameObject*> hidden;
    {
        // Fields are set after AddComponent, and Awake methods read them
        // (UIDialogueBackground::Awake needs `clickArea`), so all the wiring belongs inside this
        // scope.
        engine::SpawnBatch batch;
        root = WidgetFactory::CreateStretched("DialogueOverlay", canvas);
        panel = root->AddComponent<UIDialogueOverlayPanel>();
        panel->skipDialog = LocalizationData(LocalizationTable::UI, "Dialogue/Skip/Question");

        engine::GameObject* backgroundObject = WidgetFactory::CreateStretched("Background", root);
        auto* background = backgroundObject->AddComponent<UIDialogueBackground>();
        background->image = WidgetFactory::AddImage(*backgroundObject, style.colors.backdrop);
        background->clickArea = backgroundObject->AddComponent<UIClickArea>();
        // UpdateBackground picks the layer by this type; a phase whose type has no entry here gets
        // no background.
        panel->backgrounds.push_back({"Basic", Dialogue::BackgroundType::Basic, background});
        hidden.push_back(backgroundObject);

        engine::GameObject* windowObject = WidgetFactory::CreateWidget("Window", root);
        auto& windowRect = engine::RectTransform::Ensure(*windowObject);
        // Anchored across the bottom edge, so the width in the size delta is relative to the
        // parent: -48 leaves 24 free on each side, or a window 1032 wide in a parent of 1080.
        windowRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        windowRect.SetPivot({0.5f, 0.0f});
        windowRect.SetSizeDelta({-2.0f * WindowInset, WindowHeight});
        windowRect.SetAnchoredPosition({0.0f, 0.0f});
        auto* window = windowObject->AddComponent<UIDialogueWindow>();
        engine::Image* frame = WidgetFactory::AddImage(*windowObject, style.colors.panel);
        // The window has to take touches itself, or they would fall through to the background
        // behind it.
        frame->SetRaycastTarget(true);
        window->clickArea = windowObject->AddComponent<UIClickArea>();

        const float margin = style.margins.panel;
        engine::GameObject* speakerObject = WidgetFactory::CreateWidget("Character", windowObject);
        auto& speakerRect = engine::RectTransform::Ensure(*speakerObject);
        speakerRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        speakerRect.SetPivot({0.0f, 0.5f});
        speakerRect.SetSizeDelta({SpeakerSize, SpeakerSize});
        speakerRect.SetAnchoredPosition({margin * 0.5f, 0.0f});
        engine::Image* speaker = WidgetFactory::AddImage(*speakerObject, engine::Color::White());
        speaker->SetPreserveAspect(true);
        speaker->SetRaycastTarget(false);
        speaker->SetEnabled(false);
        window->characterImage = speaker;

        engine::GameObject* contentObject = WidgetFactory::CreateWidget("Content", windowObject);
        auto& contentRect = engine::RectTransform::Ensure(*contentObject);
        contentRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        // The text begins after half a margin, the picture's 340 and another half margin, so it
        // never runs under the speaker. A change of `SpeakerSize` moves both together.
        contentRect.SetOffsetMin({margin * 0.5f + SpeakerSize + margin * 0.5f, margin});
        contentRect.SetOffsetMax({-margin, -margin});
        engine::Text* content = WidgetFactory::AddText(*contentObject, style.textSizes.body,
                                                       engine::TextAnchor::MiddleLeft, style.colors.ink);
        // Long lines in the longer languages shrink rather than being cut.
        content->SetResizeTextForBestFit(true);
        content->SetResizeTextMinSize(32);
        content->SetResizeTextMaxSize(style.textSizes.body);
        window->txtContent = content;
        panel->windowList.push_back({"Basic", Dialogue::DialogType::Basic, window});
        // UpdateButton reads the window's height from this rect to place the buttons beside it.
        panel->windowImageRt = &windowRect;
        hidden.push_back(windowObject);

        // Over the text window, so a step's button over a control near the window stays within reach.
        engine::GameObject* viewsObject = WidgetFactory::CreateStretched("Views", root);
        for (const DialogueViews::View& entry : views.uiViews) {
            if (!DialogueViews::IsKnownKind(entry.kind))
                engine::Log::Error(engine::Format("{0}::{1}: the view {2} has the unknown kind \"{3}\"",
                                                  "UIDialogueOverlayBuilder", "Build", entry.name, entry.kind));
            // An unknown kind is logged but still built as a plain view, so its phase can be shown
            // and ended by touches.
            UIDialogueBaseView* view = BuildView(viewsObject, entry, style, *panel);
            panel->uiViews.push_back({entry.name, entry.type, view});
            hidden.push_back(&view->gameObject());
        }

        // Made last, so the next and skip buttons lie over the views. The centre pivot matters:
        // UpdateButton moves the group by half its height from the window's edge and would be off
        // by that half with another pivot.
        engine::GameObject* group = WidgetFactory::CreateWidget("Buttons", root);
        auto& groupRect = engine::RectTransform::Ensure(*group);
        groupRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        groupRect.SetPivot({0.5f, 0.5f});
        groupRect.SetSizeDelta({1080.0f - 2.0f * WindowInset, ButtonGroupHeight});
        panel->buttonLayoutGroupTr = &groupRect;
        // Distance of each button's centre from the middle of the group: 1032 / 2 - 300 / 2 = 366.
        // The next button then covers 216 to 516 and ends flush with the group's right edge; the
        // skip button mirrors it on the left.
        const float side = (1080.0f - 2.0f * WindowInset) * 0.5f - ActionButtonSize.x * 0.5f;
        engine::Text* nextLabel = nullptr;
        panel->nextButton = UIPanelKit::CreateButton(group, "Next", ActionButtonSize, {side, 0.0f},
                                                     LocalizationData(LocalizationTable::UI, "Dialogue/Next"),
                                                     UIPanelKit::ButtonKind::Main, &nextLabel);
        panel->labels.push_back({nextLabel, LocalizationData(LocalizationTable::UI, "Dialogue/Next")});
        nextLabel->SetFontStyle(engine::FontStyle::Bold);
        engine::Text* skipLabel = nullptr;
        panel->skipButton = UIPanelKit::CreateButton(group, "Skip", ActionButtonSize, {-side, 0.0f},
                                                     LocalizationData(LocalizationTable::UI, "Dialogue/Skip"),
                                                     UIPanelKit::ButtonKind::Second, &skipLabel);
        panel->labels.push_back({skipLabel, LocalizationData(LocalizationTable::UI, "Dialogue/Skip")});
        for (engine::Text* label : {nextLabel, skipLabel}) {
            label->SetResizeTextForBestFit(true);
            label->SetResizeTextMinSize(32);
            label->SetResizeTextMaxSize(style.textSizes.button);
        }
    }
    // Background, window and views start inactive on their own as well, so opening the root shows
    // only those that the phase switches on.
    for (engine::GameObject* object : hidden)
        object->SetActive(false);
    root->SetActive(false);
    return panel;
}

// Must list each key used above; a new label or question needs its key added here too.
std::vector<std::string_view> UIDialogueOverlayBuilder::TextKeys() {
    return {"Dialogue/Next", "Dialogue/Skip", "Dialogue/Skip/Question", "Dialogue/Call", "Dialogue/Call/Full"};
}
