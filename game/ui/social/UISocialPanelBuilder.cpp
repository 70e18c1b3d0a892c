#include "game/ui/social/UISocialPanelBuilder.h"

#include "game/ui/UILocalizedText.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIPanelParts.h"
#include "game/ui/UIStyle.h"
#include "game/ui/social/UIFriendRequestPopup.h"
#include "game/ui/social/UIFriendRequestScrollerCell.h"
#include "game/ui/social/UIFriendScrollerCell.h"
#include "game/ui/social/UIRecommendScrollerCell.h"
#include "game/ui/social/UISocialPanel.h"
#include "game/ui/social/UISocialParts.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "vantor/UI/UIToggleSwitch.h"
#include "vantor/UI/WidgetFactory.h"

using Vantor::Localization::LocalizationData;
using Vantor::UI::WidgetFactory;

namespace {

LocalizationData UI(const char* key) {
    return UISocialParts::Local(key);
}

constexpr float kSocialPanelWidth = 880.0f;
constexpr float kSocialPanelGap = 24.0f;
constexpr float kSocialPanelRowHeight = 200.0f;
constexpr engine::Vector2 kCellIcon{160.0f, 160.0f};
constexpr engine::Vector2 kCellButton{160.0f, 110.0f};

struct CellParts {
    engine::GameObject* root = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* nickname = nullptr;
    engine::Text* exp = nullptr;
};

// A list row: the player's icon, the nickname over the experience line, room on the right for `buttons` buttons.
CellParts PlayerCell(engine::GameObject& parent, const char* name, int buttons) {
    const UIStyle& style = UIStyle::Shipped();
    CellParts parts;
    parts.root = WidgetFactory::CreateCentred(name, &parent, {kSocialPanelWidth, kSocialPanelRowHeight});
    UIPanelParts::Card(parts.root, "Card", {kSocialPanelWidth, kSocialPanelRowHeight}, {});
    const float iconX = -kSocialPanelWidth * 0.5f + kSocialPanelGap + kCellIcon.x * 0.5f;
    engine::GameObject* iconObject = WidgetFactory::CreateCentred("Icon", parts.root, kCellIcon, {iconX, 0.0f});
    parts.icon = WidgetFactory::AddImage(*iconObject, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    parts.icon->SetRaycastTarget(false);
    const float textLeft = iconX + kCellIcon.x * 0.5f + kSocialPanelGap;
    const float textRight = kSocialPanelWidth * 0.5f - (kCellButton.x + kSocialPanelGap) * static_cast<float>(buttons);
    const float textWidth = textRight - textLeft;
    const float textX = textLeft + textWidth * 0.5f;
    parts.nickname = UIPanelParts::Label(parts.root, "Nickname", {textWidth, 70.0f}, {textX, 34.0f},
                                         style.textSizes.body, engine::TextAnchor::MiddleLeft);
    parts.nickname->SetFontStyle(engine::FontStyle::Bold);
    parts.exp = UIPanelParts::Label(parts.root, "Exp", {textWidth, 56.0f}, {textX, -40.0f}, style.textSizes.small,
                                    engine::TextAnchor::MiddleLeft);
    parts.exp->SetColor(style.colors.mutedInk);
    return parts;
}

// The x of the i-th button from the right edge of a row.
float ButtonX(int fromRight) {
    return kSocialPanelWidth * 0.5f - kSocialPanelGap * 0.5f - kCellButton.x * 0.5f -
           (kCellButton.x + kSocialPanelGap) * static_cast<float>(fromRight);
}

engine::RecyclingCellView* BuildFriendCell(engine::GameObject& parent) {
    engine::SpawnBatch batch;
    const CellParts parts = PlayerCell(parent, "FriendCell", 2);
    engine::Button* visit =
        UIPanelKit::CreateButton(parts.root, "Visit", kCellButton, {ButtonX(0), 0.0f}, UI("Social/Visit"));
    engine::Button* remove = UIPanelKit::CreateButton(parts.root, "Delete", kCellButton, {ButtonX(1), 0.0f},
                                                      UI("Social/Delete"), UIPanelKit::ButtonKind::Danger);
    auto* cell = parts.root->AddComponent<UIFriendScrollerCell>();
    cell->icon = parts.icon;
    cell->nicknameText = parts.nickname;
    cell->expText = parts.exp;
    cell->visitBtn = visit;
    cell->deleteBtn = remove;
    cell->localVisitNotification = UI("Social/VisitAsk");
    cell->localDeleteNotification = UI("Social/DeleteAsk");
    cell->localFriendDeleted = UI("Social/Deleted");
    remove->gameObject().SetActive(false);
    return cell;
}

engine::RecyclingCellView* BuildRecommendCell(engine::GameObject& parent) {
    engine::SpawnBatch batch;
    const CellParts parts = PlayerCell(parent, "RecommendCell", 1);
    engine::Button* add =
        UIPanelKit::CreateButton(parts.root, "Add", kCellButton, {ButtonX(0), 0.0f}, UI("Social/Add"));
    auto* cell = parts.root->AddComponent<UIRecommendScrollerCell>();
    cell->icon = parts.icon;
    cell->nicknameText = parts.nickname;
    cell->expText = parts.exp;
    cell->visitBtn = add;
    cell->localSendRequestNotification = UI("Social/SendRequestAsk");
    cell->localFriendRequest = UI("Social/RequestSent");
    return cell;
}

engine::RecyclingCellView* BuildRequestCell(engine::GameObject& parent) {
    engine::SpawnBatch batch;
    const CellParts parts = PlayerCell(parent, "RequestCell", 2);
    engine::Button* accept =
        UIPanelKit::CreateButton(parts.root, "Accept", kCellButton, {ButtonX(0), 0.0f}, UI("Social/Request/Accept"));
    engine::Button* deny = UIPanelKit::CreateButton(parts.root, "Deny", kCellButton, {ButtonX(1), 0.0f},
                                                    UI("Social/Request/Deny"), UIPanelKit::ButtonKind::Danger);
    auto* cell = parts.root->AddComponent<UIFriendRequestScrollerCell>();
    cell->icon = parts.icon;
    cell->nicknameText = parts.nickname;
    cell->expText = parts.exp;
    cell->AcceptBtn = accept;
    cell->DeleteBtn = deny;
    cell->localRequestNotification = UI("Social/Request/AcceptAsk");
    cell->localAllow = UI("Social/Request/Accepted");
    cell->localDeny = UI("Social/Request/Denied");
    return cell;
}

// A muted line in the middle of a list, shown while the list is empty.
engine::Text* EmptyText(engine::GameObject* parent, const char* key, engine::Vector2 size, engine::Vector2 at) {
    const UIStyle& style = UIStyle::Shipped();
    engine::Text* text =
        UIPanelParts::Label(parent, "Empty", size, at, style.textSizes.body, engine::TextAnchor::MiddleCenter);
    text->SetColor(style.colors.mutedInk);
    UILocalizedText::Attach(*text, UI(key));
    text->SetRaycastTarget(false);
    text->gameObject().SetActive(false);
    return text;
}

} // namespace

UISocialPanel* UISocialPanelBuilder::Build(engine::GameObject* canvas) {
    UISocialPanel* panel = nullptr;
    {
        engine::SpawnBatch batch;
        panel = AssemblePanel(canvas);
    }
    panel->gameObject().SetActive(false);
    return panel;
}

UIFriendRequestPopup* UISocialPanelBuilder::BuildRequestPopup(engine::GameObject* canvas) {
    UIFriendRequestPopup* popup = nullptr;
    {
        engine::SpawnBatch batch;
        popup = AssembleRequestPopup(canvas);
    }
    popup->gameObject().SetActive(false);
    return popup;
}

UISocialPanel* UISocialPanelBuilder::AssemblePanel(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    constexpr engine::Vector2 frame{1000.0f, 1900.0f};
    constexpr float top = 850.0f;
    const UIPanelKit::Window window = UIPanelKit::CreateWindow(canvas, "SocialPanel", frame, UI("Social/Title"));
    engine::GameObject* body = window.body;
    auto* panel = window.root->AddComponent<UISocialPanel>();

    // The profile line: the icon (a tap changes it), nickname and user id, and the rename button.
    constexpr float profileHeight = 240.0f;
    const float profileY = top - profileHeight * 0.5f;
    engine::GameObject* profile =
        UIPanelParts::Card(body, "Profile", {kSocialPanelWidth, profileHeight}, {0.0f, profileY});
    constexpr engine::Vector2 iconSize{190.0f, 190.0f};
    const float iconX = -kSocialPanelWidth * 0.5f + kSocialPanelGap + iconSize.x * 0.5f;
    engine::GameObject* iconObject = WidgetFactory::CreateCentred("EditIcon", profile, iconSize, {iconX, 0.0f});
    engine::Image* icon = WidgetFactory::AddImage(*iconObject, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    auto* iconButton = iconObject->AddComponent<engine::Button>();
    iconButton->SetTargetGraphic(icon);
    UIPanelParts::Mark(iconObject, "Hint", {iconSize.x, 52.0f}, {0.0f, -iconSize.y * 0.5f + 26.0f},
                       UI("Social/EditIcon"), true)
        ->SetActive(true);
    // The rename button beside the nickname; the user id, a long line, runs under both.
    constexpr engine::Vector2 renameSize{210.0f, 100.0f};
    const float renameX = kSocialPanelWidth * 0.5f - kSocialPanelGap - renameSize.x * 0.5f;
    engine::Button* rename = UIPanelKit::CreateButton(profile, "EditNickname", renameSize, {renameX, 40.0f},
                                                      UI("Social/EditNickname"), UIPanelKit::ButtonKind::Second);
    const float textLeft = iconX + iconSize.x * 0.5f + kSocialPanelGap;
    const float textWidth = renameX - renameSize.x * 0.5f - kSocialPanelGap - textLeft;
    const float textX = textLeft + textWidth * 0.5f;
    engine::Text* nickname = UIPanelParts::Label(profile, "Nickname", {textWidth, 80.0f}, {textX, 40.0f},
                                                 style.textSizes.body, engine::TextAnchor::MiddleLeft);
    nickname->SetFontStyle(engine::FontStyle::Bold);
    const float uidWidth = kSocialPanelWidth * 0.5f - kSocialPanelGap - textLeft;
    engine::Text* uid = UIPanelParts::Label(profile, "UID", {uidWidth, 44.0f}, {textLeft + uidWidth * 0.5f, -66.0f},
                                            style.textSizes.small, engine::TextAnchor::MiddleLeft);
    uid->SetColor(style.colors.mutedInk);
    // One line: the id has no break of its own, so it shrinks rather than moving under its label.
    uid->SetResizeTextMinSize(28);

    // The nickname search.
    constexpr float rowHeight = 120.0f;
    const float searchY = top - profileHeight - kSocialPanelGap - rowHeight * 0.5f;
    constexpr float searchButtonWidth = 240.0f;
    const float fieldWidth = kSocialPanelWidth - searchButtonWidth - kSocialPanelGap;
    engine::GameObject* fieldObject = WidgetFactory::CreateCentred(
        "SearchNickname", body, {fieldWidth, rowHeight}, {-kSocialPanelWidth * 0.5f + fieldWidth * 0.5f, searchY});
    WidgetFactory::AddImage(*fieldObject, style.colors.card, style.sprites.card);
    auto* field = fieldObject->AddComponent<engine::InputField>();
    engine::Text* typed =
        UIPanelParts::Label(fieldObject, "Text", {fieldWidth - 2 * kSocialPanelGap, rowHeight - 10.0f}, {},
                            style.textSizes.body, engine::TextAnchor::MiddleLeft);
    engine::Text* placeholder =
        UIPanelParts::Label(fieldObject, "Placeholder", {fieldWidth - 2 * kSocialPanelGap, rowHeight - 10.0f}, {},
                            style.textSizes.body, engine::TextAnchor::MiddleLeft);
    UILocalizedText::Attach(*placeholder, UI("Social/SearchPlaceholder"));
    placeholder->SetColor(style.colors.mutedInk);
    field->SetTextComponent(typed);
    field->SetPlaceholder(placeholder);
    field->SetCharacterLimit(32);
    engine::Button* search =
        UIPanelKit::CreateButton(body, "Search", {searchButtonWidth, rowHeight},
                                 {kSocialPanelWidth * 0.5f - searchButtonWidth * 0.5f, searchY}, UI("Social/Search"));

    // The tabs, and the requests button with its badge beside them.
    const float tabsY = searchY - rowHeight - kSocialPanelGap;
    constexpr float requestsWidth = 240.0f;
    const float tabWidth = (kSocialPanelWidth - requestsWidth - 2 * kSocialPanelGap) * 0.5f;
    const UIPanelKit::TabRow tabs =
        UIPanelKit::CreateTabRow(body, {UI("Social/Tab/Friends"), UI("Social/Tab/Recommend")}, {tabWidth, rowHeight},
                                 kSocialPanelGap, {-(requestsWidth + kSocialPanelGap) * 0.5f, tabsY});
    engine::Button* requests = UIPanelKit::CreateButton(body, "Requests", {requestsWidth, rowHeight},
                                                        {kSocialPanelWidth * 0.5f - requestsWidth * 0.5f, tabsY},
                                                        UI("Social/Requests"), UIPanelKit::ButtonKind::Second);
    engine::GameObject* badge = UIPanelKit::CreateBadge(&requests->gameObject());

    // Each tab's page: a tool row over its list.
    const float pageTop = tabsY - rowHeight * 0.5f - kSocialPanelGap;
    const float pageHeight = pageTop + top;
    const engine::Vector2 pageSize{kSocialPanelWidth, pageHeight};
    const engine::Vector2 pageAt{0.0f, pageTop - pageHeight * 0.5f};
    constexpr float toolHeight = 110.0f;
    constexpr engine::Vector2 toolButton{240.0f, toolHeight};
    const float toolY = pageHeight * 0.5f - toolHeight * 0.5f;
    const float toolButtonX = kSocialPanelWidth * 0.5f - toolButton.x * 0.5f;
    const float toolTextWidth = kSocialPanelWidth - toolButton.x - kSocialPanelGap;
    const float toolTextX = -kSocialPanelWidth * 0.5f + toolTextWidth * 0.5f;
    const float listHeight = pageHeight - toolHeight - kSocialPanelGap;
    const engine::Vector2 listSize{kSocialPanelWidth, listHeight};
    const engine::Vector2 listAt{0.0f, -pageHeight * 0.5f + listHeight * 0.5f};

    engine::GameObject* friendsPage = WidgetFactory::CreateCentred("FriendsPage", body, pageSize, pageAt);
    engine::Text* amount = UIPanelParts::Label(friendsPage, "Amount", {toolTextWidth, toolHeight}, {toolTextX, toolY},
                                               style.textSizes.body, engine::TextAnchor::MiddleLeft);
    engine::Button* edit = UIPanelKit::CreateButton(friendsPage, "Edit", toolButton, {toolButtonX, toolY},
                                                    UI("Social/Edit"), UIPanelKit::ButtonKind::Second);
    engine::GameObject* friendList = WidgetFactory::CreateCentred("FriendList", friendsPage, listSize, listAt);
    engine::RecyclingScrollList* friendScroller =
        UIPanelParts::List(friendList, "Scroller", listSize, {}, kSocialPanelGap);
    auto* friendController = friendList->AddComponent<UIFriendScrollerController>();
    friendController->scroller = friendScroller;
    friendController->cellTemplate = BuildFriendCell;
    friendController->rowHeight = kSocialPanelRowHeight;
    auto* friendView = friendList->AddComponent<UIFriendScrollerView>();
    friendView->uiFriendScrollerController = friendController;
    engine::Text* emptyFriends = EmptyText(friendsPage, "Social/EmptyFriends", {kSocialPanelWidth, 200.0f}, listAt);

    engine::GameObject* recommendPage = WidgetFactory::CreateCentred("RecommendPage", body, pageSize, pageAt);
    engine::Text* hint = UIPanelParts::Label(recommendPage, "Hint", {toolTextWidth, toolHeight}, {toolTextX, toolY},
                                             style.textSizes.body, engine::TextAnchor::MiddleLeft);
    UILocalizedText::Attach(*hint, UI("Social/RecommendHint"));
    hint->SetColor(style.colors.mutedInk);
    engine::Button* refresh = UIPanelKit::CreateButton(recommendPage, "Refresh", toolButton, {toolButtonX, toolY},
                                                       UI("Social/Refresh"), UIPanelKit::ButtonKind::Second);
    engine::GameObject* recommendList = WidgetFactory::CreateCentred("RecommendList", recommendPage, listSize, listAt);
    engine::RecyclingScrollList* recommendScroller =
        UIPanelParts::List(recommendList, "Scroller", listSize, {}, kSocialPanelGap);
    auto* recommendController = recommendList->AddComponent<UIRecommendScrollerController>();
    recommendController->scroller = recommendScroller;
    recommendController->cellTemplate = BuildRecommendCell;
    recommendController->rowHeight = kSocialPanelRowHeight;
    auto* recommendView = recommendList->AddComponent<UIRecommendScrollerView>();
    recommendView->uiFriendScrollerController = recommendController;
    engine::Text* emptyRecommend =
        EmptyText(recommendPage, "Social/EmptyRecommend", {kSocialPanelWidth, 200.0f}, listAt);

    engine::GameObject* pages[] = {friendsPage, recommendPage};
    for (std::size_t index = 0; index < 2; ++index) {
        auto* toggle = tabs.tabs[index]->gameObject().AddComponent<Vantor::UI::UIToggleSwitch>();
        toggle->toggle = tabs.tabs[index];
        panel->categories.push_back({pages[index], toggle});
        pages[index]->SetActive(false);
    }

    panel->userInfo = {icon, nickname, uid};
    panel->editIconBtn = iconButton;
    panel->editNicknameBtn = rename;
    panel->searchBtn = search;
    panel->editBtn = edit;
    panel->recieveFriendPopupBtn = requests;
    panel->refreshRecommendListBtn = refresh;
    panel->inputSearchUserNickname = field;
    panel->emptyFriendListText = emptyFriends;
    panel->emptyRecommendListText = emptyRecommend;
    panel->amountText = amount;
    panel->goNotificationMark = badge;
    panel->friendView = friendView;
    panel->recommendView = recommendView;
    panel->localFriendAmount = UI("Social/FriendAmount");
    panel->localSendRequestNotification = UI("Social/SendRequestAsk");
    panel->localSendRequestAlready = UI("Social/SendRequestAlready");
    panel->localFriendRequest = UI("Social/RequestSent");
    panel->localUID = UI("Social/UID");
    UIPanelKit::AttachClose(window, *panel);
    return panel;
}

UIFriendRequestPopup* UISocialPanelBuilder::AssembleRequestPopup(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    constexpr engine::Vector2 frame{1000.0f, 1500.0f};
    constexpr float top = 650.0f;
    const UIPanelKit::Window window =
        UIPanelKit::CreateWindow(canvas, "FriendRequestPopup", frame, UI("Social/Request/Title"));
    engine::GameObject* body = window.body;
    auto* popup = window.root->AddComponent<UIFriendRequestPopup>();

    constexpr float amountHeight = 90.0f;
    engine::Text* amount =
        UIPanelParts::Label(body, "Amount", {kSocialPanelWidth, amountHeight}, {0.0f, top - amountHeight * 0.5f},
                            style.textSizes.body, engine::TextAnchor::MiddleLeft);
    const float listTop = top - amountHeight - kSocialPanelGap;
    const float listHeight = listTop + top;
    const engine::Vector2 listSize{kSocialPanelWidth, listHeight};
    const engine::Vector2 listAt{0.0f, listTop - listHeight * 0.5f};
    engine::GameObject* list = WidgetFactory::CreateCentred("RequestList", body, listSize, listAt);
    engine::RecyclingScrollList* scroller = UIPanelParts::List(list, "Scroller", listSize, {}, kSocialPanelGap);
    auto* controller = list->AddComponent<UIFriendRequestScrollerController>();
    controller->scroller = scroller;
    controller->cellTemplate = BuildRequestCell;
    controller->rowHeight = kSocialPanelRowHeight;
    auto* view = list->AddComponent<UIFriendRequestScrollerView>();
    view->uiFriendRequestScrollerController = controller;

    popup->view = view;
    popup->emptyText = EmptyText(body, "Social/Request/Empty", {kSocialPanelWidth, 200.0f}, listAt);
    popup->amountText = amount;
    popup->localRequestFriendAmount = UI("Social/Request/Amount");
    UIPanelKit::AttachClose(window, *popup);
    return popup;
}

std::vector<std::string_view> UISocialPanelBuilder::TextKeys() {
    return {"Social/Title",
            "Social/UID",
            "Social/EditIcon",
            "Social/EditNickname",
            "Social/SearchPlaceholder",
            "Social/Search",
            "Social/Tab/Friends",
            "Social/Tab/Recommend",
            "Social/Requests",
            "Social/Edit",
            "Social/Refresh",
            "Social/RecommendHint",
            "Social/EmptyFriends",
            "Social/EmptyRecommend",
            "Social/FriendAmount",
            "Social/AmountFormat",
            "Social/Exp",
            "Social/Visit",
            "Social/Delete",
            "Social/Add",
            "Social/VisitAsk",
            "Social/DeleteAsk",
            "Social/Deleted",
            "Social/SendRequestAsk",
            "Social/SendRequestAlready",
            "Social/RequestSent",
            "Social/Request/Title",
            "Social/Request/Amount",
            "Social/Request/Empty",
            "Social/Request/Accept",
            "Social/Request/Deny",
            "Social/Request/AcceptAsk",
            "Social/Request/Accepted",
            "Social/Request/Denied"};
}
