/*
 * Shows the card of one collection entry with its lock state, its one-time gift and its story
 * button. Open fills the card and sets _id, _code and _reward, on which the click handlers and
 * Close later act. Taking the gift goes through a rewarded advert, whose callback stores the
 * shared flag, grants the item and closes the card. The story button clears the story's mark,
 * closes card and book, then starts the dialogue. Close also settles the entry's notification
 * marks, so a closing that went straight to UIPanel::Close would leave them standing.
 */
#include "game/ui/collection/UICollectionPopup.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/DialogueManager.h"
#include "game/scenes/InGameNotificationManager.h"
#include "game/scenes/RewardedAdHandler.h"
#include "game/scenes/VisitMode.h"
#include "game/tables/FlowerBuyerTableUnit.h"
#include "game/tables/SpriteTag.h"
#include "game/tables/TableContainer.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UILocalizedText.h"
#include "game/ui/UIManagedItemButton.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIPanelParts.h"
#include "game/ui/UIStyle.h"
#include "game/ui/collection/UICollectionPanel.h"

#include "engine/core/SpawnBatch.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Conditions/Checker.h"
#include "vantor/UI/WidgetFactory.h"

#include <any>

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

namespace {

constexpr const char* kPadlock = "ui/main/lock";

// An empty handle is skipped, here and in SetShown, so callers can fill the card without checking
// each widget.
void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* label = text.Get())
        label->SetText(value);
}

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get())
        target->SetActive(shown);
}

} // namespace

void UICollectionPopup::Awake() {
    UIPanel::Awake();
    engine::Handle<UICollectionPopup> self(this);
    // The item passed by the button is ignored: OnClickReward works from _reward, which SetReward
    // stored for the entry shown. As with the other buttons, the handle check drops clicks that
    // arrive after the popup is gone.
    if (UIManagedItemButton* reward = btnReward.Get())
        reward->onClick.Subscribe([self](const Managed::Item&) {
            if (self)
                self->OnClickReward();
        });
    if (engine::Button* story = btnVisitorStory.Get())
        story->onClick.Subscribe([self] {
            if (self)
                self->OnClickVisitorStory();
        });
    if (engine::Button* share = _shareBtn.Get())
        share->onClick.Subscribe([self] {
            if (self)
                self->OnClickShare();
        });
    // Keeps the story badge current while the card is open; Open sets it for the entry's first
    // view.
    BindWhileEnabled(InGameNotificationManager::OnUpdateInGameNotification, [this] { UpdateNotificationMark(); });
}

// Looks up the row, opens the panel, then fills the card from the tables and, for a visitor, the
// stored record. With isExist false it shows the lock and the unlock conditions. The same popup
// serves one entry after another, so whatever an earlier entry may have left, such as its gift,
// favorite text or story button, has to be set or cleared on every call.
void UICollectionPopup::Open(int id, Managed::Code code, bool isExist, CloseCallback cbClose) {
    AppDataManager* data = AppDataManager::Instance();
    const ManagedTableUnit* row = data != nullptr ? data->GetManagedTableUnit(code, id) : nullptr;
    // A card that opened could not close again before its animation ends: an unknown entry is refused up front.
    if (row == nullptr) {
        engine::Log::Error(
            engine::Format("{0}::{1}: no row for code {2} id {3}", ClassName, "Open", static_cast<int>(code), id));
        // The callback still runs, with an empty result, so a caller that waits for the closing is
        // not left waiting.
        if (cbClose)
            cbClose(std::any());
        return;
    }
    UIPanel::Open(std::move(cbClose));
    // OnClickReward pairs _reward with _id. Without this reset, an entry without a gift would keep
    // the one of the entry shown before.
    _reward.reset();
    _code = code;
    _id = id;
    if (engine::Image* image = _image.Get())
        image->SetSprite(row->icon);
    SetText(_name, row->localName.GetLocalizedString());
    SetText(_description, row->localDescription.GetLocalizedString());
    SetShown(lockImage, !isExist);
    SetShown(lockDescription, !isExist);

    // A row was found above, which implies that `data` is not null from here on.
    const TableContainer& tables = *data->Tables();
    std::string conditions;
    // Only animals and visitors bring conditions. For another code, a missing row or an entry
    // already owned the string stays empty, which also wipes the text of the previous entry.
    if (!isExist) {
        const Conditions::Data* unlock = nullptr;
        if (code == Managed::Code::Animal) {
            if (const auto animal = tables.Animal().GetUnit(id))
                unlock = &animal->unlockConditions;
        } else if (code == Managed::Code::Visitor) {
            if (const auto visitor = tables.Visitor().GetUnit(id))
                unlock = &visitor->unlockConditions;
        }
        // The second part of the checker's result is used as the text to show; the first is not
        // needed here.
        if (unlock != nullptr)
            conditions = Conditions::Checker::CheckConditions(*unlock).second;
    }
    SetText(_unlockCondition, conditions);
    // Cleared and hidden first, because only some of the visitor paths below fill them again.
    SetText(txtFavoriteThing, "");
    SetShown(goReward, false);

    engine::Button* story = btnVisitorStory.Get();
    if (code == Managed::Code::Visitor) {
        const auto visitor = tables.Visitor().GetUnit(id);
        VisitorStorage& visitors = data->Storages()->Visitor();
        if (isExist) {
            const VisitorStorage::VisitorData* record = visitors.GetItem(id);
            // The gift is offered only while a stored record exists and is not yet shared. After
            // SetShared has marked it, reopening the card leaves goReward hidden.
            if (visitor && record != nullptr && !record->isShared)
                SetReward(*visitor, true);
            const auto storyRow = tables.VisitorStory().GetUnitWithVisitorID(id);
            if (story != nullptr) {
                // The button has three states: hidden when the visitor has no story, visible but
                // inactive when the story exists in the table and not yet in the storage, and
                // clickable when it is in both.
                story->gameObject().SetActive(storyRow != nullptr);
                if (storyRow)
                    story->SetInteractable(visitors.ExistStory(storyRow->id));
            }
        } else {
            // A locked visitor still shows its gift as a preview, with the button inactive.
            if (visitor)
                SetReward(*visitor, false);
            if (story != nullptr)
                story->gameObject().SetActive(false);
        }
        // Only visitors that are flower buyers have a favorite product; for others, or without a
        // row, the cast gives null and the text stays empty. This stands after both branches, so a
        // locked buyer shows its favorite too.
        if (const auto buyer = std::dynamic_pointer_cast<FlowerBuyerTableUnit>(visitor)) {
            const ManagedTableUnit* product = data->GetManagedTableUnit(Managed::Code::AreaProduct, buyer->productID);
            const std::string productName = product != nullptr ? product->localName.GetLocalizedString() : "";
            // The inner Format puts the product into the localized sentence, the outer one sets a
            // bullet before it. If the sentence were "Likes {0}" and the product "Rose", the label
            // would read "Likes Rose" after the bullet tag and a space.
            SetText(txtFavoriteThing,
                    engine::Format("{0} {1}", SpriteTag::GetTag(SpriteTag::Code::BulletPoint),
                                   engine::Format(localFavoriteThing.GetLocalizedString(), productName)));
        }
    } else if (story != nullptr) {
        // A visitor shown earlier may have left the button visible, so it is hidden for entries of
        // other codes.
        story->gameObject().SetActive(false);
    }
    // Has to come last: it depends on _id, _code and the story button's active state, all set
    // above.
    UpdateNotificationMark();
}

// Shows the gift and fills in its guide text. A row without a reward, with code None or an amount
// of 0 or less, returns early and leaves the gift hidden and _reward empty, as Open has set them.
// Otherwise _reward is stored in both cases, and the button's interactable state is what separates
// a gift that can be taken from a preview.
void UICollectionPopup::SetReward(const VisitorTableUnit& row, bool isExist) {
    const Managed::Item& shared = row.sharedReward;
    if (shared.code == Managed::Code::None || shared.amount <= 0)
        return;
    _reward = shared;
    SetShown(goReward, true);
    if (UIManagedItemButton* button = btnReward.Get())
        button->SetInteractable(isExist);
    if (UIManagedItem* item = uiReward.Get())
        item->SetItem(shared);
    SetText(txtRewardGuide, (isExist ? localRewardReady : localRewardLocked).GetLocalizedString());
}

// Tests whether the button is visible, not whether it can be clicked, so a story not yet available
// counts as shown. The badge and Close both rely on this answer.
bool UICollectionPopup::IsStoryShown() const {
    const engine::Button* story = btnVisitorStory.Get();
    return _code == Managed::Code::Visitor && story != nullptr && story->gameObject().activeSelf();
}

void UICollectionPopup::UpdateNotificationMark() {
    engine::GameObject* mark = goNotificationMark.Get();
    if (mark == nullptr)
        return;
    InGameNotificationManager* marks = InGameNotificationManager::Instance();
    // All three conditions are needed. Without the first, a visitor whose story button is hidden
    // could still have the badge switched on.
    mark->SetActive(IsStoryShown() && marks != nullptr && marks->IsVisitorStoryExists(_id));
}

void UICollectionPopup::OnClickReward() {
    RewardedAdHandler* adverts = RewardedAdHandler::Instance();
    AppDataManager* data = AppDataManager::Instance();
    // An empty _reward means that there is no gift or that it was already handled, so a repeated
    // click ends here without another advert.
    if (adverts == nullptr || data == nullptr || !_reward || _code != Managed::Code::Visitor)
        return;
    engine::Handle<UICollectionPopup> self(this);
    // The id and the reward are copied because the advert ends later: the callback then grants
    // what was shown at the click, even if the popup's fields have changed or the popup is gone.
    const int id = _id;
    const Managed::Item reward = *_reward;
    adverts->TryShowRewardedAd(true, data->Tables()->LocalData().AdShowForCollectionReward(),
                               [self, id, reward](bool success) {
                                   AppDataManager* data = AppDataManager::Instance();
                                   // A failed advert changes nothing, so the gift stays on the
                                   // card and can be tried again. The data manager is fetched anew
                                   // because the callback may run much later than the click.
                                   if (!success || data == nullptr)
                                       return;
                                   // The stored flag is the guard: a gift already taken is never granted again.
                                   if (data->Storages()->Visitor().SetShared(id)) {
                                       data->CollectManagedItem(reward, Managed::CollectHow::CollectionReward);
                                       if (PlayUIManager* hub = PlayUIManager::Instance())
                                           hub->OpenRewardPopup({reward}, nullptr);
                                   }
                                   // Runs whether or not SetShared accepted the gift, so one taken
                                   // before also disappears from the card.
                                   if (UICollectionPopup* popup = self.Get()) {
                                       SetShown(popup->goReward, false);
                                       // Emptied before Close, which may refuse while the panel is
                                       // moving; a further click then finds nothing to take.
                                       popup->_reward.reset();
                                       popup->Close();
                                   }
                               });
}

void UICollectionPopup::OnClickVisitorStory() {
    AppDataManager* data = AppDataManager::Instance();
    DialogueManager* dialogues = DialogueManager::Instance();
    if (data == nullptr || dialogues == nullptr || _code != Managed::Code::Visitor)
        return;
    const auto story = data->Tables()->VisitorStory().GetUnitWithVisitorID(_id);
    // Leaves before anything is changed: while a dialogue runs or visit mode is on, the story's
    // mark stays and both panels remain open.
    if (!story || dialogues->IsOnDialogue() || VisitMode::IsOn())
        return;
    // The mark must be cleared before Close, which removes the visitor's own mark only when no
    // story mark is left for it.
    if (InGameNotificationManager* marks = InGameNotificationManager::Instance())
        marks->SetVisitorStory(_id, false);
    // The dialogue overlay lies under the book and its card: both close so that the story is seen and read.
    Close();
    // The book is closed only if it is active, since the card may be open without it. The dialogue
    // starts in either case.
    if (PlayUIManager* hub = PlayUIManager::Instance())
        if (UICollectionPanel* book = hub->collectionPanel.Get(); book != nullptr && book->isActiveAndEnabled())
            book->Close();
    dialogues->PlayDialogue(story->dialogueID);
}

void UICollectionPopup::OnClickShare() {
    // Sharing is not offered in this edition; the gift stays to be taken.
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenNotReadyPopup(" ", "", "", nullptr);
}

void UICollectionPopup::Close() {
    // The check comes before the marks are touched, so a call on a closed or moving popup leaves
    // them as they are.
    if (!isActiveAndEnabled() || IsOnMoving())
        return;
    if (InGameNotificationManager* marks = InGameNotificationManager::Instance()) {
        // A visitor's mark goes only if its story button is shown and no story mark remains; with
        // an unread story neither branch applies and the mark stays. For an animal IsStoryShown is
        // false, so the second branch removes its mark.
        if (IsStoryShown() && !marks->IsVisitorStoryExists(_id))
            marks->RemoveVisitor(_id);
        else if (_code == Managed::Code::Animal)
            marks->RemoveAnimal(_id);
    }
    UIPanel::Close();
}

// Covers both the keys attached to labels in Build and those kept in LocalizationData fields. A
// key newly used in Build belongs here as well.
std::vector<std::string_view> UICollectionPopup::TextKeys() {
    return {"Collection/Popup/Locked",      "Collection/Popup/Favorite",     "Collection/Popup/RewardTitle",
            "Collection/Popup/RewardReady", "Collection/Popup/RewardLocked", "Collection/Popup/Story",
            "Collection/Popup/Share",       "Collection/Popup/ShareGuide"};
}

// Creates the card's widgets and stores them in the handles that Open and the click handlers use.
// Awake subscribes to the reward, story and share buttons, so these must be set before it runs.
// The finished popup is returned hidden.
UICollectionPopup* UICollectionPopup::Build(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    UICollectionPopup* popup = nullptr;
    {
        engine::SpawnBatch batch;
        // Untitled: the ribbon shows the entry's name.
        const UIPanelKit::Window window =
            UIPanelKit::CreateWindow(canvas, "CollectionPopup", {960.0f, 1640.0f}, LocalizationData());
        popup = window.root->AddComponent<UICollectionPopup>();
        UIPanelKit::AttachClose(window, *popup);
        engine::GameObject* body = window.body;
        popup->_name = window.title;

        // Body: 896 wide, its top 734 above its centre.
        engine::GameObject* iconFrame =
            WidgetFactory::CreateCentred("IconFrame", body, {300.0f, 300.0f}, {-280.0f, 560.0f});
        WidgetFactory::AddImage(*iconFrame, style.colors.card, style.sprites.card);
        engine::GameObject* iconObject = WidgetFactory::CreateCentred("Icon", iconFrame, {264.0f, 264.0f});
        popup->_image = WidgetFactory::AddImage(*iconObject, engine::Color::White());
        popup->_image->SetPreserveAspect(true);
        engine::GameObject* padlock =
            WidgetFactory::CreateCentred("Lock", iconFrame, {104.0f, 104.0f}, {110.0f, -110.0f});
        // The padlock, 104 wide and centred 110 right of and below the frame's centre, reaches to
        // 162, so it stands 12 over the frame's edge at 150.
        WidgetFactory::AddImage(*padlock, engine::Color::White(), kPadlock)->SetPreserveAspect(true);
        // Holds the whole object rather than its image, because Open shows and hides it through
        // SetShown.
        popup->lockImage = padlock;

        // The icon frame ends at x -130. The description, 520 wide around 150, begins at -110,
        // which leaves 20 between them.
        engine::Text* description = UIPanelParts::Label(body, "Description", {520.0f, 300.0f}, {150.0f, 560.0f},
                                                        style.textSizes.small, engine::TextAnchor::MiddleLeft);
        popup->_description = description;
        popup->txtFavoriteThing = UIPanelParts::Label(body, "Favorite", {840.0f, 72.0f}, {0.0f, 360.0f},
                                                      style.textSizes.body, engine::TextAnchor::MiddleLeft);

        engine::Text* locked = UIPanelParts::Label(body, "LockDescription", {840.0f, 64.0f}, {0.0f, 280.0f},
                                                   style.textSizes.body, engine::TextAnchor::MiddleCenter);
        locked->SetColor(style.colors.mutedInk);
        locked->SetFontStyle(engine::FontStyle::Bold);
        // The caption never changes with the entry, so it is attached once; the conditions below
        // it are written by Open.
        UILocalizedText::Attach(*locked, "Collection/Popup/Locked");
        popup->lockDescription = &locked->gameObject();
        popup->_unlockCondition = UIPanelParts::Label(body, "UnlockCondition", {840.0f, 130.0f}, {0.0f, 180.0f},
                                                      style.textSizes.small, engine::TextAnchor::MiddleCenter);
        popup->_unlockCondition->SetColor(style.colors.insufficient);

        // The gift: its title, the reward as a button, and what taking it asks.
        engine::GameObject* reward = UIPanelParts::Card(body, "Reward", {840.0f, 300.0f}, {0.0f, -30.0f});
        engine::Text* rewardTitle = UIPanelParts::Label(reward, "Title", {800.0f, 64.0f}, {0.0f, 106.0f},
                                                        style.textSizes.body, engine::TextAnchor::MiddleCenter);
        rewardTitle->SetFontStyle(engine::FontStyle::Bold);
        UILocalizedText::Attach(*rewardTitle, "Collection/Popup/RewardTitle");
        // Within the card the item covers x -380 to -160 and the guide -130 to 390, so the two
        // stay 30 apart.
        popup->btnReward = UIPanelKit::CreateItemButton(reward, "Item", {220.0f, 190.0f}, {-270.0f, -38.0f});
        // Both handles point to one widget: btnReward takes the clicks, and uiReward is used to
        // set the item it displays.
        popup->uiReward = popup->btnReward.Get();
        popup->txtRewardGuide = UIPanelParts::Label(reward, "Guide", {520.0f, 190.0f}, {130.0f, -38.0f},
                                                    style.textSizes.small, engine::TextAnchor::MiddleLeft);
        popup->goReward = reward;

        engine::Button* story =
            UIPanelKit::CreateButton(body, "Story", {520.0f, 120.0f}, {0.0f, -300.0f},
                                     LocalizationData(LocalizationTable::UI, "Collection/Popup/Story"));
        popup->btnVisitorStory = story;
        popup->goNotificationMark = UIPanelKit::CreateBadge(&story->gameObject());

        engine::GameObject* share = UIPanelParts::Card(body, "Share", {840.0f, 180.0f}, {0.0f, -520.0f});
        popup->_shareGuideText = UIPanelParts::Label(share, "Guide", {480.0f, 140.0f}, {-150.0f, 0.0f},
                                                     style.textSizes.small, engine::TextAnchor::MiddleLeft);
        UILocalizedText::Attach(*popup->_shareGuideText, "Collection/Popup/ShareGuide");
        popup->_shareBtn = UIPanelKit::CreateButton(share, "Button", {280.0f, 120.0f}, {250.0f, 0.0f},
                                                    LocalizationData(LocalizationTable::UI, "Collection/Popup/Share"),
                                                    UIPanelKit::ButtonKind::Second);
        popup->_shareUI = share;

        // These three are kept as fields because their text depends on the entry: the favorite
        // needs a product name, and SetReward picks one of the two guides by isExist.
        popup->localFavoriteThing = LocalizationData(LocalizationTable::UI, "Collection/Popup/Favorite");
        popup->localRewardReady = LocalizationData(LocalizationTable::UI, "Collection/Popup/RewardReady");
        popup->localRewardLocked = LocalizationData(LocalizationTable::UI, "Collection/Popup/RewardLocked");
    }
    popup->gameObject().SetActive(false);
    return popup;
}
