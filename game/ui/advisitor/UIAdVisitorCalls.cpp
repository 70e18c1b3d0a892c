/*
 * Answers whether called visitors fit in the flower shop, calls as many as do, and reads the
 * promotion's crowd size and the video's state; a missing manager, settings or SDK falls back to a
 * plain answer.
 */
#include "game/ui/advisitor/UIAdVisitorCalls.h"

#include "game/data/AppDataManager.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/scenes/VisitorManager.h"
#include "services/PublisherSdk.h"

bool UIAdVisitorCalls::CanCall(int number) {
    const VisitorManager* visitors = VisitorManager::Instance();
    return visitors != nullptr && visitors->IsCanCallNumberOfVisitors(Managed::AreaCode::FlowerShop, number);
}

// Tries the full number first and counts down by one until the shop agrees: asked for 10 with room
// for 7, it tests 10, 9, 8 and 7, then arranges 7.
int UIAdVisitorCalls::CallAsManyAsFit(int number) {
    VisitorManager* visitors = VisitorManager::Instance();
    if (visitors == nullptr)
        return 0;
    int fitting = number;
    while (fitting > 0 && !visitors->IsCanCallNumberOfVisitors(Managed::AreaCode::FlowerShop, fitting))
        --fitting;
    if (fitting > 0)
        visitors->ArrangeNewVisitors(Visitor::CallType::Ad, Managed::AreaCode::FlowerShop, fitting);
    return fitting;
}

int UIAdVisitorCalls::NumAdsCall() {
    static const PlaySettings::VisitorCallData defaults;
    const AppDataManager* data = AppDataManager::Instance();
    const AppSettingContainer* settings = data != nullptr ? data->Settings() : nullptr;
    return settings != nullptr ? settings->Play().visitorCall.numAdsCall : defaults.numAdsCall;
}

bool UIAdVisitorCalls::IsAdvertPlaying() {
    const Services::PublisherSdk* sdk = Services::PublisherSdk::Existing();
    return sdk != nullptr && sdk->IsPlaying();
}
