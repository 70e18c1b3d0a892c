/*
 * Builds the whole option panel in code and returns it hidden, ready for Open. Small helpers
 * create the labels, buttons, switches, sliders and overlay cards, and Build places them in the
 * window and stores them in the handles that the panel, the language selector and the coupon entry
 * read in their Awake methods. The creation and wiring run inside one spawn batch. Texts are
 * attached by key, so most labels are named here by a localization key and not by their wording.
 */
#include "game/ui/option/UIOptionPanelBuilder.h"

#include "game/ui/UILocalizedText.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIStyle.h"
#include "game/ui/option/UIInputCoupon.h"
#include "game/ui/option/UILanguageSelector.h"
#include "game/ui/option/UIOptionPanel.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "vantor/Localization/LocalizationUtility.h"
#include "vantor/UI/WidgetFactory.h"

#include <string>

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::Localization::LocalizationUtility;
using Vantor::UI::WidgetFactory;
using Kind = UIPanelKit::ButtonKind;

namespace {

constexpr engine::Vector2 WindowSize{960.0f, 1640.0f};
constexpr engine::Vector2 RowLabelSize{420.0f, 110.0f};
constexpr engine::Vector2 SwitchSize{200.0f, 100.0f};
constexpr engine::Vector2 SliderSize{400.0f, 60.0f};
constexpr engine::Vector2 LinkButtonSize{400.0f, 120.0f};
constexpr engine::Vector2 OverlaySize{840.0f, 1000.0f};
// With centred positions a label 420 wide at -200 spans -410 to 10, and a slider 400 wide at 220
// spans 20 to 420, which leaves 10 units between them. Widening either needs a new position too.
constexpr float LabelX = -200.0f;
constexpr float ControlX = 220.0f;

LocalizationData Ui(const char* key) {
    return LocalizationData(LocalizationTable::UI, key);
}

engine::Text* Label(engine::GameObject* parent, const char* name, engine::Vector2 size, engine::Vector2 position,
                    const char* key, engine::TextAnchor anchor = engine::TextAnchor::MiddleLeft) {
    const UIStyle& style = UIStyle::Shipped();
    engine::GameObject* object = WidgetFactory::CreateCentred(name, parent, size, position);
    engine::Text* text = WidgetFactory::AddText(*object, style.textSizes.body, anchor, style.colors.ink);
    text->SetResizeTextForBestFit(true);
    // A null key leaves the text without localization. The coupon field's typed text needs this,
    // because its content comes from the player.
    if (key != nullptr)
        UILocalizedText::Attach(*text, key);
    return text;
}

engine::Button* Button(engine::GameObject* parent, const char* name, engine::Vector2 size, engine::Vector2 position,
                       const char* key, Kind kind) {
    // Starts as null and is filled by CreateButton if the button has a label; only then is there a
    // text to attach the key to.
    engine::Text* label = nullptr;
    engine::Button* button = UIPanelKit::CreateButton(parent, name, size, position, Ui(key), kind, &label);
    if (label != nullptr)
        UILocalizedText::Attach(*label, key);
    return button;
}

// A switch: a pill that shows its knob at the right, in the main colour, while on.
engine::Toggle* Switch(engine::GameObject* parent, const char* name, engine::Vector2 position) {
    const UIStyle& style = UIStyle::Shipped();
    engine::GameObject* object = WidgetFactory::CreateCentred(name, parent, SwitchSize, position);
    engine::Image* back = WidgetFactory::AddImage(*object, style.colors.tab, style.sprites.pill);
    auto* toggle = object->AddComponent<engine::Toggle>();
    // The pill behind is the graphic of the control itself, while the image set further down as
    // the toggle's graphic marks the on state.
    toggle->SetTargetGraphic(back);
    engine::GameObject* on = WidgetFactory::CreateStretched("On", object);
    engine::Image* onImage = WidgetFactory::AddImage(*on, style.colors.okButton, style.sprites.pill);
    // The "On" image covers the whole pill, so it must not take the touches meant for the toggle
    // beneath it. The same holds for the knob.
    onImage->SetRaycastTarget(false);
    // The pill reaches 100 units to the right of its centre. A knob 80 wide at 50 spans 10 to 90,
    // leaving a margin of 10.
    engine::GameObject* knob = WidgetFactory::CreateCentred("Knob", on, {80.0f, 80.0f}, {50.0f, 0.0f});
    WidgetFactory::AddImage(*knob, style.colors.card, style.sprites.chip)->SetRaycastTarget(false);
    toggle->SetGraphic(onImage);
    return toggle;
}

engine::Slider* VolumeSlider(engine::GameObject* parent, const char* name, engine::Vector2 position) {
    const UIStyle& style = UIStyle::Shipped();
    engine::GameObject* bar = WidgetFactory::CreateCentred(name, parent, SliderSize, position);
    WidgetFactory::AddImage(*bar, style.colors.tab, style.sprites.chip);
    engine::GameObject* fill = WidgetFactory::CreateStretched("Fill", bar);
    // Neither the fill nor the handle takes touches, so a press lands on the bar, which carries
    // the slider.
    WidgetFactory::AddImage(*fill, style.colors.okButton, style.sprites.chip)->SetRaycastTarget(false);
    engine::GameObject* handle = WidgetFactory::CreateCentred("Handle", bar, {70.0f, 90.0f}, {});
    WidgetFactory::AddImage(*handle, style.colors.card, style.sprites.chip)->SetRaycastTarget(false);
    auto* slider = bar->AddComponent<engine::Slider>();
    // The slider moves these two rectangles, so both objects must exist before it is set up.
    slider->SetFillRect(&engine::RectTransform::Ensure(*fill));
    slider->SetHandleRect(&engine::RectTransform::Ensure(*handle));
    // The range is fixed before the value. The handlers pass slider values on unscaled, so stored
    // volumes share this 0 to 1 range.
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(1.0f);
    // Matches the 0.5 that the panel's Open falls back to without preferences, and is set silently
    // so that building does not count as a change.
    slider->SetValueWithoutNotify(0.5f);
    return slider;
}

// A card over the panel's body for a sub-panel, with its own title and close button; hidden.
engine::GameObject* Overlay(engine::GameObject* body, const char* name, const char* titleKey, engine::Button** close) {
    const UIStyle& style = UIStyle::Shipped();
    engine::GameObject* cover = WidgetFactory::CreateStretched(name, body);
    WidgetFactory::AddImage(*cover, style.colors.backdrop);
    // The card must stay the first child of the cover, because Build fetches it with
    // Children().front().
    engine::GameObject* card = WidgetFactory::CreateCentred("Card", cover, OverlaySize, {});
    WidgetFactory::AddImage(*card, style.colors.panel, style.sprites.window);
    // The card is 1000 high, so its top edge is at 500. A title 110 high at 420 spans 365 to 475
    // and stays inside it.
    Label(card, "Title", {700.0f, 110.0f}, {0.0f, 420.0f}, titleKey, engine::TextAnchor::MiddleCenter)
        ->SetFontStyle(engine::FontStyle::Bold);
    *close = Button(card, "Close", UIPanelKit::CloseButtonSize, {310.0f, 420.0f}, "Popup/Close", Kind::Close);
    return cover;
}

} // namespace

UIOptionPanel* UIOptionPanelBuilder::Build(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    UIOptionPanel* panel = nullptr;
    // Declared outside the batch because the root is still needed after the batch has ended.
    UIPanelKit::Window window;
    {
        // The batch stays open until the handles below are filled. The Awake methods read their
        // handles once to subscribe, so a button assigned after its owner's Awake would get no
        // handler.
        engine::SpawnBatch batch;
        window = UIPanelKit::CreateWindow(canvas, "Option", WindowSize, Ui("Option/Title"));
        if (window.title != nullptr)
            UILocalizedText::Attach(*window.title, "Option/Title");
        if (window.close != nullptr)
            if (auto* closeLabel = window.close->gameObject().GetComponentInChildren<engine::Text>())
                UILocalizedText::Attach(*closeLabel, "Popup/Close");
        panel = window.root->AddComponent<UIOptionPanel>();
        UIPanelKit::AttachClose(window, *panel);
        engine::GameObject* body = window.body;

        // The centre of the current row, moved down by 140 each time: 620, 480, 340, 200 and 60
        // for the five setting rows. Labels are 110 high, which leaves 30 between them.
        float y = 620.0f;
        const float step = 140.0f;
        Label(body, "BGMLabel", RowLabelSize, {LabelX, y}, "Option/BGM");
        panel->bgmSlider = VolumeSlider(body, "BGM", {ControlX, y});
        y -= step;
        Label(body, "SFXLabel", RowLabelSize, {LabelX, y}, "Option/SFX");
        panel->sfxSlider = VolumeSlider(body, "SFX", {ControlX, y});
        y -= step;
        Label(body, "PushLabel", RowLabelSize, {LabelX, y}, "Option/Push");
        panel->pushToggle = Switch(body, "Push", {ControlX, y});
        y -= step;
        Label(body, "LocalPushLabel", RowLabelSize, {LabelX, y}, "Option/LocalPush");
        panel->localPushToggle = Switch(body, "LocalPush", {ControlX, y});
        y -= step;
        Label(body, "LanguageLabel", RowLabelSize, {LabelX, y}, "Option/Language");
        panel->btnLanguage =
            Button(body, "Language", {400.0f, 110.0f}, {ControlX, y}, "Option/LanguageName", Kind::Second);
        // The extra 40 sets the links apart from the settings: 60 - 180 puts their first row at
        // -120, and the next two follow at -260 and -400.
        y -= step + 40.0f;
        // Half of 400 + 40 is 220, so the columns are centred at -220 and 220. The buttons span
        // -420 to -20 and 20 to 420, with the 40 units between them.
        const float left = -(LinkButtonSize.x + 40.0f) * 0.5f;
        const float right = -left;
        panel->btnCoupon = Button(body, "Coupon", LinkButtonSize, {left, y}, "Option/Coupon", Kind::Main);
        panel->btnServiceCenter =
            Button(body, "ServiceCenter", LinkButtonSize, {right, y}, "Option/ServiceCenter", Kind::Second);
        y -= step;
        panel->btnDiscord = Button(body, "Discord", LinkButtonSize, {left, y}, "Option/Community", Kind::Second);
        panel->btnPrivacyPolicy =
            Button(body, "PrivacyPolicy", LinkButtonSize, {right, y}, "Option/PrivacyPolicy", Kind::Second);
        y -= step;
        panel->btnWithdraw = Button(body, "Withdraw", LinkButtonSize, {0.0f, y}, "Option/Withdraw", Kind::Danger);

        // The language selector: one button per language, named in that language.
        engine::Button* closeSelector = nullptr;
        engine::GameObject* selectorObject = Overlay(body, "LanguageSelector", "Option/Language", &closeSelector);
        auto* selector = selectorObject->AddComponent<UILanguageSelector>();
        selector->btnClose = closeSelector;
        // Relies on Overlay creating the card before any other child of the cover.
        engine::GameObject* selectorCard = selectorObject->Children().front();
        // Codes and names are matched by position, so a new language needs an entry at the same
        // place in both arrays and a higher loop bound. The names are plain text and not keys, so
        // they read the same whichever language is shown.
        const std::string codes[] = {
            std::string(LocalizationUtility::English), std::string(LocalizationUtility::Korean),
            std::string(LocalizationUtility::Indonesian), std::string(LocalizationUtility::Chinese)};
        const char* names[] = {"English", "한국어", "Bahasa Indonesia", "简体中文"};
        for (int i = 0; i < 4; ++i) {
            // The four cells sit at 220, 50, -120 and -290. Each is 140 high, so they are 30
            // apart, and the last ends at -360, above the card's lower edge at -500.
            engine::GameObject* cell = WidgetFactory::CreateCentred("Language " + codes[i], selectorCard,
                                                                    {600.0f, 140.0f}, {0.0f, 220.0f - 170.0f * i});
            // One image serves twice: as the button's target graphic and as the one that Refresh
            // recolours for the chosen language.
            engine::Image* image = WidgetFactory::AddImage(*cell, style.colors.tab, style.sprites.button);
            auto* button = cell->AddComponent<engine::Button>();
            button->SetTargetGraphic(image);
            engine::Text* name =
                WidgetFactory::AddText(*WidgetFactory::CreateStretched("Text", cell), style.textSizes.button,
                                       engine::TextAnchor::MiddleCenter, style.colors.ink);
            name->SetText(names[i]);
            // The text is stretched over the cell, so it must let touches through to the button.
            name->SetRaycastTarget(false);
            // Must happen before the selector's Awake, which subscribes only the entries it finds
            // in this list.
            selector->buttons.push_back({codes[i], button, image});
        }
        panel->languageSelector = selector;

        // The coupon entry.
        engine::Button* closeCoupon = nullptr;
        engine::GameObject* couponObject = Overlay(body, "CouponInput", "Option/Coupon", &closeCoupon);
        auto* coupon = couponObject->AddComponent<UIInputCoupon>();
        coupon->btnClose = closeCoupon;
        engine::GameObject* couponCard = couponObject->Children().front();
        Label(couponCard, "Hint", {700.0f, 160.0f}, {0.0f, 200.0f}, "Option/CouponHint",
              engine::TextAnchor::MiddleCenter);
        engine::GameObject* fieldObject =
            WidgetFactory::CreateCentred("InputCoupon", couponCard, {680.0f, 130.0f}, {0.0f, 20.0f});
        WidgetFactory::AddImage(*fieldObject, style.colors.card, style.sprites.card);
        auto* field = fieldObject->AddComponent<engine::InputField>();
        engine::Text* typed =
            Label(fieldObject, "Text", {640.0f, 120.0f}, {}, nullptr, engine::TextAnchor::MiddleCenter);
        // Has the same size and place as the typed text, so the hint appears just where the code
        // will.
        engine::Text* placeholder = Label(fieldObject, "Placeholder", {640.0f, 120.0f}, {}, "Option/CouponPlaceholder",
                                          engine::TextAnchor::MiddleCenter);
        placeholder->SetColor(style.colors.mutedInk);
        field->SetTextComponent(typed);
        field->SetPlaceholder(placeholder);
        // Codes longer than 32 characters cannot be entered in full.
        field->SetCharacterLimit(32);
        coupon->inputCoupon = field;
        coupon->btnCoupon =
            Button(couponCard, "Redeem", {400.0f, 130.0f}, {0.0f, -220.0f}, "Option/Redeem", Kind::Main);
        coupon->localNothingGranted = Ui("Option/CouponNothing");
        panel->inputCoupon = coupon;
        // Both sub-panels start hidden; their own Open methods activate them on a click.
        selectorObject->SetActive(false);
        couponObject->SetActive(false);
    }
    // Hides the whole window once the batch is finished, so the caller gets a panel that stays out
    // of sight until it is opened.
    window.root->SetActive(false);
    return panel;
}

// Names each "Option/" key used above once, even those used twice, such as "Option/Language" for
// the row and the overlay title. "Popup/Close" is used here too but not listed. A new option text
// has to be added by hand to keep the list complete. The views point at string literals, so they
// stay valid after the call.
std::vector<std::string_view> UIOptionPanelBuilder::TextKeys() {
    return {"Option/Title",         "Option/BGM",
            "Option/SFX",           "Option/Push",
            "Option/LocalPush",     "Option/Language",
            "Option/LanguageName",  "Option/Coupon",
            "Option/ServiceCenter", "Option/Community",
            "Option/PrivacyPolicy", "Option/Withdraw",
            "Option/CouponHint",    "Option/CouponPlaceholder",
            "Option/Redeem",        "Option/CouponNothing"};
}
