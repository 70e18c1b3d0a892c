/*
 * Assembles both mail windows in code: the objects are created and placed first, then handed to
 * the popup, controller and cell components through their fields. Positions are computed from the
 * centre of the parent, with y growing upwards, so a size is halved wherever an edge is turned
 * into a centre. The two row builders are not called here; they are given to the list controllers
 * as templates. Both popups are built in one batch and left inactive, so nothing is seen until one
 * is opened.
 */
#include "game/ui/mail/UIMailPopupBuilder.h"

#include "game/ui/UIManagedItem.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIPanelParts.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/mail/UIGiftScrollerCell.h"
#include "game/ui/mail/UIGiftScrollerView.h"
#include "game/ui/mail/UIMailPopup.h"
#include "game/ui/mail/UIMessagePopup.h"
#include "game/ui/mail/UIMessageScrollerCell.h"
#include "game/ui/mail/UIMessageScrollerView.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/Image.h"
#include "vantor/UI/UIToggleSwitch.h"
#include "vantor/UI/WidgetFactory.h"

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

namespace {

// The content width of 880 leaves 60 units on either side of the 1000 wide frame.
constexpr engine::Vector2 kFrame{1000.0f, 1700.0f};
constexpr float kMailPopupWidth = 880.0f;
// The body's top edge above its centre: the frame less its margins and title bar.
constexpr float kMailPopupTop = 750.0f;
constexpr float kMailPopupGap = 24.0f;
constexpr float kMailPopupTabHeight = 120.0f;
// Used both for the height of a row's root and for the controllers' rowHeight; the two must agree,
// or rows would overlap or drift apart in the list.
constexpr float kMailPopupRowHeight = 220.0f;
constexpr engine::Vector2 kButton{220.0f, 110.0f};
constexpr engine::Vector2 kIcon{160.0f, 160.0f};

// Makes one empty row for the gift list. It fills in no gift data, only the layout and the
// references the cell component works with.
engine::RecyclingCellView* BuildGiftCell(engine::GameObject& parent) {
    const UIStyle& style = UIStyle::Shipped();
    engine::SpawnBatch batch;
    engine::GameObject* root =
        WidgetFactory::CreateCentred("GiftCell", &parent, {kMailPopupWidth, kMailPopupRowHeight});
    UIPanelParts::Card(root, "Card", {kMailPopupWidth, kMailPopupRowHeight}, {});
    // The icon sits one gap inside the left edge: -440 + 24 + 80 = -336.
    const float iconX = -kMailPopupWidth * 0.5f + kMailPopupGap + kIcon.x * 0.5f;
    // The single item and the bundle mark take the same place, so a row is meant to show one of
    // them at a time.
    UIManagedItem* reward = UIPanelKit::CreateItem(root, "Reward", kIcon, {iconX, 0.0f});
    engine::GameObject* bundle = UIPanelParts::Mark(root, "Bundle", kIcon, {iconX, 0.0f}, UIText("Mail/Bundle"), true);
    // The text takes what icon, button and four gaps leave over: 880 - 160 - 220 - 96 = 404. The
    // four gaps are the two outer margins and the spaces on either side of the text.
    const float textWidth = kMailPopupWidth - kIcon.x - kButton.x - 4 * kMailPopupGap;
    // The text's centre is -336 + 80 + 24 + 202 = -30, so it ends at 172, one gap before the
    // button's left edge at 196.
    const float textX = iconX + kIcon.x * 0.5f + kMailPopupGap + textWidth * 0.5f;
    engine::Text* description = UIPanelParts::Label(root, "Description", {textWidth, 110.0f}, {textX, 36.0f},
                                                    style.textSizes.body, engine::TextAnchor::MiddleLeft);
    engine::Text* expirate =
        UIPanelParts::Label(root, "Expirate", {textWidth, 60.0f}, {textX, -60.0f}, 34, engine::TextAnchor::MiddleLeft);
    expirate->SetColor(style.colors.mutedInk);
    const float buttonX = kMailPopupWidth * 0.5f - kMailPopupGap - kButton.x * 0.5f;
    engine::Button* collect =
        UIPanelKit::CreateButton(root, "Collect", kButton, {buttonX, 0.0f}, UIText("Mail/Collect"));

    // The references are set while the batch is still open; it ends when the function returns.
    auto* cell = root->AddComponent<UIGiftScrollerCell>();
    cell->reward = reward;
    cell->BundleImage = bundle;
    cell->description = description;
    cell->expirate = expirate;
    cell->btn = collect;
    return cell;
}

// Makes one empty row for the message list, with the same three columns as a gift row: icon, text
// and button.
engine::RecyclingCellView* BuildMessageCell(engine::GameObject& parent) {
    const UIStyle& style = UIStyle::Shipped();
    engine::SpawnBatch batch;
    engine::GameObject* root =
        WidgetFactory::CreateCentred("MessageCell", &parent, {kMailPopupWidth, kMailPopupRowHeight});
    UIPanelParts::Card(root, "Card", {kMailPopupWidth, kMailPopupRowHeight}, {});
    const float iconX = -kMailPopupWidth * 0.5f + kMailPopupGap + kIcon.x * 0.5f;
    engine::GameObject* iconObject = WidgetFactory::CreateCentred("Icon", root, kIcon, {iconX, 0.0f});
    engine::Image* icon = WidgetFactory::AddImage(*iconObject, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    // The icon is decoration and takes no pointer input.
    icon->SetRaycastTarget(false);
    const float textWidth = kMailPopupWidth - kIcon.x - kButton.x - 4 * kMailPopupGap;
    const float textX = iconX + kIcon.x * 0.5f + kMailPopupGap + textWidth * 0.5f;
    // Three lines share the text column: the sender spans 30 to 90, the content -30 to 30 and the
    // time left -87 to -37. All stay within the row's half height of 110.
    engine::Text* sender = UIPanelParts::Label(root, "Sender", {textWidth, 60.0f}, {textX, 60.0f}, style.textSizes.body,
                                               engine::TextAnchor::MiddleLeft);
    sender->SetFontStyle(engine::FontStyle::Bold);
    engine::Text* content = UIPanelParts::Label(root, "Content", {textWidth, 60.0f}, {textX, 0.0f},
                                                style.textSizes.body, engine::TextAnchor::MiddleLeft);
    engine::Text* expirate =
        UIPanelParts::Label(root, "Expirate", {textWidth, 50.0f}, {textX, -62.0f}, 34, engine::TextAnchor::MiddleLeft);
    expirate->SetColor(style.colors.mutedInk);
    const float buttonX = kMailPopupWidth * 0.5f - kMailPopupGap - kButton.x * 0.5f;
    // The button is raised by 22, so its lower edge lies at -33 and leaves room below it for a
    // mark.
    engine::Button* open = UIPanelKit::CreateButton(root, "Open", kButton, {buttonX, 22.0f}, UIText("Mail/Open"),
                                                    UIPanelKit::ButtonKind::Second);
    // Both marks use one place under the button, from -98 to -42. The cell switches them
    // separately, by whether the message has items and whether it is read.
    engine::GameObject* gift =
        UIPanelParts::Mark(root, "Items", {kButton.x, 56.0f}, {buttonX, -70.0f}, UIText("Mail/HasItems"), true);
    engine::GameObject* read =
        UIPanelParts::Mark(root, "Read", {kButton.x, 56.0f}, {buttonX, -70.0f}, UIText("Mail/Read"), true);

    // The cell's Awake subscribes to btn once, so btn has to be set before Awake runs.
    auto* cell = root->AddComponent<UIMessageScrollerCell>();
    cell->icon = icon;
    cell->rewardIcon = gift;
    cell->recievedImage = read;
    cell->senderText = sender;
    cell->contentText = content;
    cell->expirateDate = expirate;
    cell->btn = open;
    return cell;
}

} // namespace

// Needs a valid canvas and returns pointers to both popups; the objects themselves hang under the
// canvas.
UIMailPopupBuilder::Built UIMailPopupBuilder::Build(engine::GameObject* canvas) {
    Built built;
    {
        engine::SpawnBatch batch;
        built.mail = AssembleMail(canvas);
        built.message = AssembleMessage(canvas);
    }
    // The inner scope has ended the batch by now, so the popups are deactivated only after their
    // assembly is complete.
    built.mail->gameObject().SetActive(false);
    built.message->gameObject().SetActive(false);
    return built;
}

UIMailPopup* UIMailPopupBuilder::AssembleMail(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    const UIPanelKit::Window window = UIPanelKit::CreateWindow(canvas, "MailPopup", kFrame, UIText("Mail/Title"));
    engine::GameObject* body = window.body;
    auto* popup = window.root->AddComponent<UIMailPopup>();

    // Two tabs and the gap between them fill the content width: (880 - 24) / 2 = 428 each.
    const float tabWidth = (kMailPopupWidth - kMailPopupGap) * 0.5f;
    const UIPanelKit::TabRow tabs =
        UIPanelKit::CreateTabRow(body, {UIText("Mail/Gift"), UIText("Mail/Message")}, {tabWidth, kMailPopupTabHeight},
                                 kMailPopupGap, {0.0f, kMailPopupTop - kMailPopupTabHeight * 0.5f});
    // The list starts one gap below the tabs, at 750 - 120 - 24 = 606.
    const float listTop = kMailPopupTop - kMailPopupTabHeight - kMailPopupGap;
    // The body reaches as far below its centre as above it, so the list runs down to -750 and is
    // 606 + 750 = 1356 high.
    const float listHeight = listTop + kMailPopupTop;
    const engine::Vector2 listSize{kMailPopupWidth, listHeight};
    // The centre lies half the height below the top: 606 - 678 = -72.
    const engine::Vector2 listAt{0.0f, listTop - listHeight * 0.5f};
    // The order is fixed: UIMailPopup treats category 0 as gifts and category 1 as messages when
    // it sets the marks, and it starts on the first one.
    for (std::size_t index = 0; index < 2; ++index) {
        auto* toggle = tabs.tabs[index]->gameObject().AddComponent<Vantor::UI::UIToggleSwitch>();
        toggle->toggle = tabs.tabs[index];
        engine::GameObject* page =
            WidgetFactory::CreateCentred(index == 0 ? "GiftList" : "MessageList", body, listSize, listAt);
        // The page carries the controller and the view, while the scrolling list is a separate
        // object which the controller reaches through its scroller field.
        engine::RecyclingScrollList* list = UIPanelParts::List(page, "Scroller", listSize, {}, kMailPopupGap);
        UIItemBaseView* view = nullptr;
        if (index == 0) {
            auto* controller = page->AddComponent<UIGiftScrollerController>();
            controller->scroller = list;
            controller->cellTemplate = BuildGiftCell;
            controller->rowHeight = kMailPopupRowHeight;
            auto* gifts = page->AddComponent<UIGiftScrollerView>();
            gifts->uiDeliveryScrollerController = controller;
            view = gifts;
        } else {
            auto* controller = page->AddComponent<UIMessageScrollerController>();
            controller->scroller = list;
            controller->cellTemplate = BuildMessageCell;
            controller->rowHeight = kMailPopupRowHeight;
            auto* messages = page->AddComponent<UIMessageScrollerView>();
            messages->uiDeliveryScrollerController = controller;
            view = messages;
        }
        // Both pages start hidden; the popup shows one when its toggle turns on.
        page->SetActive(false);
        // One entry joins the page's view, its toggle and the tab's badge, so all three must come
        // from the same index.
        popup->categories.push_back({view, toggle, tabs.badges[index]});
    }
    // The empty text is centred on the list area and belongs to both tabs, as only one page is
    // meant to be visible at a time.
    engine::Text* empty = UIPanelParts::Label(body, "Empty", {kMailPopupWidth, 120.0f}, listAt, style.textSizes.body,
                                              engine::TextAnchor::MiddleCenter);
    empty->SetColor(style.colors.mutedInk);
    empty->SetText(UIText("Mail/Empty").GetLocalizedString());
    // The label lies over the list, so it must not catch the pointer input meant for what is
    // below.
    empty->SetRaycastTarget(false);
    // Stays hidden until a list reports that it loaded nothing.
    empty->gameObject().SetActive(false);
    popup->emptyText = empty;
    UIPanelKit::AttachClose(window, *popup);
    return popup;
}

// Stacks the message window from top to bottom: icon with name and time left, the paper with the
// text, the reward, and the two buttons at the lower edge.
UIMessagePopup* UIMailPopupBuilder::AssembleMessage(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    const engine::Vector2 frame{960.0f, 1300.0f};
    const UIPanelKit::Window window = UIPanelKit::CreateWindow(canvas, "MessagePopup", frame, UIText("Mail/Message"));
    engine::GameObject* body = window.body;
    auto* popup = window.root->AddComponent<UIMessagePopup>();
    const float width = 840.0f;
    const float top = 550.0f;

    // Unlike in a row, the icon touches the content's left edge: -420 + 80 = -340.
    const float iconX = -width * 0.5f + kIcon.x * 0.5f;
    const float headY = top - kIcon.y * 0.5f;
    engine::GameObject* iconObject = WidgetFactory::CreateCentred("Icon", body, kIcon, {iconX, headY});
    engine::Image* icon = WidgetFactory::AddImage(*iconObject, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    icon->SetRaycastTarget(false);
    // The name column is 840 - 160 - 24 = 656 wide and centred at 92, so it ends exactly at the
    // right edge, 420.
    const float nameWidth = width - kIcon.x - kMailPopupGap;
    const float nameX = iconX + kIcon.x * 0.5f + kMailPopupGap + nameWidth * 0.5f;
    engine::Text* name = UIPanelParts::Label(body, "Name", {nameWidth, 80.0f}, {nameX, headY + 36.0f},
                                             style.textSizes.body, engine::TextAnchor::MiddleLeft);
    name->SetFontStyle(engine::FontStyle::Bold);
    engine::Text* expirate = UIPanelParts::Label(body, "Expirate", {nameWidth, 60.0f}, {nameX, headY - 44.0f}, 34,
                                                 engine::TextAnchor::MiddleLeft);
    expirate->SetColor(style.colors.mutedInk);

    const float contentHeight = 520.0f;
    // The paper's centre is 550 - 160 - 24 - 260 = 106, so it covers 366 down to -154.
    const float contentY = top - kIcon.y - kMailPopupGap - contentHeight * 0.5f;
    UIPanelParts::Card(body, "Paper", {width, contentHeight}, {0.0f, contentY});
    // The text is inset by one gap on each side, which leaves 792 by 472 inside the paper.
    engine::Text* content =
        UIPanelParts::Label(body, "Content", {width - 2 * kMailPopupGap, contentHeight - 2 * kMailPopupGap},
                            {0.0f, contentY}, style.textSizes.body, engine::TextAnchor::UpperLeft);

    // One gap below the paper: 106 - 260 - 24 - 80 = -258. Item, bundle and received mark share
    // this centre, and the popup picks which of them to show.
    const float rewardY = contentY - contentHeight * 0.5f - kMailPopupGap - kIcon.y * 0.5f;
    UIManagedItem* reward = UIPanelKit::CreateItem(body, "Reward", kIcon, {0.0f, rewardY});
    engine::GameObject* bundle =
        UIPanelParts::Mark(body, "Bundle", {kIcon.x * 2.0f, kIcon.y}, {0.0f, rewardY}, UIText("Mail/Bundle"), true);
    engine::GameObject* received =
        UIPanelParts::Mark(body, "Received", {kIcon.x * 2.0f, 70.0f}, {0.0f, rewardY}, UIText("Mail/Received"), true);

    // The buttons stand on the content's lower edge: -550 + 55 = -495. At 300 wide and 170 off the
    // centre they keep 40 units between them.
    const float buttonsY = -top + kButton.y * 0.5f;
    engine::Button* remove = UIPanelKit::CreateButton(body, "Delete", {300.0f, kButton.y}, {-170.0f, buttonsY},
                                                      UIText("Mail/Delete"), UIPanelKit::ButtonKind::Danger);
    engine::Button* close = UIPanelKit::CreateButton(body, "Ok", {300.0f, kButton.y}, {170.0f, buttonsY},
                                                     UIText("Mail/Ok"), UIPanelKit::ButtonKind::Second);

    popup->icon = icon;
    popup->nameText = name;
    popup->contentText = content;
    popup->expirateDate = expirate;
    popup->rewardItem = reward;
    popup->rewardBundleIcon = bundle;
    popup->receivedRewardImage = received;
    popup->deleteBtn = remove;
    popup->closeBtn = close;
    // The item slot has nothing to show before a message is opened and its items are granted.
    reward->gameObject().SetActive(false);
    UIPanelKit::AttachClose(window, *popup);
    return popup;
}

// Lists each text key used by the builders above once; Mail/Message serves both the tab and the
// message window's title. A key added there belongs here too.
std::vector<std::string_view> UIMailPopupBuilder::TextKeys() {
    return {"Mail/Title", "Mail/Gift", "Mail/Message",  "Mail/Empty",    "Mail/Collect", "Mail/Bundle",
            "Mail/Open",  "Mail/Read", "Mail/HasItems", "Mail/Received", "Mail/Delete",  "Mail/Ok"};
}
