/*
 * Loads gift mails, serves them to a recycling scroll list as its delegate, and collects a gift by
 * deleting its message on the server. LoadData fills _totalData, which the list reads through the
 * delegate methods. DeleteRoutine grants the items on success and, whatever the server answered,
 * invokes the reload action, which leads back to LoadData while the controller is enabled.
 */
#include "game/ui/mail/UIGiftScrollerController.h"

#include "game/ui/UIWaiting.h"
#include "game/ui/mail/UIGiftScrollerCell.h"
#include "game/ui/mail/UIMailPopup.h"
#include "vantor/Network/ServerResult.h"

#include "game/data/AppDataManager.h"
#include "game/data/DBHandler.h"
#include "game/scenes/IPlayUIManager.h"
#include "game/scenes/MailHandler.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Task.h"
#include "vantor/Network/APIConnector.h"
#include "vantor/UI/CommonUIManager.h"

namespace {

using Vantor::Network::kSuccess;
using Vantor::Network::kDuplicatedSession;

} // namespace

void UIGiftScrollerController::Start() {
    BecomeDelegate();
}

void UIGiftScrollerController::OnEnable() {
    // The callback holds a plain this, so it depends on OnDisable to unsubscribe it.
    _reloadToken = ReloadGiftScrollerAction.Subscribe([this] { LoadData(); });
}

void UIGiftScrollerController::OnDisable() {
    ReloadGiftScrollerAction.Unsubscribe(_reloadToken);
    _reloadToken = 0;
}

void UIGiftScrollerController::OnDestroy() {
    // Detaches only if this is still the delegate, so that another object registered since then
    // keeps its place.
    if (engine::RecyclingScrollList* list = scroller.Get(); list != nullptr && list->Delegate() == this)
        list->SetDelegate(nullptr);
}

// Repeated before each reload, so the rows are asked of this controller even if another delegate
// was set after Start.
void UIGiftScrollerController::BecomeDelegate() {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->SetDelegate(this);
}

void UIGiftScrollerController::LoadData() {
    MailHandler* mail = MailHandler::Instance();
    if (mail == nullptr)
        return;
    // Marks the newest request. If requests 4 and 5 overlap, the answer to 4 finds _generation at
    // 5 and is dropped, in whichever order they arrive.
    const int generation = ++_generation;
    engine::Handle<UIGiftScrollerController> self(this);
    SetWaiting(true);
    mail->GetMailBoxManualy(
        [self, generation](MailHandler::MailInfo info) {
            // Comes before the checks, so the waiting state is lifted even when the controller is
            // gone or the answer is outdated.
            SetWaiting(false);
            UIGiftScrollerController* controller = self.Get();
            if (controller == nullptr || generation != controller->_generation)
                return;
            controller->_totalData.clear();
            // Read once, so that the time left in all rows is measured from the same moment.
            const std::int64_t now = MailHandler::NowMs();
            for (MailHandler::MailFormat& gift : info.gift) {
                UIGiftScrollerData row;
                row.text = gift.message;
                row.reward = std::move(gift.items);
                row.mailType = gift.type;
                row.giftID = gift.id;
                row.expirateDate = UIMailPopup::ExpirateText(gift.createdAt, now);
                controller->_totalData.push_back(std::move(row));
            }
            UIMailPopup::EmptyScrollerAction.Invoke(controller->_totalData.empty());
            controller->BecomeDelegate();
            if (engine::RecyclingScrollList* list = controller->scroller.Get())
                list->ReloadData(0.0f);
        },
        [] { SetWaiting(false); });
}

void UIGiftScrollerController::DeleteGiftMessage(const UIGiftScrollerData& data) {
    StartRoutine(DeleteRoutine(data));
}

// Takes the gift by value: the coroutine's own copy lasts across co_await, while the caller's may
// have changed or gone by then.
engine::Routine UIGiftScrollerController::DeleteRoutine(UIGiftScrollerData data) {
    using Vantor::Network::APIConnector;
    APIConnector* connector = APIConnector::Instance();
    if (connector == nullptr)
        co_return;
    SetWaiting(true);
    engine::Task<std::optional<Vantor::Network::DeleteMailAns>> request =
        connector->DeleteMail(data.mailType, data.giftID);
    std::optional<Vantor::Network::DeleteMailAns> answer = co_await request;
    SetWaiting(false);
    AppDataManager* app = AppDataManager::Instance();
    if (answer && answer->code == kSuccess && app != nullptr) {
        // Granted only now that the server took the gift away, so a failed delete can never pay twice.
        for (const Managed::Item& item : data.reward)
            app->CollectManagedItem(item, Managed::CollectHow::MailGift);
        // The items are already granted here; the popup only shows them and is skipped for a gift
        // without any.
        if (!data.reward.empty())
            if (IPlayUIManager* hub = IPlayUIManager::Instance())
                hub->OpenRewardPopup(data.reward, {});
        // Saved once, after the whole reward has been added.
        app->Save(false);
    } else if (answer && answer->code == kDuplicatedSession) {
        if (app != nullptr && app->DBHandler() != nullptr)
            app->DBHandler()->SetDuplicatedUser();
    } else if (answer) {
        engine::Log::Error(engine::Format("{0}", answer->code));
    } else {
        engine::Log::Warning(
            engine::Format("{0}::{1}: no answer. mail({2})", "UIGiftScrollerCell", "DeleteGiftMessage", data.giftID));
    }
    // Reached after success, refusal and silence alike, so the list is read from the server again
    // instead of being edited here.
    ReloadGiftScrollerAction.Invoke();
}

int UIGiftScrollerController::GetNumberOfCells(engine::RecyclingScrollList&) {
    return static_cast<int>(_totalData.size());
}

float UIGiftScrollerController::GetCellViewSize(engine::RecyclingScrollList&, int) {
    return rowHeight;
}

engine::RecyclingCellView* UIGiftScrollerController::GetCellView(engine::RecyclingScrollList& list, int dataIndex,
                                                                 int) {
    // The list may hand back a used cell, so the name, controller and data are set each time. A
    // view of another type is returned unfilled.
    engine::RecyclingCellView* view = list.GetCellView("GiftCell", cellTemplate);
    auto* cell = dynamic_cast<UIGiftScrollerCell*>(view);
    if (cell == nullptr)
        return view;
    cell->gameObject().SetName("Cell " + std::to_string(dataIndex));
    cell->controller = this;
    if (dataIndex >= 0 && dataIndex < static_cast<int>(_totalData.size()))
        cell->SetData(_totalData[static_cast<std::size_t>(dataIndex)]);
    return cell;
}
