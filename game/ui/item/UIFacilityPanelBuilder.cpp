/*
 * Lays out the facility panel as a window whose parts are placed by fixed offsets from the top and
 * bottom of its body, and hands each part to the UIFacilityPanel that drives it. Build wraps
 * BuildShown: the inner function creates everything active, and the outer one hides the result.
 * Nothing is filled in with a facility here, since that waits for the panel's Open. The texts come
 * from localization keys, which TextKeys lists again for callers that need them all.
 */
#include "game/ui/item/UIFacilityPanelBuilder.h"

#include "game/ui/UIPanelKit.h"
#include "game/ui/UIPriceButton.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/item/UIFacilityPanel.h"

#include "engine/core/SpawnBatch.h"
#include "vantor/UI/WidgetFactory.h"

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

namespace {

// Best fit shrinks a long text from fontSize down to 32, so a translation longer than expected
// stays inside its box.
engine::Text* TextBox(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                      engine::Vector2 position, int fontSize, engine::Color color) {
    engine::GameObject* object = WidgetFactory::CreateCentred(name, parent, size, position);
    engine::Text* text = WidgetFactory::AddText(*object, fontSize, engine::TextAnchor::MiddleCenter, color);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(32);
    text->SetResizeTextMaxSize(fontSize);
    return text;
}

} // namespace

UIFacilityPanel* UIFacilityPanelBuilder::Build(engine::GameObject* canvas) {
    UIFacilityPanel* panel = BuildShown(canvas);
    // Every part has woken up; the panel waits hidden until it is opened.
    panel->gameObject().SetActive(false);
    return panel;
}

UIFacilityPanel* UIFacilityPanelBuilder::BuildShown(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    // The batch stays open until this function returns, so the panel's handles are all set before
    // it ends. Build may hide the panel only after that.
    engine::SpawnBatch batch;
    const UIPanelKit::Window window =
        UIPanelKit::CreateWindow(canvas, "FacilityPanel", {Width, Height}, UIText("FacilityPanel/Title"));
    auto* panel = window.root->AddComponent<UIFacilityPanel>();
    UIPanelKit::AttachClose(window, *panel);

    const float bodyWidth = Width - 2.0f * style.margins.panel;
    // Half the body's height, used as the distance from its centre to its upper edge. The icon,
    // 280 high and centred at top - 150, therefore starts 10 below that edge.
    const float top = (Height - UIPanelKit::TitleBarHeight - style.margins.panel) * 0.5f;
    engine::GameObject* body = window.body;

    engine::GameObject* icon = WidgetFactory::CreateCentred("Icon", body, {280.0f, 280.0f}, {0.0f, top - 150.0f});
    panel->icon = WidgetFactory::AddImage(*icon, engine::Color::White());
    panel->txtName =
        TextBox(body, "Name", {bodyWidth, 90.0f}, {0.0f, top - 345.0f}, style.textSizes.title, style.colors.ink);
    panel->txtName.Get()->SetFontStyle(engine::FontStyle::Bold);
    panel->txtDescription = TextBox(body, "Description", {bodyWidth, 160.0f}, {0.0f, top - 480.0f},
                                    style.textSizes.body, style.colors.mutedInk);
    panel->txtParameter =
        TextBox(body, "Parameters", {bodyWidth, 230.0f}, {0.0f, top - 690.0f}, style.textSizes.body, style.colors.ink);
    panel->txtParameter.Get()->SetSupportRichText(true);
    panel->txtParameter.Get()->SetAlignment(engine::TextAnchor::MiddleLeft);
    panel->txtConditions = TextBox(body, "Conditions", {bodyWidth, 110.0f}, {0.0f, top - 870.0f}, style.textSizes.body,
                                   style.colors.insufficient);

    const engine::Vector2 actionSize{600.0f, 130.0f};
    // Buy, Use and the pair InUse and Release share this row, so they overlap if shown together.
    // Ads sits 180 higher; with buttons 130 high that leaves a gap of 50.
    const float actionY = -top + 120.0f;
    const UIPanelKit::PriceRow buy =
        UIPanelKit::CreatePriceRow(body, "Buy", actionSize, {0.0f, actionY}, UIText("FacilityPanel/Buy"));
    panel->uiBuyButton = buy.price;
    panel->txtInsufficient = buy.note;
    using Kind = UIPanelKit::ButtonKind;
    panel->btnAds = UIPanelKit::CreateButton(body, "Ads", actionSize, {0.0f, actionY + 180.0f},
                                             UIText("FacilityPanel/Ads"), Kind::Second);
    panel->btnUse =
        UIPanelKit::CreateButton(body, "Use", actionSize, {0.0f, actionY}, UIText("FacilityPanel/Use"), Kind::Main);
    // Two buttons with 40 between them fill the body's width: each centre lies (half + 40) / 2
    // from the middle, so the inner edges are 20 from it.
    const float half = (bodyWidth - 40.0f) * 0.5f;
    panel->btnInUse = UIPanelKit::CreateButton(body, "InUse", {half, 130.0f}, {-(half + 40.0f) * 0.5f, actionY},
                                               UIText("FacilityPanel/InUse"), Kind::Close);
    panel->btnRelease = UIPanelKit::CreateButton(body, "Release", {half, 130.0f}, {(half + 40.0f) * 0.5f, actionY},
                                                 UIText("FacilityPanel/Release"), Kind::Danger);
    panel->localReleaseConfirm = UIText("FacilityPanel/ReleaseConfirm");
    return panel;
}

// Must name each key passed to UIText in BuildShown; a key added there belongs here too.
std::vector<std::string_view> UIFacilityPanelBuilder::TextKeys() {
    return {"FacilityPanel/Title", "FacilityPanel/Buy",     "FacilityPanel/Ads",           "FacilityPanel/Use",
            "FacilityPanel/InUse", "FacilityPanel/Release", "FacilityPanel/ReleaseConfirm"};
}
