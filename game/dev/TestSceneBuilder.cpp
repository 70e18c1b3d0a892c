/*
 * Registers a scene whose build callback first creates the application data and the REST connector
 * on one server address, then the test scene component with its settings, and last the screen. The
 * screen is driven by a table of handler buttons: the table's length sets the height of the button
 * column, and the log area takes the space left below it. A click goes through a handle to the
 * scene component, while the log area is fed by the log itself and not by the handlers.
 */
#include "game/dev/TestSceneBuilder.h"

#include "game/dev/TestScene.h"
#include "game/dev/TestSceneLogView.h"
#include "game/dev/TestSceneSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RichText.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/tables/TableContainer.h"
#include "vantor/Network/APIConnector.h"
#include "vantor/UI/WidgetFactory.h"

#include <iterator>
#include <utility>

namespace {

using Handler = void (TestScene::*)();

// One button per handler, top to bottom; the object is named after the handler, the label says what it does.
struct HandlerButton {
    std::string_view handlerName;
    std::string_view label;
    Handler handler;
};

// Table order is screen order, and the number of rows feeds the layout: a ninth row would make the
// column 118 units taller and the log area 118 units shorter, with no other line to change.
constexpr HandlerButton kButtons[] = {
    {"OnBtnTest", "Log in, then upload test animals and user", &TestScene::OnBtnTest},
    {"OnBtnMultipleFetchTest", "Fetch the World record", &TestScene::OnBtnMultipleFetchTest},
    {"OnBtnLoginReq", "Log in with the second account", &TestScene::OnBtnLoginReq},
    {"OnBtnGetMailBox", "Mark the test mail read", &TestScene::OnBtnGetMailBox},
    {"OnBtnGetFriendList", "Friend list", &TestScene::OnBtnGetFriendList},
    {"OnBtnGetReceiveFriendRequestList", "Received friend requests", &TestScene::OnBtnGetReceiveFriendRequestList},
    {"OnBtnSearchFriendList", "Search the test nickname", &TestScene::OnBtnSearchFriendList},
    {"OnBtnSendFriendRequest", "Send a friend request", &TestScene::OnBtnSendFriendRequest},
};

// Reference units of the screen canvas (1080 x 2160).
constexpr float kMargin = 40.0f;
constexpr float kGap = 30.0f;
constexpr float kTitleHeight = 90.0f;
constexpr float kButtonHeight = 104.0f;
constexpr float kButtonSpacing = 14.0f;
constexpr float kLogPadding = 24.0f;
constexpr int kTitleFont = 40;
constexpr int kButtonFont = 42;
constexpr int kLogFont = 30;

constexpr engine::Color kBackground{0.93f, 0.94f, 0.96f, 1.0f};
constexpr engine::Color kInk{0.15f, 0.17f, 0.22f, 1.0f};
constexpr engine::Color kButton{0.24f, 0.42f, 0.70f, 1.0f};
constexpr engine::Color kLogBackground{0.12f, 0.13f, 0.16f, 1.0f};
constexpr engine::Color kLogInk{0.88f, 0.90f, 0.92f, 1.0f};

} // namespace

int TestSceneBuilder::Register(std::string serverUrl) {
    // An empty address is reported but not refused: the scene is still registered and can be
    // opened, and its title then says that no server was given.
    if (serverUrl.empty())
        engine::Log::Warning(engine::Format("{0}::{1}: no server address was given; every request will be refused.",
                                            "TestSceneBuilder", "Register"));
    // The address is captured by value because the callback can run long after Register has
    // returned and its parameter is gone.
    return engine::SceneManager::Register(std::string(SceneName), [serverUrl](engine::Scene&) {
        // The connector reads the server from these settings at every request, so both point at the same server.
        AppDataManager::CreateFromContent([&serverUrl](AppSettingContainer& settings) {
            settings.system.developOnly = true;
            settings.system.developServerURL = serverUrl;
        });

        auto* connector = engine::GameObject::Create("APIConnector")->AddComponent<Vantor::Network::APIConnector>();
        connector->SetSettings(true, std::string(), serverUrl);

        auto* scene = engine::GameObject::Create("TestScene")->AddComponent<TestScene>();
        // The success flag of the pair is dropped on purpose: the settings hold whatever could be
        // read, and the scene is built either way.
        scene->settings = TestSceneSettings::LoadFromContent().second;
        BuildInterface(*scene, serverUrl);
    });
}

// Lays the screen out from the top down with fixed heights, so each block's position is the sum of
// those above it; the log area alone stretches with the canvas.
void TestSceneBuilder::BuildInterface(TestScene& scene, const std::string& serverUrl) {
    using Vantor::UI::WidgetFactory;
    engine::GameObject* canvas = WidgetFactory::CreateScreenCanvas("TestSceneCanvas", 0);
    WidgetFactory::AddImage(*WidgetFactory::CreateStretched("Background", canvas), kBackground);

    // The title says where the requests go; the address is the developer's own text, so it is escaped.
    engine::GameObject* title = WidgetFactory::CreateWidget("Title", canvas);
    PlaceBelowTop(engine::RectTransform::Ensure(*title), kMargin, kTitleHeight);
    WidgetFactory::AddText(*title, kTitleFont, engine::TextAnchor::MiddleLeft, kInk)
        ->SetText(engine::RichText::Escape("REST test scene: " +
                                           (serverUrl.empty() ? std::string("no server given") : serverUrl)));

    engine::GameObject* column = WidgetFactory::CreateWidget("Buttons", canvas);
    // 40 + 90 + 30 = 160 units below the top edge.
    const float columnTop = kMargin + kTitleHeight + kGap;
    // There is one gap fewer than there are buttons, hence the subtraction: 8 * (104 + 14) - 14 =
    // 930 units.
    const float columnHeight =
        static_cast<float>(std::size(kButtons)) * (kButtonHeight + kButtonSpacing) - kButtonSpacing;
    PlaceBelowTop(engine::RectTransform::Ensure(*column), columnTop, columnHeight);
    auto* layout = column->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(kButtonSpacing);
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildAlignment(engine::TextAnchor::UpperCenter);

    // The click closures hold a handle instead of a raw pointer, so a click that comes after the
    // scene component is gone finds null and does nothing.
    const engine::Handle<TestScene> target(&scene);
    for (const HandlerButton& entry : kButtons) {
        engine::Text* label = nullptr;
        engine::Button* button = WidgetFactory::CreateButton(std::string(entry.handlerName), column,
                                                             {0.0f, kButtonHeight}, {}, kButton, kButtonFont, &label);
        // The layout group controls the children's height and does not expand them, so each button
        // has to state its height here; it must equal the one used for columnHeight or the column
        // and the log area would no longer meet as computed.
        button->gameObject().AddComponent<engine::LayoutElement>()->SetPreferredHeight(kButtonHeight);
        label->SetText(std::string(entry.label));
        const Handler handler = entry.handler;
        button->onClick.Subscribe([target, handler] {
            if (TestScene* scene = target.Get())
                (scene->*handler)();
        });
    }

    engine::GameObject* area = WidgetFactory::CreateWidget("Log", canvas);
    auto& areaRect = engine::RectTransform::Ensure(*area);
    areaRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    areaRect.SetOffsetMin({kMargin, kMargin});
    // Offsets from the top right corner are negative going inwards. The top edge lies 160 + 930 +
    // 30 = 1120 units down, which on a canvas 2160 high leaves 2160 - 1120 - 40 = 1000 units for
    // the log.
    areaRect.SetOffsetMax({-kMargin, -(columnTop + columnHeight + kGap)});
    WidgetFactory::AddImage(*area, kLogBackground);
    // The text sits on a child object so that it can be inset from the panel's edges by the
    // padding.
    engine::GameObject* lines = WidgetFactory::CreateWidget("Lines", area);
    auto& linesRect = engine::RectTransform::Ensure(*lines);
    linesRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    linesRect.SetOffsetMin({kLogPadding, kLogPadding});
    linesRect.SetOffsetMax({-kLogPadding, -kLogPadding});
    engine::Text* text = WidgetFactory::AddText(*lines, kLogFont, engine::TextAnchor::UpperLeft, kLogInk);
    // Text starts at the top and is cut at the bottom, where the newest lines are, so the font
    // size, the area's height and TestSceneLogView::MaxLines have to be changed together.
    text->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Wrap);
    text->SetVerticalOverflow(engine::Text::VerticalOverflow::Truncate);
    text->SetText(std::string(TestSceneLogView::EmptyHint));
    // The label is wired after the component has been added; this is harmless because the view
    // stores incoming lines and touches the label in Update alone, through a handle it checks.
    area->AddComponent<TestSceneLogView>()->text = text;
}

// Both anchors lie on the parent's top edge, so the width follows the parent and the height is
// absolute. The size delta is relative to the parent's width: 1080 - 2 * 40 = 1000 units. With the
// pivot on the top edge and y pointing up, -top moves the rectangle down; the title, with top 40
// and height 90, covers 40 to 130.
void TestSceneBuilder::PlaceBelowTop(engine::RectTransform& rect, float top, float height) {
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({-2.0f * kMargin, height});
    rect.SetAnchoredPosition({0.0f, -top});
}
