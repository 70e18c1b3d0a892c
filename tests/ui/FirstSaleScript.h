#pragma once

#include "ui/MainPanelFixture.h"

#include "game/data/storages/CurrencyStorage.h"
#include "game/data/storages/FacilityStorage.h"
#include "game/data/storages/StaffStorage.h"
#include "game/data/storages/UserStorage.h"
#include "game/data/storages/WorldStorage.h"
#include "game/objects/visitor/FlowerBuyer.h"
#include "game/scenes/DialogueManager.h"
#include "game/scenes/QuestManager.h"
#include "game/scenes/quests/BaseQuest.h"
#include "game/scenes/world/area/Area.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/UIPlayMainPanel.h"
#include "game/ui/UIReactedItem.h"
#include "game/ui/item/UIFacilityLayoutScrollerController.h"
#include "game/ui/item/UIItemFacilityView.h"
#include "game/ui/item/UIItemPanel.h"
#include "game/ui/staff/UIStaffPanel.h"

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

// A fresh start played to the first sale by mouse alone: clicks on the real panels at their widgets' centres and
// taps on the world at its objects' screen points, every wait bounded. The click driver is the subclass's: the
// headless case injects into the input system, the window case puts device events into the window's queue.
class FirstSaleScript : public MainPanelTest {
protected:
    static constexpr int kWorkbench = 300201;
    static constexpr int kLily = 401006;

    void TearDown() override {
        DetachDataLog();
        MainPanelTest::TearDown();
    }

    // A click at the widget's screen centre, as a player's; fails, naming what blocks, when it cannot reach it.
    virtual ::testing::AssertionResult Press(std::string_view path) { return Click(path); }
    // A touch of the world at a screen point (origin lower left), as a finger's: down, a frame, up.
    virtual void Touch(engine::Vector2 point) {
        engine::InputSystem::InjectMouseMove(point);
        engine::InputSystem::InjectMouseDown(point);
        engine::Runtime::Step();
        engine::InputSystem::InjectMouseUp(point);
        engine::Runtime::Step();
    }

    // The event log: the hub's opens and closes, the run's notes, and the player's gains, spends and saves, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const std::string& line : logLines) {
            const std::string text = line.substr(line.find(": ") + 2);
            if (text.rfind("PlayUIManager::", 0) == 0 || text.rfind("RUN ", 0) == 0 || text.rfind("DATA ", 0) == 0)
                events.push_back(text);
        }
        return events;
    }
    void Note(const std::string& what) {
        ObserveSaves();
        engine::Log::Info("RUN " + what);
    }

    // The run itself, from loading the scene to the coins of the first sale on the counter. Call through
    // ASSERT_NO_FATAL_FAILURE.
    void PlayToTheFirstSale() {
        AttachDataLog();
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
        ASSERT_TRUE(Press(Path("AreaMove/Left")));
        ASSERT_TRUE(RunUntilIn(Managed::AreaCode::FlowerWorkshop));
        ASSERT_NO_FATAL_FAILURE(ClickAwayPopups());
        ASSERT_TRUE(Press(Path("AreaBuy/View/Buy")));
        ASSERT_TRUE(Storages().World().IsOpenedArea(Managed::AreaCode::FlowerWorkshop));
        Note("the flower workshop is open; coins " + std::to_string(Coins()));
        ASSERT_NO_FATAL_FAILURE(ClickAwayPopups());
        ASSERT_NO_FATAL_FAILURE(Claim(1001));

        // Step 1002: the navigate button opens the facility tab on the workbench's slot; buy it in the facility
        // panel.
        ASSERT_TRUE(RunUntilReachable(Path("Tutorial/Go")));
        ASSERT_TRUE(Press(Path("Tutorial/Go")));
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
        ASSERT_TRUE(Press(workbenchCell));
        ASSERT_TRUE(RunUntilReachable("PlayCanvas/FacilityPanel/Frame/Body/Buy"));
        RunTransition();
        ASSERT_TRUE(Press("PlayCanvas/FacilityPanel/Frame/Body/Buy"));
        ASSERT_TRUE(Storages().Facility().ExistFacility(kWorkbench));
        Note("the workbench stands; coins " + std::to_string(Coins()));
        ASSERT_NO_FATAL_FAILURE(ClickAwayPopups());
        ASSERT_NO_FATAL_FAILURE(Claim(1002));

        // Step 1003: the staff tab on Lily; hire her in the staff panel.
        ASSERT_TRUE(RunUntilReachable(Path("Tutorial/Go")));
        ASSERT_TRUE(Press(Path("Tutorial/Go")));
        ASSERT_TRUE(RunUntilReachable("PlayCanvas/ItemPanel/Frame/Close"));
        RunTransition();
        const std::string lilyCell =
            "PlayCanvas/ItemPanel/Frame/Body/Views/StaffView/Scroller/Content/Row 1/Cell 1/Card";
        ASSERT_TRUE(RunUntilReachable(lilyCell, 10));
        ASSERT_TRUE(Press(lilyCell));
        ASSERT_TRUE(RunUntilReachable("PlayCanvas/StaffPanel/Frame/Body/Price"));
        RunTransition();
        ASSERT_EQ(Hub().Opened().back().Get(), Hub().staff.Get());
        ASSERT_TRUE(Press("PlayCanvas/StaffPanel/Frame/Body/Price"));
        ASSERT_TRUE(Storages().Staff().ExistStaff(kLily));
        Note("Lily is hired; coins " + std::to_string(Coins()));
        ASSERT_NO_FATAL_FAILURE(ClickAwayPopups());
        ASSERT_NO_FATAL_FAILURE(Claim(1003));

        // The first buyer: called every 30 s; served at the stand when tapped; its coins are tapped on the field.
        ASSERT_TRUE(Press(Path("AreaMove/Right")));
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
    }

    // The run's event log against the committed golden file; PETALTOWN_UPDATE_GOLDEN=1 in the environment writes it
    // anew when `mayRecord`.
    void ExpectTheGoldenLog(bool mayRecord) {
        const std::string file = std::string(PETALTOWN_GOLDEN_DIR) + "/first_sale_by_mouse.log";
        const std::vector<std::string> run = Events();
        if (const char* update = std::getenv("PETALTOWN_UPDATE_GOLDEN");
            mayRecord && update != nullptr && std::string(update) == "1") {
            std::ofstream out(file);
            for (const std::string& line : run)
                out << line << "\n";
            ASSERT_TRUE(out.good()) << file;
            GTEST_SKIP() << "wrote " << run.size() << " lines to " << file;
        }
        std::vector<std::string> golden;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            golden.push_back(line);
        ASSERT_FALSE(golden.empty()) << file << " is missing or empty";
        EXPECT_EQ(run, golden);
    }

    static engine::Text& CoinLabel() { return *Panel().property.Get()->mainCurrency.Get()->txtAmount.Get(); }
    static std::string CoinText() { return CoinLabel().text(); }

private:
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
                        ASSERT_TRUE(Press(button));
                        break;
                    }
                continue;
            }
            // Nothing to click yet (a popup still opening): the next round waits for it.
            const std::string name = "PlayCanvas/" + top->gameObject().Name();
            for (const char* button : {"/Frame/Close", "/Box/OK", "/Frame/Body/OK"})
                if (Reachable(name + button)) {
                    ASSERT_TRUE(Press(name + button));
                    break;
                }
        }
        FAIL() << "the popups did not end";
    }

    // Claims the done tutorial step with the line's reward button.
    void Claim(int questID) {
        ASSERT_TRUE(RunUntilReachable(Path("Tutorial/Claim"))) << questID;
        Note("claim " + std::to_string(questID));
        ASSERT_TRUE(Press(Path("Tutorial/Claim")));
        ASSERT_NO_FATAL_FAILURE(ClickAwayPopups());
    }

    // A touch of the world where it shows on screen; nothing off screen.
    void TapWorld(engine::Vector2 world) {
        const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint({world.x, world.y, 0.0f});
        if (screen.x < 0.0f || screen.y < 0.0f || screen.x > static_cast<float>(engine::Screen::width()) ||
            screen.y > static_cast<float>(engine::Screen::height()))
            return;
        Touch({screen.x, screen.y});
    }

    // Gains and spends as the storages raise them; saves as the stored records change, read at every frame's start
    // and before each note.
    void AttachDataLog() {
        for (std::size_t i = 0; i < kSavedKeys.size(); ++i)
            _saved[i] = engine::PlayerPrefs::GetString(kSavedKeys[i]);
        _subscriptions.emplace_back(CurrencyStorage::OnUpdateCurrency,
                                    [](Managed::CurrencyCode code, std::int64_t total, std::int64_t change) {
                                        if (change < 0)
                                            Data("spend currency " + std::to_string(static_cast<int>(code)) + " " +
                                                 std::to_string(change) + " = " + std::to_string(total));
                                    });
        _subscriptions.emplace_back(CurrencyStorage::OnCollectCurrency,
                                    [](Managed::CurrencyCode code, std::int64_t total, std::int64_t gain) {
                                        Data("gain currency " + std::to_string(static_cast<int>(code)) + " +" +
                                             std::to_string(gain) + " = " + std::to_string(total));
                                    });
        _subscriptions.emplace_back(UserStorage::OnUpdateExp, [](std::int64_t total, std::int64_t change) {
            if (change > 0)
                Data("gain exp +" + std::to_string(change) + " = " + std::to_string(total));
        });
        _subscriptions.emplace_back(WorldStorage::OnOpenArea, [](Managed::AreaCode area) {
            Data("gain area " + std::to_string(static_cast<int>(area)));
        });
        _subscriptions.emplace_back(FacilityStorage::OnCollectFacility,
                                    [](int id, Managed::CollectHow) { Data("gain facility " + std::to_string(id)); });
        _subscriptions.emplace_back(StaffStorage::OnCollectStaff,
                                    [](int id) { Data("gain staff " + std::to_string(id)); });
        _frameHook = engine::Runtime::AddHook(engine::Runtime::Hook::BeginFrame, [this] { ObserveSaves(); });
    }
    void DetachDataLog() {
        _subscriptions.clear();
        if (_frameHook != 0)
            engine::Runtime::RemoveHook(_frameHook);
        _frameHook = 0;
    }
    static void Data(const std::string& what) { engine::Log::Info("DATA " + what); }

    void ObserveSaves() {
        if (_frameHook == 0)
            return;
        std::string saved;
        for (std::size_t i = 0; i < kSavedKeys.size(); ++i) {
            std::string value = engine::PlayerPrefs::GetString(kSavedKeys[i]);
            if (value != _saved[i]) {
                saved += std::string(saved.empty() ? "" : ", ") + kSavedKeys[i];
                _saved[i] = std::move(value);
            }
        }
        if (!saved.empty())
            Data("saved " + saved);
    }

    // The player's stored records, as the storages name them.
    static constexpr std::array<const char*, 14> kSavedKeys{
        "User",  "Currency", "World",       "Contents", "Visitor", "AreaProduct",   "Facility",
        "Staff", "Animal",   "Consumables", "Store",    "Social",  "DeliveryOrder", "Preferences"};
    std::array<std::string, kSavedKeys.size()> _saved;
    std::vector<engine::Subscription> _subscriptions;
    int _frameHook = 0;
};
