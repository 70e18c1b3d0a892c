#include "ui/LocalizedUIText.h"
#include "ui/MainPanelFixture.h"

#include "game/objects/drop/DropItemObject.h"
#include "game/objects/visitor/FlowerBuyer.h"
#include "game/scenes/DropItemManager.h"
#include "game/scenes/InGameNotificationManager.h"
#include "game/scenes/MailHandler.h"
#include "game/scenes/NavigationHandler.h"
#include "game/tables/defines/Placement.h"
#include "game/ui/UIGuideNotification.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/UIReactedItem.h"
#include "game/ui/UIVersionText.h"

#include "engine/camera/Camera.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/localization/Localization.h"
#include "engine/log/Format.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIRaycaster.h"
#include "services/PublisherSdk.h"

#include "engine/core/Paths.h"
#include "game/ui/UIPlayMainPanelBuilder.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

std::string AmountText(const engine::Handle<UIReactedItem>& counter) {
    return counter.Get() != nullptr && counter.Get()->txtAmount.Get() != nullptr
               ? counter.Get()->txtAmount.Get()->text()
               : std::string("<none>");
}

// Every picture the main panel shows is drawn by the art script: none is left as a placeholder.
TEST(UIPlayMainPanelSweep, EveryPictureOfThePanelIsDrawnArt) {
    std::ifstream in(engine::Paths::Content("engine/catalogue.json"));
    const nlohmann::json catalogue = nlohmann::json::parse(in);
    std::map<std::string, std::string> kinds;
    for (const auto& entry : catalogue.at("entries"))
        kinds[entry.at("key").get<std::string>()] = entry.at("kind").get<std::string>();
    for (std::string_view key : UIPlayMainPanelBuilder::SpriteKeys())
        EXPECT_EQ(kinds[std::string(key)], "ArtSprite") << key;
}

class UIPlayMainPanelTest : public MainPanelTest {
protected:
    void SetUp() override {
        MainPanelTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartPlay());
    }

    UIUserHUD& User() { return *Panel().user.Get(); }
    UIPropertyHUD& Property() { return *Panel().property.Get(); }
};

// A fresh start opens on the main panel over the flower shop: the start's coins grouped, experience 0, the stand-in
// name of a player without a nickname, the start-up icon stored and drawn, and no area counter in the flower shop.
TEST_F(UIPlayMainPanelTest, AFreshStartShowsTheMainPanelWithTheStartingValues) {
    EXPECT_TRUE(Panel().gameObject().activeInHierarchy());
    EXPECT_EQ(Hub().MainPanel(), static_cast<IPlayMainPanel*>(&Panel()));
    EXPECT_EQ(Hub().NumberOpenPanels(), 0) << "the main panel is never stacked";
    EXPECT_EQ(AmountText(Property().mainCurrency), "1,000");
    EXPECT_EQ(AmountText(User().uiExp), "0");
    EXPECT_EQ(User().txtNickname.Get()->text(), UIText("Main/User/DefaultNickname"));
    EXPECT_FALSE(UIText("Main/User/DefaultNickname").empty());
    const Managed::Identity& icon = Storages().User().UserIcon();
    EXPECT_NE(icon.code, Managed::Code::None) << "the start-up icon is stored";
    EXPECT_EQ(User().icon.Get()->sprite(), Data().GetManagedTableUnit(icon.code, icon.id)->icon);
    EXPECT_FALSE(Property().areaCurrency.Get()->gameObject().activeSelf());
    // The back key never closes it: with nothing stacked it asks whether to quit.
    Hub().OnAndroidEscape();
    EXPECT_TRUE(Panel().gameObject().activeInHierarchy());
}

// The player HUD follows experience, icon and nickname: counters count to their new value, a nickname is shown as
// written (never read as markup) and a nickname changed to nothing shows nothing.
TEST_F(UIPlayMainPanelTest, ThePlayerHudFollowsTheUserStorage) {
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"experience", [] { Data().IncreaseExp(45, Managed::CollectHow::None); },
         [this] {
             EXPECT_EQ(User().uiExp.Get()->CurrentValue(), 45);
             EXPECT_EQ(AmountText(User().uiExp), "45");
         }},
        {"nickname with markup", [] { Storages().User().SetNickName("<color=red>Rose</color>"); },
         [this] {
             EXPECT_EQ(engine::RichText::PlainText(User().txtNickname.Get()->text()), "<color=red>Rose</color>");
         }},
        {"empty nickname after start", [] { Storages().User().SetNickName(""); },
         [this] { EXPECT_EQ(User().txtNickname.Get()->text(), ""); }},
        {"icon", [] { Storages().User().SetUserIcon(Managed::Code::Visitor, 601002); },
         [this] { EXPECT_EQ(User().icon.Get()->sprite(), Storages().User().GetUserIcon()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        engine::Runtime::RunFor(engine::Runtime::Seconds(1.5));
        c.check();
    }
}

// The coin counter counts to every new total; the area counter shows the current area's own currency and is
// hidden where the area has none; a currency no counter shows changes nothing.
TEST_F(UIPlayMainPanelTest, TheCurrencyHudFollowsCurrenciesAndTheArea) {
    Data().CollectManagedItem(Managed::Code::Currency, 1, 250, Managed::CollectHow::None);
    engine::Runtime::RunFrames(2);
    EXPECT_TRUE(Property().mainCurrency.Get()->IsCounting()) << "the counter counts up";
    EXPECT_TRUE(Property().mainCurrency.Get()->IsJolting());
    engine::Runtime::RunFor(engine::Runtime::Seconds(1.5));
    EXPECT_EQ(AmountText(Property().mainCurrency), "1,250");

    World().JumpToTargetArea(Managed::AreaCode::Aquarium);
    UIReactedItem* area = Property().areaCurrency.Get();
    ASSERT_TRUE(area->gameObject().activeSelf()) << "the aquarium has shells";
    EXPECT_EQ(area->Item().id, 3);
    Data().CollectManagedItem(Managed::Code::Currency, 3, 12, Managed::CollectHow::None);
    engine::Runtime::RunFor(engine::Runtime::Seconds(1.5));
    EXPECT_EQ(AmountText(Property().areaCurrency), "12");

    World().JumpToTargetArea(Managed::AreaCode::FlowerShop);
    EXPECT_FALSE(area->gameObject().activeSelf());
    Data().CollectManagedItem(Managed::Code::Currency, 2, 5, Managed::CollectHow::None);
    engine::Runtime::RunFor(engine::Runtime::Seconds(1.5));
    EXPECT_EQ(area->Item().id, 3) << "acorns of the forest reach no counter";
    EXPECT_EQ(AmountText(Property().mainCurrency), "1,250");
    Property().SetAreaCurrency(Managed::AreaCode::None);
    EXPECT_FALSE(area->gameObject().activeSelf());
    logLines.clear();
    Property().SetAreaCurrency(static_cast<Managed::AreaCode>(77));
    EXPECT_TRUE(Logged("UIPropertyHUD::SetAreaCurrency: Area is null. areaCode = 77"));
}

// The badges follow every badge update while the panel is shown: quest and collection on the panel, the four of
// the fold-out menu with the menu's own, and the staff one of the item menu with its menu's.
TEST_F(UIPlayMainPanelTest, BadgesFollowTheNotificationMarks) {
    InGameNotificationManager& marks = *InGameNotificationManager::Instance();
    auto on = [](const engine::Handle<engine::GameObject>& mark) {
        return mark.Get() != nullptr && mark.Get()->activeSelf();
    };
    UIMainDropdownMenu& dropdown = *Panel().dropdownMenu.Get();
    UIMainItemMenu& items = *Panel().itemMenu.Get();
    // Each badge against the mark it shows, after every change (the start may have left some on).
    auto check = [&] {
        EXPECT_EQ(on(Panel().collection.goMark), marks.IsCollectionOn());
        EXPECT_EQ(on(Panel().quest.goMark), marks.IsQuestOn());
        EXPECT_EQ(on(dropdown.inventory.goMark), marks.IsInventoryItemOn());
        EXPECT_EQ(on(dropdown.pass.goMark), marks.IsPassOn());
        EXPECT_EQ(on(dropdown.dailyBonus.goMark), marks.IsDailyBonusOn());
        EXPECT_EQ(on(dropdown.social.goMark), marks.IsSocialOn());
        EXPECT_EQ(on(Panel().mailMark), marks.IsMailOn());
        EXPECT_EQ(on(dropdown.goNotificationMark),
                  marks.IsPassOn() || marks.IsSocialOn() || marks.IsDailyBonusOn() || marks.IsInventoryItemOn());
    };
    check();
    marks.AddVisitor(601005, false);
    EXPECT_TRUE(on(Panel().collection.goMark));
    check();
    marks.AddInventoryItem(UIInventoryPopup::Category::Etc, Managed::Code::Consumables, 800301);
    EXPECT_TRUE(on(dropdown.inventory.goMark));
    EXPECT_TRUE(on(dropdown.goNotificationMark));
    check();
    marks.RemoveInventoryItem(UIInventoryPopup::Category::Etc, Managed::Code::Consumables, 800301);
    EXPECT_FALSE(on(dropdown.inventory.goMark));
    check();
    // The mail button's badge follows the mail poll's counts: a gift or an unread message turns it on.
    for (const auto& [gifts, messages, lit] :
         {std::tuple{1, 0, true}, std::tuple{0, 0, false}, std::tuple{0, 2, true}, std::tuple{0, 0, false}}) {
        MailHandler::OnUpdateRecieveMail.Invoke(gifts, messages);
        EXPECT_EQ(on(Panel().mailMark), lit) << gifts << " gifts, " << messages << " messages";
        check();
    }

    // The item menu's badges follow while it is enabled.
    marks.AddStaffContents(1, 1, 0);
    EXPECT_TRUE(on(items.staff.goMark));
    EXPECT_TRUE(on(items.goNotificationMark));
}

// The world's guide notices and the navigation hints reach the real panel through the port.
TEST_F(UIPlayMainPanelTest, TheWorldReachesTheNoticesAndTheCallFocusThroughTheHub) {
    IPlayMainPanel* main = IPlayUIManager::Instance()->MainPanel();
    ASSERT_EQ(main, static_cast<IPlayMainPanel*>(&Panel()));
    main->GuideNotification().ShowTrashNotification();
    UIGuideNotification& notice = *Panel().guideNotification.Get();
    EXPECT_TRUE(notice.IsShowing());
    EXPECT_EQ(notice.txtComment.Get()->text(), UIText("Main/Guide/Trash"));

    Navigation hint;
    hint.focusManualCallButton = true;
    NavigationHandler::Instance()->Play(hint);
    EXPECT_TRUE(Panel().callMenu.Get()->animFocusManual.Get()->IsInState("Play"));
    EXPECT_FALSE(Panel().callMenu.Get()->animFocusAd.Get()->IsInState("Play"));
}

// A buyer called with the manual button orders a flower a new player cannot make (no workbench yet) and leaves
// without it; the guide notice names the buyer and the flower on the real panel, and its button brings the camera
// back to the flower shop from the area the player looks at.
TEST_F(UIPlayMainPanelTest, ABuyerWhoLeavesWithoutAFlowerRaisesTheGuideWhoseButtonMovesTheCamera) {
    // The workshop's first visit plays its dialogue; the player has read it before the buyer comes.
    World().JumpToTargetArea(Managed::AreaCode::FlowerWorkshop);
    ASSERT_TRUE(RunUntilIn(Managed::AreaCode::FlowerWorkshop));
    ClearStack();
    World().JumpToTargetArea(Managed::AreaCode::FlowerShop);
    ASSERT_TRUE(RunUntilIn(Managed::AreaCode::FlowerShop));
    ClearStack();

    for (int tap = 0; tap < 10; ++tap)
        ASSERT_TRUE(Click(Path("CallMenu/Manual"))) << tap;
    const auto activeBuyer = [] {
        for (FlowerBuyer* buyer : engine::FindObjectsOfType<FlowerBuyer>())
            if (buyer->CurrentState() != FlowerBuyer::State::None)
                return buyer;
        return static_cast<FlowerBuyer*>(nullptr);
    };
    const engine::Runtime::Seconds step(0.05);
    ASSERT_TRUE(engine::Runtime::RunUntil(
        [&] {
            FlowerBuyer* buyer = activeBuyer();
            return buyer != nullptr && buyer->IsTouchableState();
        },
        1200, step))
        << "the called buyer waits at the stand with its order";
    FlowerBuyer& buyer = *activeBuyer();
    ASSERT_NE(buyer.VisitorTableUnitOf(), nullptr);
    ASSERT_NE(buyer.TableUnit(), nullptr);
    const std::string buyerName = buyer.VisitorTableUnitOf()->localName.GetLocalizedString();
    const ManagedTableUnit* product =
        Data().GetManagedTableUnit(Managed::Code::AreaProduct, buyer.TableUnit()->productID);
    ASSERT_NE(product, nullptr);
    UIGuideNotification& notice = *Panel().guideNotification.Get();
    ASSERT_FALSE(notice.IsShowing());

    buyer.OnInputTap({});
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return notice.IsShowing(); }, 200, step));
    EXPECT_EQ(notice.txtComment.Get()->text(),
              engine::Format(UIText("Main/Guide/NoProduct"), buyerName, product->localName.GetLocalizedString()));
    EXPECT_NE(buyer.CurrentState(), FlowerBuyer::State::BuyFlower) << "it leaves";
    // The player looks at the workshop while the notice shows.
    ASSERT_TRUE(Click(Path("AreaMove/Left")));
    ASSERT_TRUE(RunUntilIn(Managed::AreaCode::FlowerWorkshop));
    ASSERT_TRUE(notice.IsShowing());
    // The whole button takes a finger: nothing of the panel lies over any part of it.
    engine::GameObject* go = FindPath(Path("Guide/Toast/Go"));
    ASSERT_NE(go, nullptr);
    const auto corners = go->GetComponent<engine::RectTransform>()->GetScreenCorners();
    for (const float fx : {0.1f, 0.5f, 0.9f})
        for (const float fy : {0.1f, 0.5f, 0.9f}) {
            const engine::Vector2 at{corners[0].x + (corners[2].x - corners[0].x) * fx,
                                     corners[0].y + (corners[2].y - corners[0].y) * fy};
            EXPECT_TRUE(Within(engine::UIRaycaster::RaycastTop(at), go)) << "covered at " << fx << ", " << fy;
        }
    ASSERT_TRUE(Click(Path("Guide/Toast/Go")));
    EXPECT_TRUE(RunUntilIn(Managed::AreaCode::FlowerShop)) << "the notice's button brings the camera to the shop";
}

// The developer label shows only in a developer build, with the server mark and the login mark; it and the version
// label follow a language chosen while the game runs.
TEST_F(UIPlayMainPanelTest, TheDeveloperAndVersionLabelsShowTheirMarksInTheChosenLanguage) {
    struct Case {
        bool developOnly;
        bool logined;
        const char* loginKey;
    };
    const Case cases[] = {
        {false, true, nullptr},
        {true, true, "Main/Develop/Online"},
        {true, false, "Main/Develop/Offline"},
    };
    const engine::Text& version = *FindPath(Path("Version"))->GetComponent<engine::Text>();
    engine::GameObject& develop = *FindPath(Path("DevelopState"));
    const engine::Text& developText = *develop.GetComponent<engine::Text>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "developOnly " << c.developOnly << ", logined " << c.logined);
        ASSERT_TRUE(engine::Localization::SetSelectedLocale("en"));
        Data().Settings()->system.developOnly = c.developOnly;
        Data().SetServerLogined(c.logined);
        const std::string before = developText.text();
        Panel().developState.Get()->Initialize();
        engine::Runtime::RunFrames(1);
        EXPECT_EQ(develop.activeSelf(), c.developOnly);
        for (const char* locale : {"en", "ko", "id-ID", "zh-Hans"}) {
            SCOPED_TRACE(locale);
            ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale));
            engine::Runtime::RunFrames(1);
            EXPECT_EQ(version.text(), engine::Format(UIText("Main/Version"), UIVersionText::ApplicationVersion()));
            if (c.loginKey == nullptr) {
                EXPECT_EQ(developText.text(), before) << "a hidden label writes nothing";
                continue;
            }
            const std::string shown = developText.text();
            EXPECT_NE(shown.find(UIText("Main/Develop/Server")), std::string::npos) << shown;
            EXPECT_NE(shown.find(UIText(c.loginKey)), std::string::npos) << shown;
            const char* otherKey =
                std::string_view(c.loginKey) == "Main/Develop/Online" ? "Main/Develop/Offline" : "Main/Develop/Online";
            EXPECT_EQ(shown.find(UIText(otherKey)), std::string::npos) << shown;
        }
    }
    ASSERT_TRUE(engine::Localization::SetSelectedLocale("en"));
    Data().Settings()->system.developOnly = false;
}

// The mail button asks the publisher's SDK for its update prompt and opens no panel.
TEST_F(UIPlayMainPanelTest, TheMailButtonAsksForTheUpdatePrompt) {
    const int before = Services::PublisherSdk::Get().UpdatePromptCount();
    ASSERT_TRUE(Click(Path("Mail")));
    EXPECT_EQ(Services::PublisherSdk::Get().UpdatePromptCount(), before + 1);
    EXPECT_TRUE(Services::PublisherSdk::Get().IsShowingUpdatePrompt());
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
}

// The stand's coins lie on the field; the player taps them through the main panel, which lets the tap through,
// and the coin counter counts to the new total.
TEST_F(UIPlayMainPanelTest, ATapOnTheStandsCoinsEndsWithTheCoinCounterAtTheNewTotal) {
    const Placement::Code dropCode = Placement::GetDropCodeWithFacilityLayout(static_cast<FacilityLayout::Code>(101));
    const engine::Vector2 spot = World().GetPlacementPosition(static_cast<int>(dropCode));
    std::int64_t laid = 0;
    for (const auto& [offset, amount] : {std::pair{engine::Vector2{0.0f, 0.0f}, std::int64_t{35}},
                                         std::pair{engine::Vector2{0.3f, 0.1f}, std::int64_t{15}}}) {
        const Managed::Item coin{Managed::Code::Currency, static_cast<int>(Managed::CurrencyCode::Coin), amount};
        const engine::Vector2 at = spot + offset;
        DropItemObject* drop = DropItemObject::Spawn(DropItem::Kind::Payment, coin, {at.x, at.y, 0.0f});
        ASSERT_NE(drop, nullptr);
        drop->Drop(at, at, nullptr);
        laid += amount;
    }
    engine::Runtime::RunUntil(
        [] {
            for (DropItemObject* drop : engine::FindObjectsOfType<DropItemObject>())
                if (!drop->IsTouchableState())
                    return false;
            return true;
        },
        kMaxFrames);
    const std::int64_t before = Coins();

    const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint({spot.x, spot.y, 0.0f});
    engine::InputSystem::InjectMouseMove({screen.x, screen.y});
    engine::Runtime::RunFrames(2);
    ASSERT_FALSE(engine::InputSystem::IsPointerOverUI()) << "the main panel leaves the stand free";
    engine::InputSystem::InjectMouseDown({screen.x, screen.y});
    engine::Runtime::RunFrames(2);
    engine::InputSystem::InjectMouseUp({screen.x, screen.y});
    engine::Runtime::RunFrames(2);

    EXPECT_EQ(Coins(), before + laid);
    engine::Runtime::RunFor(engine::Runtime::Seconds(1.5));
    EXPECT_EQ(AmountText(Property().mainCurrency), UIManagedItem::FormatAmount(before + laid));
}

// From a fresh start the player reaches every menu of the main panel with the mouse: the left button to the locked
// flower workshop and its block, the purchase, the tutorial step's claim, the map and its points, the fold-out
// menus and the panels behind them, the way back, and the manual call.
TEST_F(UIPlayMainPanelTest, APlayerReachesTheMenusWithTheMouse) {
    ASSERT_TRUE(Reachable(Path("Tutorial/Go")));
    EXPECT_FALSE(Reachable(Path("AreaBuy/View/Buy"))) << "the flower shop is open";
    ASSERT_TRUE(Click(Path("AreaMove/Left")));
    ASSERT_TRUE(RunUntilIn(Managed::AreaCode::FlowerWorkshop));
    // The workshop's first visit plays its dialogue; the player reads it.
    ClearStack();
    EXPECT_FALSE(Reachable(Path("AreaMove/Left"))) << "the workshop has no left neighbour";
    ASSERT_TRUE(Reachable(Path("AreaBuy/View/Buy")));
    EXPECT_EQ(Panel().areaBuyMenu.Get()->uiBuyButton.Get()->txtAmount.Get()->text(), "300");

    ASSERT_TRUE(Click(Path("AreaBuy/View/Buy")));
    EXPECT_EQ(Coins(), 700);
    EXPECT_TRUE(Storages().World().IsOpenedArea(Managed::AreaCode::FlowerWorkshop));
    EXPECT_FALSE(Reachable(Path("AreaBuy/View/Buy")));
    engine::Runtime::RunFor(engine::Runtime::Seconds(1.5));
    EXPECT_EQ(AmountText(Property().mainCurrency), "700") << "the counter falls";
    ClearStack();

    ASSERT_TRUE(Click(Path("Tutorial/Claim")));
    EXPECT_EQ(Storages().User().Exp(), 30);
    EXPECT_EQ(Hub().NumberOpenPanels(), 1) << "the reward is shown";
    ClearStack();

    ASSERT_TRUE(Click(Path("Map")));
    RunTransition();
    ASSERT_TRUE(Click("PlayCanvas/MiniMapPopup/Frame/Body/Point 1"));
    EXPECT_EQ(World().CurrentArea(), Managed::AreaCode::FlowerShop) << "the point jumps the camera";
    RunTransition();
    EXPECT_FALSE(Hub().miniMapPopup.Get()->gameObject().activeSelf()) << "and closes the map";
    ClearStack();

    ASSERT_TRUE(Click(Path("DropdownMenu/Button")));
    RunTransition();
    ASSERT_TRUE(Click(Path("DropdownMenu/Content/Option")));
    EXPECT_EQ(Hub().NumberOpenPanels(), 1) << "the options or the not-ready notice";
    ClearStack();
    EXPECT_TRUE(Panel().dropdownMenu.Get()->IsSwitchOn()) << "the menu stays folded out";
    EXPECT_FALSE(Reachable(Path("DropdownMenu/Content/Dev"))) << "no developer button in the shipped build";
    ASSERT_TRUE(Click(Path("DropdownMenu/Button")));
    RunTransition();
    EXPECT_FALSE(Reachable(Path("DropdownMenu/Content/Option")));

    ASSERT_TRUE(Click(Path("ItemMenu/Button")));
    RunTransition();
    ASSERT_TRUE(Click(Path("ItemMenu/Content/Facility")));
    EXPECT_EQ(Hub().NumberOpenPanels(), 1);
    EXPECT_FALSE(Panel().itemMenu.Get()->IsSwitchOn()) << "the item menu folds in as its panel opens";
    ClearStack();

    int called = 0;
    const engine::EventToken calls =
        VisitorManager::OnVisitorCall.Subscribe([&called](Visitor::CallType type, Managed::AreaCode, int number) {
            if (type == Visitor::CallType::Manual)
                called += number;
        });
    for (int tap = 0; tap < 10; ++tap)
        ASSERT_TRUE(Click(Path("CallMenu/Manual"))) << tap;
    VisitorManager::OnVisitorCall.Unsubscribe(calls);
    EXPECT_EQ(called, 1) << "ten taps call one buyer";
}

} // namespace
