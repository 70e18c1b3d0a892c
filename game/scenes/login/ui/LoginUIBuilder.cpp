/*
 * Assembles the login interface in code, from the back to the front: the title screen, then the
 * panels and popups, then the manager that receives handles to them. Each panel is put together
 * inside a spawn batch, where its component is added first and its widget fields are filled in
 * afterwards, and its root is deactivated once the batch has closed. Positions are offsets from
 * the parent's centre with y pointing up, so the numbers in one box have to be changed together.
 */
#include "game/scenes/login/ui/LoginUIBuilder.h"

#include "game/scenes/login/ui/LoginUIManager.h"
#include "game/scenes/login/ui/UIAuthLoginPanel.h"
#include "game/scenes/login/ui/UIMappingPopup.h"
#include "game/scenes/login/ui/UINicknamePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "services/PlatformLogin.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/PanelAnimation.h"
#include "vantor/UI/UIConfirmPanelBuilder.h"
#include "vantor/UI/WidgetFactory.h"

#include <string>

namespace {

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

constexpr engine::Color kSky{0.80f, 0.90f, 0.96f, 1.0f};
constexpr engine::Color kMeadow{0.62f, 0.82f, 0.55f, 1.0f};
constexpr engine::Color kInk{0.22f, 0.18f, 0.16f, 1.0f};
// Black at half opacity: the scene behind a dimmed panel stays visible at half its brightness.
constexpr engine::Color kBackdrop{0.0f, 0.0f, 0.0f, 0.5f};
constexpr engine::Color kBox{0.98f, 0.96f, 0.92f, 1.0f};
constexpr engine::Color kField{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kPlaceholder{0.62f, 0.60f, 0.58f, 1.0f};
constexpr engine::Color kRefusal{0.80f, 0.24f, 0.20f, 1.0f};
constexpr engine::Color kFirstProvider{0.30f, 0.56f, 0.78f, 1.0f};
constexpr engine::Color kSecondProvider{0.56f, 0.44f, 0.74f, 1.0f};
constexpr engine::Color kGuest{0.62f, 0.60f, 0.58f, 1.0f};
constexpr engine::Color kConfirm{0.36f, 0.66f, 0.42f, 1.0f};

// The height of 140 is tied to the spacing of the provider buttons, which are 170 apart and so
// leave gaps of 30.
constexpr engine::Vector2 kProviderButton{760.0f, 140.0f};
constexpr engine::Vector2 kPopupButton{620.0f, 120.0f};
constexpr int kTitleFont = 110;
constexpr int kHeadingFont = 56;
constexpr int kBodyFont = 44;
constexpr int kButtonFont = 50;

// The key is looked up once, while the interface is built. The labels receive the finished string,
// so this code does not update them when the language changes later.
std::string Text(const char* key) {
    return LocalizationData(LocalizationTable::UI, key).GetLocalizedString();
}

engine::Text* AddLabel(engine::GameObject* parent, const char* name, engine::Vector2 size, engine::Vector2 position,
                       int fontSize, engine::Color color) {
    engine::GameObject* object = WidgetFactory::CreateCentred(name, parent, size, position);
    engine::Text* text = WidgetFactory::AddText(*object, fontSize, engine::TextAnchor::MiddleCenter, color);
    // Long translations break into further lines within the label's width instead of running out
    // of the box.
    text->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Wrap);
    return text;
}

engine::Button* AddButton(engine::GameObject* parent, const char* name, engine::Vector2 size, engine::Vector2 position,
                          engine::Color color, const char* labelKey) {
    // The factory hands the button's label back through its last argument, which is how the
    // localized text gets onto it.
    engine::Text* label = nullptr;
    engine::Button* button = WidgetFactory::CreateButton(name, parent, size, position, color, kButtonFont, &label);
    label->SetText(Text(labelKey));
    return button;
}

// A panel's root: it covers the canvas, dims what is behind it when asked, and opens and closes animated.
engine::GameObject* PanelRoot(engine::GameObject* canvas, const char* name, bool dimmed) {
    engine::GameObject* root = WidgetFactory::CreateStretched(name, canvas);
    // Without the backdrop the title screen keeps its full brightness, as behind the provider
    // panel.
    if (dimmed)
        WidgetFactory::AddImage(*root, kBackdrop);
    Vantor::UI::PanelAnimation::Attach(*root);
    return root;
}

void BuildTitleScreen(engine::GameObject* canvas) {
    WidgetFactory::AddImage(*WidgetFactory::CreateStretched("Sky", canvas), kSky);
    engine::GameObject* meadow = WidgetFactory::CreateWidget("Meadow", canvas);
    auto& rect = engine::RectTransform::Ensure(*meadow);
    // The anchors are fractions of the canvas: full width and the lowest 35 percent of the height,
    // which is 756 of the 2160 reference units. The zero size delta below adds nothing to that
    // area, so the meadow follows the canvas when its shape differs.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.35f});
    rect.SetSizeDelta({0.0f, 0.0f});
    WidgetFactory::AddImage(*meadow, kMeadow);
    // Centred 620 above the middle and 200 high, the title covers 520 to 720, clear of the
    // provider box below the centre.
    engine::Text* title = AddLabel(canvas, "Title", {960.0f, 200.0f}, {0.0f, 620.0f}, kTitleFont, kInk);
    title->SetText(LocalizationData(LocalizationTable::UI, "App/Title").GetLocalizedString());
    title->SetFontStyle(engine::FontStyle::Bold);
}

UIAuthLoginPanel* BuildProviderPanel(engine::GameObject* canvas) {
    UIAuthLoginPanel* panel = nullptr;
    engine::GameObject* root = nullptr;
    {
        // The batch spans the adding of the component and the filling of its fields; keep new
        // field assignments inside this scope.
        engine::SpawnBatch batch;
        root = PanelRoot(canvas, "UIAuthLoginPanel", false);
        panel = root->AddComponent<UIAuthLoginPanel>();
        // The box reaches from 40 to 800 units below the canvas centre (-420 plus and minus 380),
        // which leaves the title uncovered.
        engine::GameObject* box = WidgetFactory::CreateCentred("Box", root, {880.0f, 760.0f}, {0.0f, -420.0f});
        WidgetFactory::AddImage(*box, kBox);
        AddLabel(box, "Heading", {800.0f, 110.0f}, {0.0f, 290.0f}, kHeadingFont, kInk)->SetText(Text("Login/Heading"));
        // The heights 120, -50 and -220 are the ones UIAuthLoginPanel::ArrangeButtons sets again
        // at each opening. A different height given here would last until the first opening, so
        // change both places together.
        panel->btnGoogle =
            AddButton(box, "FirstProvider", kProviderButton, {0.0f, 120.0f}, kFirstProvider, "Login/Provider/PetalID");
        panel->btnApple = AddButton(box, "SecondProvider", kProviderButton, {0.0f, -50.0f}, kSecondProvider,
                                    "Login/Provider/TownKey");
        panel->btnGuest =
            AddButton(box, "Guest", kProviderButton, {0.0f, -220.0f}, kGuest, "Login/Provider/Guest");
        // The providers bound to the buttons are the platform login's local ones.
        const engine::Handle<UIAuthLoginPanel> target(panel);
        // The handlers hold a handle instead of the raw pointer, so a click that comes after the
        // panel is gone finds null and does nothing.
        panel->btnGoogle.Get()->onClick.Subscribe([target] {
            if (UIAuthLoginPanel* p = target.Get())
                p->OnClickProvider(std::string(Services::PlatformLogin::ProviderPetal));
        });
        panel->btnApple.Get()->onClick.Subscribe([target] {
            if (UIAuthLoginPanel* p = target.Get())
                p->OnClickProvider(std::string(Services::PlatformLogin::ProviderTown));
        });
        // The guest button takes the path through OnClickGuest, which asks for a confirmation
        // before the provider name is passed on.
        panel->btnGuest.Get()->onClick.Subscribe([target] {
            if (UIAuthLoginPanel* p = target.Get())
                p->OnClickGuest(std::string(Services::PlatformLogin::ProviderGuest));
        });
    }
    // The panel starts hidden and waits for its Open; the pointer returned stays usable for the
    // manager's field.
    root->SetActive(false);
    return panel;
}

UINicknamePanel* BuildNicknamePanel(engine::GameObject* canvas) {
    UINicknamePanel* panel = nullptr;
    engine::GameObject* root = nullptr;
    {
        engine::SpawnBatch batch;
        root = PanelRoot(canvas, "UINicknamePanel", true);
        panel = root->AddComponent<UINicknamePanel>();
        // No offset is given, so the box sits at the default position. Its half height of 450 is
        // the limit for the offsets below: the heading at 350 ends at 405.
        engine::GameObject* box = WidgetFactory::CreateCentred("Box", root, {900.0f, 900.0f});
        WidgetFactory::AddImage(*box, kBox);
        engine::Text* heading = AddLabel(box, "Heading", {820.0f, 110.0f}, {0.0f, 350.0f}, kHeadingFont, kInk);
        heading->SetText(Text("Login/Nickname/Title"));
        heading->SetFontStyle(engine::FontStyle::Bold);
        AddLabel(box, "Hint", {820.0f, 140.0f}, {0.0f, 220.0f}, kBodyFont, kInk)->SetText(Text("Login/Nickname/Hint"));

        // The input field is three layers: this background, the typed text and the placeholder.
        // Both labels are 720 x 120 inside 760 x 130, which leaves a margin of 20 at the sides and
        // 5 above and below.
        engine::GameObject* fieldObject = WidgetFactory::CreateCentred("InputNickname", box, {760.0f, 130.0f},
                                                                       {0.0f, 60.0f});
        WidgetFactory::AddImage(*fieldObject, kField);
        auto* field = fieldObject->AddComponent<engine::InputField>();
        engine::Text* typed = AddLabel(fieldObject, "Text", {720.0f, 120.0f}, {}, kHeadingFont, kInk);
        engine::Text* placeholder =
            AddLabel(fieldObject, "Placeholder", {720.0f, 120.0f}, {}, kHeadingFont, kPlaceholder);
        placeholder->SetText(Text("Login/Nickname/Placeholder"));
        // The field has to be told which label shows the typed text and which the placeholder, as
        // both are plain children of the same object.
        field->SetTextComponent(typed);
        field->SetPlaceholder(placeholder);
        panel->inputNickname = field;

        // Left without text here. It covers -130 to -30, between the lower edge of the field at -5
        // and the upper edge of the button at -240.
        panel->txtResult = AddLabel(box, "Result", {820.0f, 100.0f}, {0.0f, -80.0f}, kBodyFont, kRefusal);
        panel->btn = AddButton(box, "Confirm", kPopupButton, {0.0f, -300.0f}, kConfirm, "Login/Nickname/Confirm");
    }
    root->SetActive(false);
    return panel;
}

UIMappingPopup* BuildMappingPopup(engine::GameObject* canvas) {
    UIMappingPopup* popup = nullptr;
    engine::GameObject* root = nullptr;
    {
        // UIMappingPopup::Awake subscribes to the three buttons and skips an empty handle, so they
        // must be assigned before it runs; a button assigned later would not answer.
        engine::SpawnBatch batch;
        root = PanelRoot(canvas, "UIMappingPopup", true);
        popup = root->AddComponent<UIMappingPopup>();
        engine::GameObject* box = WidgetFactory::CreateCentred("Box", root, {900.0f, 900.0f});
        WidgetFactory::AddImage(*box, kBox);
        AddLabel(box, "Text", {820.0f, 260.0f}, {0.0f, 270.0f}, kBodyFont, kInk)->SetText(Text("Login/Mapping/Text"));
        // The buttons are 160 apart and 120 high, so the gaps are 40; the last one ends at -340,
        // inside the box edge at -450.
        popup->btnChangeLogin =
            AddButton(box, "ChangeLogin", kPopupButton, {0.0f, 40.0f}, kFirstProvider, "Login/Mapping/ChangeLogin");
        popup->btnMappingForcibly = AddButton(box, "MappingForcibly", kPopupButton, {0.0f, -120.0f}, kSecondProvider,
                                              "Login/Mapping/MappingForcibly");
        popup->btnCancel = AddButton(box, "Cancel", kPopupButton, {0.0f, -280.0f}, kGuest, "Popup/Cancel");
    }
    root->SetActive(false);
    return popup;
}

} // namespace

LoginUIManager* LoginUIBuilder::Build() {
    engine::GameObject* canvas = WidgetFactory::CreateScreenCanvas("LoginCanvas", CanvasSortingOrder);
    // The title screen goes first because everything built after it on this canvas belongs in
    // front of it.
    BuildTitleScreen(canvas);
    UIAuthLoginPanel* providers = BuildProviderPanel(canvas);
    UINicknamePanel* nickname = BuildNicknamePanel(canvas);
    UIMappingPopup* mapping = BuildMappingPopup(canvas);

    // Both boxes come from the same builder. The notification is built without a cancel button,
    // which matches OpenNotification passing an empty cancel text.
    Vantor::UI::UIConfirmPanelBuilder::Options confirmOptions;
    confirmOptions.name = "Confirm";
    auto* confirm = Vantor::UI::UIConfirmPanelBuilder::Build(canvas, confirmOptions);
    Vantor::UI::UIConfirmPanelBuilder::Options notificationOptions;
    notificationOptions.name = "Notification";
    notificationOptions.withCancel = false;
    auto* notification = Vantor::UI::UIConfirmPanelBuilder::Build(canvas, notificationOptions);

    LoginUIManager* manager = nullptr;
    {
        engine::SpawnBatch batch;
        // The manager comes last because its fields take the panels built above; they are set in
        // the same batch that adds it.
        manager = engine::GameObject::Create("LoginUIManager", canvas)->AddComponent<LoginUIManager>();
        manager->ahtuLogin = providers;
        manager->nickname = nickname;
        manager->mapping = mapping;
        manager->confirm = confirm;
        manager->notification = notification;
    }
    return manager;
}
