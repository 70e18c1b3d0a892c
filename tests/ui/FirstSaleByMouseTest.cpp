#include "ui/MainPanelFixture.h"

#include "game/data/storages/WorldStorage.h"
#include "game/objects/visitor/FlowerBuyer.h"
#include "game/scenes/DialogueManager.h"
#include "game/scenes/QuestManager.h"
#include "game/scenes/quests/BaseQuest.h"
#include "game/scenes/world/area/Area.h"
#include "game/ui/UIPlayMainPanel.h"
#include "game/ui/UIReactedItem.h"
#include "game/ui/item/UIFacilityLayoutScrollerController.h"
#include "game/ui/item/UIItemFacilityView.h"
#include "game/ui/item/UIItemPanel.h"
#include "game/ui/staff/UIStaffPanel.h"

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The committed event log of the run. PETALTOWN_UPDATE_GOLDEN=1 in the environment writes it anew.
const std::string kGoldenFile = std::string(PETALTOWN_GOLDEN_DIR) + "/first_sale_by_mouse.log";

constexpr int kWorkbench = 300201;
constexpr int kLily = 401006;

// A fresh start played to the first sale by mouse alone: clicks on the real panels at their widgets' centres and
// taps on the world at its objects' screen points, every wait bounded.
class FirstSaleByMouseTest : public MainPanelTest {
protected:
    // The event log: the hub's opens and closes, and what the run notes, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const std::string& line : logLines) {
            const std::string text = line.substr(line.find(": ") + 2);
            if (text.rfind("PlayUIManager::", 0) == 0 || text.rfind("RUN ", 0) == 0)
                events.push_back(text);
        }
        return events;
    }
    void Note(const std::string& what) { engine::Log::Info("RUN " + what); }

    // Closes what a step shows by its own buttons: newspapers, notices, rewards, and reads any dialogue by clicks.
    void ClickAwayPopups() {
        for (int round = 0; round < 60; ++round) {
            RunTransition();
            // The newest panel other than the dialogue: the start's newspaper shows over the intro.
            Vantor::UI::UIPanel* top = nullptr;
            for (auto it = Hub().Opened().rbegin(); it != Hub().Opened().rend() && top == nullptr; ++it)
                if (it->Get() != Hub().Dialogue())
                    top = it->Get();
            if (top == nullptr && !DialogueManager::Instance()->IsOnDialogue())
                return;
            if (top == nullptr) {
                // A dialogue's phase goes on with a click on its window or on next, whichever it offers.
                for (const char* button :
                     {"PlayCanvas/DialogueOverlay/Window", "PlayCanvas/DialogueOverlay/Buttons/Next"})
                    if (Reachable(button)) {
                        ASSERT_TRUE(Click(button));
                        break;
                    }
                continue;
            }
            const std::string name = "PlayCanvas/" + top->gameObject().Name();
            bool clicked = false;
            for (const char* button : {"/Frame/Close", "/Box/OK", "/Frame/Body/OK"})
                if (Reachable(name + button)) {
                    ASSERT_TRUE(Click(name + button));
                    clicked = true;
                    break;
                }
            // Nothing to click yet (a popup still opening): the next round waits for it.
            static_cast<void>(clicked);
        }
        FAIL() << "the popups did not end";
    }

    // Claims the done tutorial step with the line's reward button.
    void Claim(int questID) {
        ASSERT_TRUE(RunUntilReachable(Path("Tutorial/Claim"))) << questID;
        Note("claim " + std::to_string(questID));
        ASSERT_TRUE(Click(Path("Tutorial/Claim")));
        ASSERT_NO_FATAL_FAILURE(ClickAwayPopups());
    }

    // A touch of the world at a point, as a finger's: down, a frame, up.
    static bool TapWorld(engine::Vector2 world) {
        const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint({world.x, world.y, 0.0f});
        if (screen.x < 0.0f || screen.y < 0.0f || screen.x > static_cast<float>(engine::Screen::width()) ||
            screen.y > static_cast<float>(engine::Screen::height()))
            return false;
        const engine::Vector2 point{screen.x, screen.y};
        engine::InputSystem::InjectMouseMove(point);
        engine::InputSystem::InjectMouseDown(point);
        engine::Runtime::Step();
        engine::InputSystem::InjectMouseUp(point);
        engine::Runtime::Step();
        return true;
    }

    static std::string CoinText() { return Panel().property.Get()->mainCurrency.Get()->txtAmount.Get()->text(); }
};

TEST_F(FirstSaleByMouseTest, AFreshStartReachesTheFirstSaleByClicksAlone) {
    LoadWithHub();
    ASSERT_TRUE(RunUntilPlaying());
    Note("play begins with " + std::to_string(Coins()) + " coins");
    ASSERT_NO_FATAL_FAILURE(ClickAwayPopups());
    ASSERT_TRUE(RunUntilReachable(Path("Map")));
    ASSERT_EQ(Hub().NumberOpenPanels(), 0);

    // Step 1001: the flower workshop, bought in its locked-area block.
    BaseQuest* step = QuestManager::Instance()->GetAliveTutorialByOrder();
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->TableUnit()->id, 1001);
    ASSERT_TRUE(Click(Path("AreaMove/Left")));
    ASSERT_TRUE(RunUntilIn(Managed::AreaCode::FlowerWorkshop));
    ASSERT_NO_FATAL_FAILURE(ClickAwayPopups());
    ASSERT_TRUE(Click(Path("AreaBuy/View/Buy")));
    ASSERT_TRUE(Storages().World().IsOpenedArea(Managed::AreaCode::FlowerWorkshop));
    Note("the flower workshop is open; coins " + std::to_string(Coins()));
    ASSERT_NO_FATAL_FAILURE(ClickAwayPopups());
    ASSERT_NO_FATAL_FAILURE(Claim(1001));

    // Step 1002: the navigate button opens the facility tab on the workbench's slot; buy it in the facility panel.
    ASSERT_TRUE(RunUntilReachable(Path("Tutorial/Go")));
    ASSERT_TRUE(Click(Path("Tutorial/Go")));
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/ItemPanel/Frame/Close"));
    RunTransition();
    ASSERT_EQ(Hub().Opened().back().Get(), Hub().item.Get());
    auto* facilities =
        dynamic_cast<UIItemFacilityView*>(Hub().item->GetCategory(UIItemPanel::Category::Facility)->view.Get());
    ASSERT_NE(facilities, nullptr);
    std::string workbenchCell;
    const auto& slots = facilities->uiFacilityLayoutScrollerController->Data();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::string cell = "PlayCanvas/ItemPanel/Frame/Body/Views/FacilityView/Facilities/Content/Cell " +
                                 std::to_string(i) + "/Facilities/Facility " + std::to_string(kWorkbench);
        if (FindPath(cell) != nullptr)
            workbenchCell = cell;
    }
    ASSERT_FALSE(workbenchCell.empty()) << "the workbench's cell is listed";
    ASSERT_TRUE(Click(workbenchCell));
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/FacilityPanel/Frame/Body/Buy"));
    RunTransition();
    ASSERT_TRUE(Click("PlayCanvas/FacilityPanel/Frame/Body/Buy"));
    ASSERT_TRUE(Storages().Facility().ExistFacility(kWorkbench));
    Note("the workbench stands; coins " + std::to_string(Coins()));
    ASSERT_NO_FATAL_FAILURE(ClickAwayPopups());
    ASSERT_NO_FATAL_FAILURE(Claim(1002));

    // Step 1003: the staff tab on Lily; hire her in the staff panel.
    ASSERT_TRUE(RunUntilReachable(Path("Tutorial/Go")));
    ASSERT_TRUE(Click(Path("Tutorial/Go")));
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/ItemPanel/Frame/Close"));
    RunTransition();
    const std::string lilyCell = "PlayCanvas/ItemPanel/Frame/Body/Views/StaffView/Scroller/Content/Row 1/Cell 1/Card";
    ASSERT_TRUE(RunUntilReachable(lilyCell, 10));
    ASSERT_TRUE(Click(lilyCell));
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/StaffPanel/Frame/Body/Price"));
    RunTransition();
    ASSERT_EQ(Hub().Opened().back().Get(), Hub().staff.Get());
    ASSERT_TRUE(Click("PlayCanvas/StaffPanel/Frame/Body/Price"));
    ASSERT_TRUE(Storages().Staff().ExistStaff(kLily));
    Note("Lily is hired; coins " + std::to_string(Coins()));
    ASSERT_NO_FATAL_FAILURE(ClickAwayPopups());
    ASSERT_NO_FATAL_FAILURE(Claim(1003));

    // The first buyer: called every 30 s; served at the stand when tapped; its coins are tapped on the field.
    ASSERT_TRUE(Click(Path("AreaMove/Right")));
    ASSERT_TRUE(RunUntilIn(Managed::AreaCode::FlowerShop));
    ASSERT_NO_FATAL_FAILURE(ClickAwayPopups());
    const std::int64_t before = Coins();
    bool paid = false;
    for (int second = 0; second < 240 && !paid; ++second) {
        engine::Runtime::RunFor(engine::Runtime::Seconds(1.0));
        if (Hub().NumberOpenPanels() > 0 || DialogueManager::Instance()->IsOnDialogue()) {
            ASSERT_NO_FATAL_FAILURE(ClickAwayPopups());
        }
        for (FlowerBuyer* buyer : engine::FindObjectsOfType<FlowerBuyer>())
            if (buyer->IsTouchableState())
                TapWorld(buyer->Position());
        paid = Storages().World().GetDroppedItemCount(DropItem::Kind::Payment) > 0;
    }
    ASSERT_TRUE(paid) << "a buyer paid at the stand within four minutes";
    Note("a buyer paid");
    // The coins fall to the ground first; then a tap picks them up.
    for (int tap = 0; tap < 10 && Coins() == before; ++tap) {
        engine::Runtime::RunFor(engine::Runtime::Seconds(0.5));
        const auto payments = Storages().World().GetDroppedItems(DropItem::Kind::Payment);
        ASSERT_FALSE(payments.empty());
        TapWorld(payments.front().position);
        engine::Runtime::RunFor(engine::Runtime::Seconds(0.5));
    }
    ASSERT_GT(Coins(), before);
    // The counter counts up to the new total.
    engine::Runtime::RunFor(engine::Runtime::Seconds(1.5));
    EXPECT_EQ(CoinText(), UIManagedItem::FormatAmount(Coins()));
    Note("the coins are collected; coins " + std::to_string(Coins()));

    const std::vector<std::string> run = Events();
    if (const char* update = std::getenv("PETALTOWN_UPDATE_GOLDEN"); update != nullptr && std::string(update) == "1") {
        std::ofstream out(kGoldenFile);
        for (const std::string& line : run)
            out << line << "\n";
        ASSERT_TRUE(out.good()) << kGoldenFile;
        GTEST_SKIP() << "wrote " << run.size() << " lines to " << kGoldenFile;
    }
    std::vector<std::string> golden;
    std::ifstream in(kGoldenFile);
    for (std::string line; std::getline(in, line);)
        golden.push_back(line);
    ASSERT_FALSE(golden.empty()) << kGoldenFile << " is missing or empty";
    EXPECT_EQ(run, golden);
}

} // namespace
