/*
 * Counts presses against the manual call's settings. The press that reaches the count arranges
 * visitors or opens a notice, then goes on to the base view's OnClickButton.
 */
#include "game/ui/tutorial/UIIntroManualCallView.h"

#include "game/data/AppDataManager.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/scenes/VisitorManager.h"
#include "game/ui/PlayUIManager.h"

void UIIntroManualCallView::OnClickMenual() {
    AppDataManager* data = AppDataManager::Instance();
    const PlaySettings::VisitorCallData calls = data != nullptr && data->Settings() != nullptr
                                                    ? data->Settings()->Play().visitorCall
                                                    : PlaySettings::VisitorCallData{};
    ++clickCount;
    if (Vantor::UI::UIGuage* bar = guage.Get())
        bar->SetGuage(static_cast<float>(calls.manualClickCount), static_cast<float>(clickCount), "", false);
    // With a manualClickCount of 3, presses one and two stop here and the third goes on.
    if (clickCount < calls.manualClickCount)
        return;
    VisitorManager* visitors = VisitorManager::Instance();
    // A missing visitor manager takes the same branch as a full shop. The dialogue goes on either
    // way, so the step cannot get stuck on a full shop.
    if (visitors != nullptr && visitors->IsCanCallNumberOfVisitors(Managed::AreaCode::FlowerShop, calls.numManualCall))
        visitors->ArrangeNewVisitors(Visitor::CallType::Manual, Managed::AreaCode::FlowerShop, calls.numManualCall);
    else if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenNotification(localOverflowVisitors.GetLocalizedString(), "", "", nullptr);
    clickCount = 0;
    OnClickButton();
}
