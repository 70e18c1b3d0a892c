/*
 * Fills the recycling message list from the player's mailbox. LoadData asks the mail handler,
 * turns the answer into row data and tells the list to reload; the list then pulls the count, the
 * height and the cells back out through the delegate methods. A load starts from the static reload
 * event while the component is enabled, or from a direct call. A generation counter shared by all
 * loads decides which answer may replace the rows.
 */
#include "game/ui/mail/UIMessageScrollerController.h"

#include "game/ui/UIWaiting.h"
#include "game/ui/mail/UIMailPopup.h"
#include "game/ui/mail/UIMessageScrollerCell.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/MailHandler.h"
#include "game/tables/ManagedTableUnit.h"

#include "engine/core/GameObject.h"
#include "vantor/UI/CommonUIManager.h"

namespace {

// The sprite of the sender's icon, or none when the identity names no table row.
std::string IconOf(const Managed::Identity& identity) {
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr)
        return {};
    const auto* row = data->GetManagedTableUnit(identity.code, identity.id);
    return row != nullptr ? row->icon : std::string();
}

} // namespace

void UIMessageScrollerController::Start() {
    BecomeDelegate();
}

void UIMessageScrollerController::OnEnable() {
    // The lambda holds a bare this, so the subscription must end before the component does; the
    // token is what OnDisable needs to end it.
    _reloadToken = ReloadMessageScrollerAction.Subscribe([this] { LoadData(); });
}

void UIMessageScrollerController::OnDisable() {
    ReloadMessageScrollerAction.Unsubscribe(_reloadToken);
    _reloadToken = 0;
}

void UIMessageScrollerController::OnDestroy() {
    // Another delegate may have been set since, so only a registration that still points here is
    // removed. Without this the list would keep a pointer to a destroyed object.
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->Delegate() == this)
        list->SetDelegate(nullptr);
}

void UIMessageScrollerController::BecomeDelegate() {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->SetDelegate(this);
}

void UIMessageScrollerController::LoadData() {
    MailHandler* mail = MailHandler::Instance();
    if (mail == nullptr)
        return;
    // Two quick loads take generations 1 and 2. When answer 1 arrives the counter already reads 2,
    // so that answer is dropped and the rows wait for answer 2.
    const int generation = ++_generation;
    engine::Handle<UIMessageScrollerController> self(this);
    SetWaiting(true);
    mail->GetMailBoxManualy(
        [self, generation](MailHandler::MailInfo info) {
            // Runs before the checks, so a dropped answer or a destroyed controller still ends the
            // waiting that its own request began.
            SetWaiting(false);
            UIMessageScrollerController* controller = self.Get();
            if (controller == nullptr || generation != controller->_generation)
                return;
            controller->_totalData.clear();
            // Read once, so the expiry texts of all rows are measured from the same moment.
            const std::int64_t now = MailHandler::NowMs();
            for (MailHandler::MailFormat& message : info.message) {
                UIMessageScrollerData row;
                row.senderID = message.sender.id;
                row.senderIcon = IconOf(message.sender.userIcon);
                row.senderNickname = message.sender.nickname;
                row.isRead = message.isRead;
                row.Content = message.message;
                // The answer was passed by value and its items are not read again, so they can be
                // moved out.
                row.reward = std::move(message.items);
                row.expirateDate = UIMailPopup::ExpirateText(message.createdAt, now);
                row.id = message.id;
                controller->_totalData.push_back(std::move(row));
            }
            UIMailPopup::EmptyScrollerAction.Invoke(controller->_totalData.empty());
            controller->BecomeDelegate();
            if (engine::RecyclingScrollList* list = controller->scroller.Get())
                list->ReloadData(0.0f);
        },
        [] { SetWaiting(false); });
}

int UIMessageScrollerController::GetNumberOfCells(engine::RecyclingScrollList&) {
    return static_cast<int>(_totalData.size());
}

float UIMessageScrollerController::GetCellViewSize(engine::RecyclingScrollList&, int) {
    return rowHeight;
}

engine::RecyclingCellView* UIMessageScrollerController::GetCellView(engine::RecyclingScrollList& list, int dataIndex,
                                                                    int) {
    engine::RecyclingCellView* view = list.GetCellView("MessageCell", cellTemplate);
    auto* cell = dynamic_cast<UIMessageScrollerCell*>(view);
    if (cell == nullptr)
        return view;
    cell->gameObject().SetName("Cell " + std::to_string(dataIndex));
    // An index outside the rows still returns a cell, but no data is read for it.
    if (dataIndex >= 0 && dataIndex < static_cast<int>(_totalData.size()))
        cell->SetData(_totalData[static_cast<std::size_t>(dataIndex)]);
    return cell;
}
