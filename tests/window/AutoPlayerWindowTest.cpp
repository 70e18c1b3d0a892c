#ifdef PETALTOWN_DEV_TOOLS

#include "ExpectGlyphs.h"
#include "WindowTestFixture.h"

#include "game/dev/AutoPlayer.h"
#include "game/dev/UIClicker.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIObjectPath.h"
#include "game/ui/UIPlayMainPanel.h"
#include "vantor/UI/UIPanel.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/SyntheticEvents.h"
#include "engine/sdl/WindowSession.h"
#include "engine/time/Runtime.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The scripted player in the offscreen window: every press, move and lift is a mouse event put into the window's
// queue at the window point that shows the screen point the player aims at, so the run goes through the window's
// event handling and the input bridge as a player's mouse does. The frame loop draws nothing by itself; the first
// time a panel is open and still when the player is about to press, the frame is drawn and kept as
// <panel's name>.png in PETALTOWN_SHOTS_DIR (else autoplay-shots in the test's folder), and the panel's title is
// checked for drawn glyphs.
#if defined(__SANITIZE_ADDRESS__)
// Under the sanitizers the flower shop's opening: the first sale, the call button, a flyer, the daily bonus, shelves,
// a flower, staff, a reward video, the first pass reward and a second stand.
constexpr int kLastStep = 1015;
#elif !defined(NDEBUG)
// A Debug build plays on to the farm's first delivery by the courier, past the plaza's shop, the harvester, the
// workshop's making and the delivery board (the rest of the line is the optimised build's).
constexpr int kLastStep = 1031;
#else
constexpr int kLastStep = 0;
#endif

class AutoPlayerWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        engine::Localization::Initialize();
        session = std::make_unique<engine::WindowSession>();
        engine::WindowSessionOptions options;
        options.audio = false;
        options.drawEveryFrame = false;
        ASSERT_TRUE(session->Start(options));
        ASSERT_TRUE(session->GetWindow().IsOffscreen());
        const char* shots = std::getenv("PETALTOWN_SHOTS_DIR");
        shotsDir = shots != nullptr && *shots != '\0' ? std::filesystem::path(shots)
                                                      : std::filesystem::current_path() / "autoplay-shots";
        std::error_code error;
        std::filesystem::create_directories(shotsDir, error);
        ASSERT_FALSE(error) << shotsDir;
    }
    void TearDown() override {
        engine::WallClock::ResetSource();
        WindowTest::TearDown();
    }

    // The finger as the window's mouse.
    void Finger(AutoPlayer::Finger finger, engine::Vector2 screen) {
        const engine::Window& window = session->GetWindow();
        const engine::Vector2 at = window.PointMapping().ScreenToWindow(screen);
        switch (finger) {
        case AutoPlayer::Finger::Move:
            engine::SyntheticEvents::MouseMotion(window, at.x, at.y);
            break;
        case AutoPlayer::Finger::Down:
            ShootNewPanels();
            engine::SyntheticEvents::MouseButton(window, at.x, at.y, true);
            break;
        case AutoPlayer::Finger::Up:
            engine::SyntheticEvents::MouseButton(window, at.x, at.y, false);
            break;
        }
    }

    // The panels shown now: the main panel, then the hub's stack in its order.
    static std::vector<Vantor::UI::UIPanel*> ShownPanels() {
        std::vector<Vantor::UI::UIPanel*> panels;
        PlayUIManager* hub = PlayUIManager::Instance();
        if (hub == nullptr)
            return panels;
        if (UIPlayMainPanel* main = hub->main.Get(); main != nullptr && main->gameObject().activeInHierarchy())
            panels.push_back(main);
        for (const auto& opened : hub->Opened())
            if (Vantor::UI::UIPanel* panel = opened.Get(); panel != nullptr && panel->gameObject().activeInHierarchy())
                panels.push_back(panel);
        return panels;
    }

    // The label a player reads as the panel's title: for the two panels without a title bar, the nickname over the
    // main panel and the line a dialogue speaks; else the first shown text under an object named like a title, else
    // the shown text of the largest letters (the highest on screen of those).
    static const engine::Text* TitleOf(Vantor::UI::UIPanel& panel) {
        static const std::map<std::string, std::string> kTitleless = {{"MainPanel", "User/Nickname"},
                                                                      {"DialogueOverlay", "Window/Content"}};
        if (const auto it = kTitleless.find(panel.gameObject().Name()); it != kTitleless.end()) {
            engine::GameObject* label = UIObjectPath::Find(UIClicker::PathOf(&panel.gameObject()) + "/" + it->second);
            return label != nullptr ? label->GetComponent<engine::Text>() : nullptr;
        }
        const engine::Text* largest = nullptr;
        float largestTop = 0.0f;
        for (const engine::Text* label : panel.gameObject().GetComponentsInChildren<engine::Text>()) {
            if (!label->gameObject().activeInHierarchy() ||
                label->PlainText().find_first_not_of(" \n") == std::string::npos)
                continue;
            for (const engine::GameObject* o = &label->gameObject(); o != &panel.gameObject(); o = o->Parent())
                if (o->Name().find("Title") != std::string::npos)
                    return label;
            const float top = label->rectTransform()->GetScreenCorners()[1].y;
            if (largest == nullptr || label->fontSize() > largest->fontSize() ||
                (label->fontSize() == largest->fontSize() && top > largestTop)) {
                largest = label;
                largestTop = top;
            }
        }
        return largest;
    }

    void ShootNewPanels() {
        for (Vantor::UI::UIPanel* panel : ShownPanels()) {
            const std::string name = panel->gameObject().Name();
            if (shots.count(name) != 0 || panel->IsOnMoving())
                continue;
            const engine::Text* title = TitleOf(*panel);
            if (title == nullptr)
                continue;
            // Pictures start loading the first time they are drawn and are ready a frame later: the player looks
            // at the panel for two short frames before pressing.
            for (int frame = 0; frame < 2; ++frame) {
                session->RenderFrame();
                engine::Runtime::Step(engine::Runtime::Seconds(1.0 / 60.0));
            }
            session->RenderFrame();
            const std::filesystem::path path = shotsDir / (name + ".png");
            ASSERT_TRUE(session->SaveScreenshot(path.string())) << path;
            const auto image = engine::Screenshot::Read(path.string());
            ASSERT_TRUE(image.has_value()) << path;
            SCOPED_TRACE(name);
            ExpectGlyphs(*image, title);
            shots[name] = UIClicker::PathOf(&title->gameObject()) + " \"" + title->PlainText() + "\"";
        }
    }

    std::filesystem::path shotsDir;
    // The panels shot, by name, with the title checked on each.
    std::map<std::string, std::string> shots;
};

TEST_F(AutoPlayerWindowTest, TheLinePlayedByTheWindowsMouseLeavesAPictureOfEveryPanelItOpenedWithItsTitleDrawn) {
    AutoPlayer::Options options;
    options.lastQuestID = kLastStep;
    options.untilAllAreasOpen = kLastStep == 0;
    options.finger = [this](AutoPlayer::Finger finger, engine::Vector2 point) { Finger(finger, point); };
    const AutoPlayTimeline timeline = AutoPlayer(options).Run();
    SCOPED_TRACE(timeline.Format());
    EXPECT_EQ(timeline.failure, "");
    ASSERT_TRUE(timeline.firstSaleMinutes.has_value());
    EXPECT_LE(*timeline.firstSaleMinutes, 10.0);
    if (kLastStep != 0)
        EXPECT_FALSE(timeline.steps.empty() || timeline.steps.back().questID < kLastStep);
    else
        EXPECT_TRUE(timeline.LineDone());

    // Every panel shot is on disk under its name, and the panels of the steps played are among them.
    std::string names;
    for (const auto& [name, title] : shots) {
        names += name + ": " + title + "\n";
        EXPECT_TRUE(std::filesystem::exists(shotsDir / (name + ".png"))) << name;
    }
    SCOPED_TRACE(names);
    for (const char* panel : {"MainPanel", "Newspaper", "DialogueOverlay", "ItemPanel", "FacilityPanel", "StaffPanel",
                              "RewardPopup", "DailyBonusPopup", "ExpPassPopup"})
        EXPECT_EQ(shots.count(panel), 1u) << panel;
    if (kLastStep == 0 || kLastStep >= 1031)
        for (const char* panel : {"MiniMapPopup", "PlazaShopPopup", "HarvestPopup", "FactoryPopup", "DeliveryPopup"})
            EXPECT_EQ(shots.count(panel), 1u) << panel;
}

} // namespace

#endif
