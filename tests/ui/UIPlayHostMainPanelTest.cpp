#include "ui/LocalizedUIText.h"
#include "ui/MainPanelFixture.h"

#include "game/ui/UIReactedItem.h"
#include "game/ui/visit/UIPlayHostMainPanel.h"
#include "game/ui/visit/UIPlayHostMainPanelBuilder.h"

#include "engine/core/Paths.h"
#include "engine/log/Format.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <string>

namespace {

// Every picture of the visit's screen is drawn by the art script: none is left as a placeholder.
TEST(UIPlayHostMainPanelSweep, EveryPictureOfThePanelIsDrawnArt) {
    std::ifstream in(engine::Paths::Content("engine/catalogue.json"));
    const nlohmann::json catalogue = nlohmann::json::parse(in);
    std::map<std::string, std::string> kinds;
    for (const auto& entry : catalogue.at("entries"))
        kinds[entry.at("key").get<std::string>()] = entry.at("kind").get<std::string>();
    for (std::string_view key : UIPlayHostMainPanelBuilder::SpriteKeys())
        EXPECT_EQ(kinds[std::string(key)], "ArtSprite") << key;
}

// A visit without a server session, as the world starts one: the scene reloads at once in visit mode over the
// start-up host world, and the hub shows the host's panel in the main panel's place.
class UIPlayHostMainPanelTest : public MainPanelTest {
protected:
    static constexpr const char* kHost = "PlayCanvas/HostMainPanel";

    void SetUp() override {
        MainPanelTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartPlay());
        PlaySceneMain* home = &Main();
        Main().VisitOther("");
        ASSERT_TRUE(RunUntilReloadedAndPlaying(home));
        ASSERT_TRUE(Data().IsVisitMode());
        ASSERT_NO_FATAL_FAILURE(ClearStack());
        ASSERT_TRUE(RunUntilReachable(HostPath("Home")));
        logLines.clear();
    }

    static UIPlayHostMainPanel& Host() { return *Hub().hostMain.Get(); }
    static std::string HostPath(const std::string& rest) { return std::string(kHost) + "/" + rest; }
    static std::string Shown(const char* box) {
        engine::GameObject* text = FindPath(std::string("PlayCanvas/") + box + "/Box/Notification");
        engine::Text* label = text != nullptr ? text->GetComponentInChildren<engine::Text>() : nullptr;
        return label != nullptr ? label->text() : std::string("<none>");
    }
};

TEST_F(UIPlayHostMainPanelTest, TheHostPanelTakesTheMainPanelsPlaceAndNamesTheDevelopersTown) {
    EXPECT_TRUE(Host().gameObject().activeInHierarchy());
    EXPECT_FALSE(Hub().main.Get()->gameObject().activeInHierarchy()) << "the main panel stays hidden";
    EXPECT_EQ(Hub().MainPanel(), static_cast<IPlayMainPanel*>(Hub().main.Get()));
    EXPECT_EQ(Hub().NumberOpenPanels(), 0) << "the host panel is never stacked";
    EXPECT_TRUE(LinesWith({"no host main panel"}).empty());
    const std::string developers = engine::Format(UIText("Visit/Host/Nickname"), UIText("Visit/Host/Developer"));
    EXPECT_EQ(Host().hostUser.Get()->txtNickname.Get()->text(), developers);
    for (const char* button : {"Map", "Gift", "Home", "AreaMove/Left", "AreaMove/Right"})
        EXPECT_TRUE(Reachable(HostPath(button))) << button;
    // The back key never closes it: with nothing stacked it asks whether to quit.
    Hub().OnAndroidEscape();
    EXPECT_TRUE(Host().gameObject().activeInHierarchy());
    EXPECT_EQ(Hub().NumberOpenPanels(), 1);
}

// The host's part of the top bar as the host's record gives it, drawn at preload: names are shown literally, an empty
// one as the developers', and a host without an icon gets the start-up host icon stored in the copy, not the
// player's.
TEST_F(UIPlayHostMainPanelTest, TheHudShowsTheHostsRecordAsWritten) {
    struct Case {
        const char* name;
        std::string nickname;
        std::int64_t exp;
        Managed::Identity icon;
        std::string shownName;
        Managed::Identity shownIcon;
    };
    const Managed::Identity startupIcon = Storages().StartupData().HostUser().userIcon;
    ASSERT_NE(startupIcon.code, Managed::Code::None);
    const Managed::Identity otherIcon(startupIcon.code, startupIcon.id + 1);
    ASSERT_NE(Data().GetManagedTableUnit(otherIcon.code, otherIcon.id), nullptr);
    const std::vector<Case> cases{
        {"a name with tags", "<color=#FF0000>Mallow</color>[b]", 12'345, otherIcon, "<color=#FF0000>Mallow</color>[b]",
         otherIcon},
        {"no name", "", 0, otherIcon, UIText("Visit/Host/Developer"), otherIcon},
        {"no icon", "Juniper", 7, Managed::Identity(Managed::Code::None, 0), "Juniper", startupIcon},
    };
    const std::string playersIcon = Storages().User().GetUserIcon();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserStorage::StorageData record = Storages().HostUser().Data();
        record.nickname = c.nickname;
        record.exp = c.exp;
        record.userIcon = c.icon;
        Storages().HostUser().Overwrite(record);
        Host().hostUser.Get()->Initialize();
        UIHostUserHUD& hud = *Host().hostUser.Get();
        EXPECT_EQ(hud.txtNickname.Get()->text(),
                  engine::Format(UIText("Visit/Host/Nickname"), engine::RichText::Escape(c.shownName)));
        EXPECT_EQ(hud.uiExp.Get()->CurrentValue(), c.exp);
        EXPECT_EQ(Storages().HostUser().UserIcon(), c.shownIcon);
        EXPECT_EQ(hud.icon.Get()->sprite(), Data().GetManagedTableUnit(c.shownIcon.code, c.shownIcon.id)->icon);
        EXPECT_EQ(Storages().User().GetUserIcon(), playersIcon) << "the player's own icon is untouched";
    }
}

// By mouse: the map jumps to another of the friend's areas, an arrow moves to the next area, the gift is refused
// without a session (nothing to send it to), and home asks first, then reloads the player's own world.
TEST_F(UIPlayHostMainPanelTest, MapArrowsGiftAndHomeWorkByMouse) {
    ASSERT_TRUE(Click(HostPath("Map")));
    RunTransition();
    EXPECT_TRUE(Hub().miniMapPopup.Get()->gameObject().activeInHierarchy());
    ASSERT_TRUE(Click("PlayCanvas/MiniMapPopup/Frame/Body/Point 3"));
    EXPECT_TRUE(RunUntilIn(Managed::AreaCode::Plaza)) << "the friend's plaza";
    RunTransition();
    ASSERT_EQ(Hub().NumberOpenPanels(), 0);

    const Managed::AreaCode before = World().CurrentArea();
    ASSERT_TRUE(Click(HostPath("AreaMove/Right")));
    engine::Runtime::RunUntil([before] { return World().CurrentArea() != before; }, kMaxFrames);
    EXPECT_NE(World().CurrentArea(), before);

    ASSERT_TRUE(Click(HostPath("Gift")));
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/Notification/Box/OK"));
    RunTransition();
    EXPECT_EQ(Shown("Notification"), UIText("Visit/Gift/Offline"));
    EXPECT_TRUE(Storages().Social().Data().visitingGifts.empty());
    ASSERT_TRUE(Click("PlayCanvas/Notification/Box/OK"));
    RunTransition();

    struct Answer {
        const char* button;
        bool home;
    };
    for (const Answer& answer : {Answer{"Cancel", false}, Answer{"OK", true}}) {
        SCOPED_TRACE(answer.button);
        PlaySceneMain* visit = &Main();
        ASSERT_TRUE(Click(HostPath("Home")));
        ASSERT_TRUE(RunUntilReachable("PlayCanvas/Confirm/Box/OK"));
        RunTransition();
        EXPECT_EQ(Shown("Confirm"), UIText("Visit/GoHome"));
        ASSERT_TRUE(Click(std::string("PlayCanvas/Confirm/Box/") + answer.button));
        if (!answer.home) {
            RunTransition();
            EXPECT_TRUE(Data().IsVisitMode());
            EXPECT_EQ(&Main(), visit);
            continue;
        }
        ASSERT_TRUE(RunUntilReloadedAndPlaying(visit));
        EXPECT_FALSE(Data().IsVisitMode());
        EXPECT_EQ(Data().HostUserID(), "");
        EXPECT_TRUE(Hub().main.Get()->gameObject().activeInHierarchy());
        EXPECT_FALSE(Hub().hostMain.Get()->gameObject().activeInHierarchy());
    }
}

} // namespace
