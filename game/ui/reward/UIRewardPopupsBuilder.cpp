/*
 * Builds the reward popups in code: each builder creates a window on the canvas, adds the panel
 * component, lays out the widgets, stores them in the panel's handles and returns the panel
 * hidden. The helpers at the top share the geometry: AddBottomButton works up from the body's
 * bottom edge, AddBand down from its top edge, and BelowTop turns a distance from the top into a
 * position relative to the centre. Creation and wiring happen inside a SpawnBatch scope, and the
 * root is deactivated only after that scope has ended.
 */
#include "game/ui/reward/UIRewardPopupsBuilder.h"

#include "game/ui/UIManagedItem.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/reward/UIAcquisitionNotification.h"
#include "game/ui/reward/UIAdsRewardPanel.h"
#include "game/ui/reward/UIRandomBoxResult.h"
#include "game/ui/reward/UIRewardPopup.h"
#include "game/ui/reward/UIRewardScrollerCell.h"
#include "game/ui/reward/UIRewardScrollerController.h"
#include "game/ui/reward/UIRewardScrollerView.h"
#include "game/ui/reward/UISkipableRewardedAdPopup.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingScrollList.h"
#include "vantor/UI/WidgetFactory.h"

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

namespace {

// Window sizes include the title bar and the margins; BodyHeight and BodyWidth take those off to
// get the room left for content.
constexpr engine::Vector2 RewardWindowSize{900.0f, 1300.0f};
constexpr engine::Vector2 SmallWindowSize{880.0f, 1080.0f};
constexpr engine::Vector2 ItemCardSize{360.0f, 420.0f};
constexpr engine::Vector2 PictureSize{360.0f, 360.0f};
constexpr float RewardGap = 24.0f;

// A kit button along the bottom of `body`, `x` from its centre, in the style's button size.
engine::Button* AddBottomButton(engine::GameObject* body, const char* name, float x, UIPanelKit::ButtonKind kind,
                                const LocalizationData& label, engine::Text** labelOut = nullptr) {
    const UIStyle& style = UIStyle::Shipped();
    // The row is a point without size, anchored to the middle of the body's bottom edge. It gives
    // the button an origin from which x counts left and right, whatever the width of the body.
    engine::GameObject* row = WidgetFactory::CreateWidget(std::string(name) + "Row", body);
    auto& rect = engine::RectTransform::Ensure(*row);
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    // Half a button height up, so that a button centred on this point rests on the bottom edge
    // instead of hanging over it.
    rect.SetAnchoredPosition({0.0f, style.margins.buttonHeight * 0.5f});
    return UIPanelKit::CreateButton(row, name, {style.margins.buttonWidth, style.margins.buttonHeight}, {x, 0.0f},
                                    label, kind, labelOut);
}

// A text across `body` between `top` and `top + height` from its top edge.
engine::Text* AddBand(engine::GameObject* body, const char* name, float top, float height, int fontSize,
                      engine::Color color) {
    engine::GameObject* band = WidgetFactory::CreateWidget(name, body);
    auto& rect = engine::RectTransform::Ensure(*band);
    // Anchored to both top corners, so the width follows the body and a size delta of zero adds
    // nothing to it. Only the height is fixed.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, height});
    // Upwards is positive, so a distance below the top edge becomes a negative position.
    rect.SetAnchoredPosition({0.0f, -top});
    engine::Text* text = WidgetFactory::AddText(*band, fontSize, engine::TextAnchor::MiddleCenter, color);
    // Translations differ in length, so the text is fitted to the band rather than the band to the
    // text.
    text->SetResizeTextForBestFit(true);
    return text;
}

// The centre of a widget of `size` whose top sits `top` below the top edge of a body `bodyHeight` high.
engine::Vector2 BelowTop(float bodyHeight, float top, engine::Vector2 size) {
    // In a body 800 high, a widget 360 high with its top at 24 gets y = 400 - 24 - 180 = 196 above
    // the centre.
    return {0.0f, bodyHeight * 0.5f - top - size.y * 0.5f};
}

float BodyHeight(engine::Vector2 windowSize) {
    // One panel margin comes off the height, as the title bar takes the upper side; the width
    // loses a margin on both sides.
    return windowSize.y - UIPanelKit::TitleBarHeight - UIStyle::Shipped().margins.panel;
}

float BodyWidth(engine::Vector2 windowSize) {
    return windowSize.x - 2.0f * UIStyle::Shipped().margins.panel;
}

} // namespace

UIRewardPopup* UIRewardPopupsBuilder::BuildRewardPopup(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    UIRewardPopup* panel = nullptr;
    UIPanelKit::Window window;
    {
        // UIRewardPopup::Awake subscribes to confirmBtn, which is assigned only after
        // AddComponent. Keep the wiring inside this batch, and the deactivation of the root after
        // it.
        engine::SpawnBatch batch;
        window = UIPanelKit::CreateWindow(canvas, "RewardPopup", RewardWindowSize, UIText("Reward/Title"));
        panel = window.root->AddComponent<UIRewardPopup>();
        UIPanelKit::AttachClose(window, *panel);
        panel->confirmBtn =
            AddBottomButton(window.body, "Confirm", 0.0f, UIPanelKit::ButtonKind::Main, UIText("Reward/OK"));

        // One reward: a card in the middle of the space above the button.
        const float listBottom = style.margins.buttonHeight + RewardGap;
        // The free space starts listBottom above the body's lower edge, so its middle lies half of
        // listBottom above the body's centre. In a body 1000 high with listBottom at 200, the
        // space runs from 200 to 1000 and its middle is 600, which is 100 above the centre at 500.
        engine::GameObject* single =
            WidgetFactory::CreateCentred("SingleReward", window.body, ItemCardSize, {0.0f, listBottom * 0.5f});
        WidgetFactory::AddImage(*single, style.colors.card);
        panel->singleRewardCell = single->AddComponent<UIRewardScrollerCell>();
        // The item is one gap smaller than the card in both directions, 336 by 396, which leaves
        // 12 on each side when centred.
        panel->singleRewardCell.Get()->managedItemContainer =
            UIPanelKit::CreateItem(single, "Item", {ItemCardSize.x - RewardGap, ItemCardSize.y - RewardGap}, {},
                                   UIPanelKit::ItemLayout::Stacked, true);

        // Several: a list of rows over the same space.
        engine::GameObject* viewObject = WidgetFactory::CreateStretched("RewardList", window.body);
        // Only the lower edge is raised, so the list fills the body down to one gap above the
        // button.
        engine::RectTransform::Ensure(*viewObject).SetOffsetMin({0.0f, listBottom});
        auto* view = viewObject->AddComponent<UIRewardScrollerView>();
        engine::GameObject* listObject = WidgetFactory::CreateStretched("Scroller", viewObject);
        WidgetFactory::AddImage(*listObject, style.colors.panel);
        // Clips the rows to the list's rectangle; without it, rows scrolled partly out would be
        // drawn over the title and the button.
        listObject->AddComponent<engine::RectMask2D>();
        auto* scroller = listObject->AddComponent<engine::RecyclingScrollList>();
        scroller->SetSpacing(RewardGap * 0.5f);
        auto* controller = viewObject->AddComponent<UIRewardScrollerController>();
        // The controller sits on the view object and the scroll list on its child, so the two are
        // joined by handle here.
        controller->scroller = scroller;
        controller->rowHeight = RewardRowHeight;
        // The item inside each row is sized from this, so the row height here and the controller's
        // rowHeight must stay the same value.
        const engine::Vector2 rowSize{BodyWidth(RewardWindowSize), RewardRowHeight};
        // The list calls this template after the builder has returned, so rowSize is captured by
        // value and the style is fetched again inside. A reference to a local of the builder would
        // dangle by then.
        controller->cellTemplate = [rowSize](engine::GameObject& parent) -> engine::RecyclingCellView* {
            const UIStyle& style = UIStyle::Shipped();
            // The builder's own batch has ended by the time a cell is made, so each cell opens one
            // to wire its item container.
            engine::SpawnBatch cellBatch;
            engine::GameObject* row = WidgetFactory::CreateWidget("Cell", &parent);
            WidgetFactory::AddImage(*row, style.colors.card);
            auto* cell = row->AddComponent<UIRewardScrollerCell>();
            // The row gives up a gap on the left and the right, 48 in all, but only half a gap
            // above and below, 24 in all.
            cell->managedItemContainer =
                UIPanelKit::CreateItem(row, "Item", {rowSize.x - 2.0f * RewardGap, rowSize.y - RewardGap}, {},
                                       UIPanelKit::ItemLayout::Inline, true);
            return cell;
        };
        view->uiRewardScrollerController = controller;
        panel->view = view;
    }
    window.root->SetActive(false);
    return panel;
}

UIAcquisitionNotification* UIRewardPopupsBuilder::BuildAcquisitionNotification(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    UIAcquisitionNotification* panel = nullptr;
    UIPanelKit::Window window;
    {
        engine::SpawnBatch batch;
        window = UIPanelKit::CreateWindow(canvas, "AcquisitionNotification", SmallWindowSize,
                                          UIText("Reward/Acquisition/Title"));
        panel = window.root->AddComponent<UIAcquisitionNotification>();
        UIPanelKit::AttachClose(window, *panel);
        const float bodyHeight = BodyHeight(SmallWindowSize);
        // The picture takes 24 to 384 below the top edge. The comment band starts another gap
        // lower, at 24 + 360 + 24 = 408, and ends at 628.
        engine::GameObject* picture = WidgetFactory::CreateCentred("Picture", window.body, PictureSize,
                                                                   BelowTop(bodyHeight, RewardGap, PictureSize));
        // A white tint leaves the colours of the sprite set by Open unchanged.
        panel->image = WidgetFactory::AddImage(*picture, engine::Color::White());
        panel->txtComment = AddBand(window.body, "Comment", RewardGap + PictureSize.y + RewardGap, 220.0f,
                                    style.textSizes.body, style.colors.ink);
        // The OK button joins the panel's close buttons, so UIAcquisitionNotification needs no
        // click handler of its own.
        panel->closeButtons.emplace_back(
            AddBottomButton(window.body, "OK", 0.0f, UIPanelKit::ButtonKind::Main, UIText("Popup/OK")));
    }
    window.root->SetActive(false);
    return panel;
}

UIRandomBoxResult* UIRewardPopupsBuilder::BuildRandomBoxResult(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    UIRandomBoxResult* panel = nullptr;
    UIPanelKit::Window window;
    {
        engine::SpawnBatch batch;
        window = UIPanelKit::CreateWindow(canvas, "RandomBoxResult", SmallWindowSize, UIText("Reward/RandomBox/Title"));
        panel = window.root->AddComponent<UIRandomBoxResult>();
        UIPanelKit::AttachClose(window, *panel);
        const float bodyHeight = BodyHeight(SmallWindowSize);
        // With no text under it, the card starts two gaps down and covers 48 to 468 below the top
        // edge.
        engine::GameObject* card = WidgetFactory::CreateCentred("Card", window.body, ItemCardSize,
                                                                BelowTop(bodyHeight, RewardGap * 2.0f, ItemCardSize));
        WidgetFactory::AddImage(*card, style.colors.card);
        panel->uiReward = UIPanelKit::CreateItem(card, "Item", {ItemCardSize.x - RewardGap, ItemCardSize.y - RewardGap},
                                                 {}, UIPanelKit::ItemLayout::Stacked, true);
        // Closes the panel as in the acquisition notice, through the panel's close buttons.
        panel->closeButtons.emplace_back(
            AddBottomButton(window.body, "OK", 0.0f, UIPanelKit::ButtonKind::Main, UIText("Popup/OK")));
    }
    window.root->SetActive(false);
    return panel;
}

UIAdsRewardPanel* UIRewardPopupsBuilder::BuildAdsReward(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    UIAdsRewardPanel* panel = nullptr;
    UIPanelKit::Window window;
    {
        engine::SpawnBatch batch;
        // The opener names the reward in the title.
        window = UIPanelKit::CreateWindow(canvas, "AdsReward", SmallWindowSize, UIText("Reward/Title"));
        panel = window.root->AddComponent<UIAdsRewardPanel>();
        UIPanelKit::AttachClose(window, *panel);
        // The window's title text is handed to the panel because Open replaces the title each
        // time; the key given above is only its first content.
        panel->txtTitle = window.title;
        const float bodyHeight = BodyHeight(SmallWindowSize);
        engine::GameObject* card = WidgetFactory::CreateCentred("Card", window.body, ItemCardSize,
                                                                BelowTop(bodyHeight, RewardGap, ItemCardSize));
        WidgetFactory::AddImage(*card, style.colors.card);
        panel->uiReward = UIPanelKit::CreateItem(card, "Item", {ItemCardSize.x - RewardGap, ItemCardSize.y - RewardGap},
                                                 {}, UIPanelKit::ItemLayout::Stacked, true);
        // The caption starts under the card at 24 + 420 + 24 = 468 and ends at 618. It does not
        // depend on the reward, so it is set once here and the panel keeps no handle to it.
        AddBand(window.body, "Caption", RewardGap + ItemCardSize.y + RewardGap, 150.0f, style.textSizes.body,
                style.colors.mutedInk)
            ->SetText(UIText("Reward/Ads/Caption").GetLocalizedString());
        // Centres at minus and plus x leave exactly one button gap between the pair. With a width
        // of 300 and a gap of 20, x is 160 and the inner edges stand at -10 and 10.
        const float x = (style.margins.buttonWidth + style.margins.buttonGap) * 0.5f;
        panel->btnReward =
            AddBottomButton(window.body, "Basic", -x, UIPanelKit::ButtonKind::Second, UIText("Reward/Ads/Basic"));
        engine::Text* adsLabel = nullptr;
        // The button's label is fetched as well, because the panel rewrites it: the loading text
        // during the wait, then the amount.
        panel->btnAdsReward = AddBottomButton(window.body, "Ads", x, UIPanelKit::ButtonKind::Main,
                                              UIText("Reward/Ads/Loading"), &adsLabel);
        panel->textAdsReward = adsLabel;
        // The same key as the button's first label, kept so that Open can restore the loading text
        // after an earlier opening has replaced it with an amount.
        panel->localLoadingAd = UIText("Reward/Ads/Loading");
    }
    window.root->SetActive(false);
    return panel;
}

UISkipableRewardedAdPopup* UIRewardPopupsBuilder::BuildSkipableRewardedAd(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    UISkipableRewardedAdPopup* panel = nullptr;
    UIPanelKit::Window window;
    {
        engine::SpawnBatch batch;
        window = UIPanelKit::CreateWindow(canvas, "SkipableRewardedAd", SmallWindowSize, UIText("Reward/SkipAd/Title"));
        panel = window.root->AddComponent<UISkipableRewardedAdPopup>();
        UIPanelKit::AttachClose(window, *panel);
        const float bodyHeight = BodyHeight(SmallWindowSize);
        engine::GameObject* card = WidgetFactory::CreateCentred("Card", window.body, ItemCardSize,
                                                                BelowTop(bodyHeight, RewardGap, ItemCardSize));
        WidgetFactory::AddImage(*card, style.colors.card);
        // The panel keeps the item's handle, since the item shown is not known while the window is
        // being built.
        panel->uiItem = UIPanelKit::CreateItem(card, "Item", {ItemCardSize.x - RewardGap, ItemCardSize.y - RewardGap},
                                               {}, UIPanelKit::ItemLayout::Stacked, true);
        // The same band as the caption of the advert choice, 468 to 618, but kept in a handle
        // because its text is not set here.
        panel->txtNotification = AddBand(window.body, "Notification", RewardGap + ItemCardSize.y + RewardGap, 150.0f,
                                         style.textSizes.body, style.colors.ink);
        const float x = (style.margins.buttonWidth + style.margins.buttonGap) * 0.5f;
        // Showing the advert stands on the left as the secondary button and the ticket on the
        // right as the main one, spaced by the same x as in BuildAdsReward.
        panel->btnShowAd =
            AddBottomButton(window.body, "ShowAd", -x, UIPanelKit::ButtonKind::Second, UIText("Reward/SkipAd/ShowAd"));
        panel->btnSkipAd =
            AddBottomButton(window.body, "SkipAd", x, UIPanelKit::ButtonKind::Main, UIText("Reward/SkipAd/UseTicket"));
    }
    // Deactivated after the batch has closed, as in the other builders, so the popup stays out of
    // sight until it is opened.
    window.root->SetActive(false);
    return panel;
}

std::vector<std::string_view> UIRewardPopupsBuilder::TextKeys() {
    // The views point at string literals, which live as long as the program, so callers may keep
    // them. "Reward/Title" serves two windows and is listed once.
    return {"Reward/Title",           "Reward/OK",           "Reward/Acquisition/Title",
            "Reward/RandomBox/Title", "Reward/Ads/Caption",  "Reward/Ads/Basic",
            "Reward/Ads/Loading",     "Reward/SkipAd/Title", "Reward/SkipAd/ShowAd",
            "Reward/SkipAd/UseTicket"};
}
