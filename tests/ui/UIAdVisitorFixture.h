#pragma once

#include "ui/MainPanelFixture.h"

#include "game/data/AppDataManager.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/scenes/QuestManager.h"
#include "game/scenes/RewardedAdHandler.h"
#include "game/scenes/VisitorManager.h"
#include "game/tables/TableContainer.h"
#include "game/ui/advisitor/UIADMusicianPopup.h"
#include "game/ui/advisitor/UIADPromotionPopup.h"
#include "game/ui/advisitor/UIADSalesmanPopup.h"

#include "engine/prefs/PlayerPrefs.h"
#include "services/PublisherSdk.h"

#include <any>
#include <chrono>
#include <cstdint>

// The advert visitors' and the promotion popups over a new player's play scene: no automatic calls, a short advert
// video, and every advert call to the flower shop and every watched advert the quests hear counted.
class UIAdVisitorTest : public MainPanelTest {
protected:
    using AdMode = Services::PublisherSdk::AdMode;

    void SetUp() override {
        MainPanelTest::SetUp();
        StartPlay();
        Services::PublisherSdk::Get().SetVideoDuration(std::chrono::milliseconds(50));
        Services::PublisherSdk::Get().SetNoticeDuration(std::chrono::milliseconds(50));
        Services::PublisherSdk::Get().SetAdMode(AdMode::Reward);
        _calls = VisitorManager::OnVisitorCall.Subscribe([this](Visitor::CallType type, Managed::AreaCode area, int n) {
            if (type == Visitor::CallType::Ad && area == Managed::AreaCode::FlowerShop)
                adCalled += n;
        });
        _adverts = QuestManager::OnShowRewardedAd.Subscribe([this] { ++questAdverts; });
    }
    void TearDown() override {
        VisitorManager::OnVisitorCall.Unsubscribe(_calls);
        QuestManager::OnShowRewardedAd.Unsubscribe(_adverts);
        Services::PublisherSdk::Get().SetAdMode(AdMode::Reward);
        MainPanelTest::TearDown();
    }

    // The flower shop's free places, counted up to 40.
    static int Room() {
        int room = 0;
        while (room < 40 &&
               VisitorManager::Instance()->IsCanCallNumberOfVisitors(Managed::AreaCode::FlowerShop, room + 1))
            ++room;
        return room;
    }
    // Leaves exactly `room` free places in the flower shop, whoever waits there now.
    static void SetRoom(int room) {
        int& max = Data().Settings()->play.maxWaitingVisitor;
        max = max - Room() + room;
    }

    static int CrowdOfAPromotion() { return Data().Settings()->Play().visitorCall.numAdsCall; }

    static int TicketId(Managed::ConsumablesCode code) {
        return Data().Tables()->Consumables().GetList(code)->front()->id;
    }
    static void GiveTickets(Managed::ConsumablesCode code, std::int64_t amount) {
        Data().CollectManagedItem(Managed::Code::Consumables, TicketId(code), amount, Managed::CollectHow::None);
    }
    static std::int64_t Held(Managed::ConsumablesCode code) {
        return Data().GetCollectedAmount(Managed::Code::Consumables, TicketId(code));
    }
    static int AdvertsWatched() { return engine::PlayerPrefs::GetInt(RewardedAdHandler::ShowAdsCountKey); }

    // Until the advert that plays has answered.
    static ::testing::AssertionResult RunUntilAdvertEnds() {
        engine::Runtime::RunUntil([] { return !Services::PublisherSdk::Get().IsPlaying(); }, 300);
        engine::Runtime::RunFrames(2);
        if (Services::PublisherSdk::Get().IsPlaying())
            return ::testing::AssertionFailure() << "the advert is still playing";
        return ::testing::AssertionSuccess();
    }

    static Vantor::UI::UIPanel* Top() {
        const auto& opened = Hub().Opened();
        return opened.empty() ? nullptr : opened.back().Get();
    }

    // Each close heard by an opener, and the last result.
    struct Heard {
        int calls = 0;
        std::any results;
    };
    static IPlayUIManager::CloseCallback Record(Heard& heard) {
        return [&heard](const std::any& results) {
            ++heard.calls;
            heard.results = results;
        };
    }

    int adCalled = 0;
    int questAdverts = 0;

private:
    engine::EventToken _calls = 0;
    engine::EventToken _adverts = 0;
};
