/*
 * Loads the play scene, sends it into visit mode and checks the host panel and its two questions
 * in every language. Each case writes a name and an experience into the host's record, has the
 * panel read it again, optionally opens a question, and then captures the window once for all the
 * checks. Texts are compared with the localised format around the escaped name, while pixel counts
 * show that glyphs are drawn and that no red from a colour tag appears. A question is closed
 * before the next case, since the same panel serves all of them.
 */
#include "PixelBoxes.h"
#include "PlayWindowScene.h"
#include "WindowTestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/PlaySceneBuilder.h"
#include "game/scenes/PlaySceneMain.h"
#include "game/scenes/VisitorManager.h"
#include "game/tables/AppDefines.h"
#include "game/ui/PlayUIBuilder.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIReactedItem.h"
#include "game/ui/visit/UIPlayHostMainPanel.h"

#include "engine/core/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/log/Format.h"
#include "engine/sprite/Color.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// The visit's screen over a friend's town, drawn in each language: whose town it is (a name with colour tags shown as
// written, or the developers' town), the experience, the buttons' captions, and the gift and home questions naming
// the friend, with every character in the font.
class UIHostMainPanelScreenshotTest : public WindowTest {
protected:
    // A fatal failure anywhere in here keeps the test body from running, so the body can use the
    // hub, the host panel and the visit's data without checking them again.
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(engine::Localization::Initialize());
        OpenWindow();
        PlayWindowScene::RegisterWithHub();
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppDefines::SCENE_PLAY));
        ASSERT_TRUE(RunUntilPlaying(nullptr));
        // A visit as the world makes one without a session: the scene reloads in visit mode.
        PlaySceneMain* home = PlaySceneMain::Instance();
        // The present scene main is remembered so that the wait below can tell it from the one the
        // reload creates.
        home->VisitOther("");
        ASSERT_TRUE(RunUntilPlaying(home));
        ASSERT_TRUE(AppDataManager::Instance()->IsVisitMode());
        VisitorManager::Instance()->StopAutoCallCoroutine();
        ASSERT_NO_FATAL_FAILURE(PlayWindowScene::CloseOpenPanels());
        // The scene's fade and loading panel are gone after a second or two.
        engine::Runtime::RunFrames(150);
    }

    // Waits for a scene main other than `old` to be playing, and gives false when the limit of 600
    // is reached. Without the comparison, the wait after the visit starts could end at once on the
    // home scene. `old` is compared by address and not read, so it may already be gone; null
    // accepts the first one that plays.
    static bool RunUntilPlaying(const PlaySceneMain* old) {
        return engine::Runtime::RunUntil(
            [old] {
                PlaySceneMain* main = PlaySceneMain::Instance();
                return main != nullptr && main != old && main->IsOnPlaying();
            },
            600);
    }

    // The object at a path of names below `root`, or none.
    static engine::GameObject* Child(engine::GameObject* root, const std::string& path) {
        // For "Gift/Caption" the start moves from 0 to 5 and then to 12, the path's length, which
        // ends the loop. An empty path gives the root itself, and a missing name gives null.
        engine::GameObject* object = root;
        std::size_t start = 0;
        while (object != nullptr && start < path.size()) {
            const std::size_t slash = path.find('/', start);
            const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            engine::GameObject* next = nullptr;
            for (engine::GameObject* child : object->Children())
                if (child->Name() == name)
                    next = child;
            object = next;
            start = slash == std::string::npos ? path.size() : slash + 1;
        }
        return object;
    }

    // The label's box holds drawn glyphs, not an empty or a filled box.
    static void ExpectGlyphs(const engine::PixelImage& image, const engine::Text* label, const std::string& what) {
        // A failed assertion leaves only this helper, before the label is used; the calling test
        // goes on with its next check.
        ASSERT_NE(label, nullptr) << what;
        SCOPED_TRACE(what + ": " + label->text());
        EXPECT_FALSE(label->text().empty());
        const PixelBox box = BoxOf(*label->rectTransform(), image.height);
        ASSERT_GT(box.right, box.left);
        ASSERT_GT(box.bottom, box.top);
        const int glyphs = GlyphPixels(image, box);
        // A box with an area of 9000 needs more than 30 and fewer than 4500 glyph pixels.
        EXPECT_GT(glyphs, box.Area() / 300) << "the glyphs are drawn";
        EXPECT_LT(glyphs, box.Area() / 2);
    }

    // Pixels of the box near pure red: a colour tag in a name would paint its glyphs so.
    int RedPixels(const engine::PixelImage& image, const engine::Text& label) const {
        const PixelBox box = BoxOf(*label.rectTransform(), image.height);
        int red = 0;
        // Both edges belong to the box, hence the inclusive comparisons.
        for (int y = box.top; y <= box.bottom; ++y)
            for (int x = box.left; x <= box.right; ++x)
                red += Near(image.At(x, y), engine::Color(1.0f, 0.0f, 0.0f, 1.0f), 40) ? 1 : 0;
        return red;
    }
};

TEST_F(UIHostMainPanelScreenshotTest, TheHostPanelAndItsQuestionsAreDrawnInEveryLanguage) {
    PlayUIManager& hub = *PlayUIManager::Instance();
    UIPlayHostMainPanel& panel = *hub.hostMain.Get();
    AppDataManager& data = *AppDataManager::Instance();
    HostUserStorage& host = data.Storages()->HostUser();

    struct Case {
        const char* name;
        std::string nickname;
        std::int64_t exp;
        // Opens a question over the panel, or nothing; its text is the confirmation's.
        std::function<void()> open;
        std::string expectedQuestionKey;
    };
    // The first two cases have an empty function and check the panel itself; the other two open a
    // question and check that instead. Tags in the name appear in both groups, because the panel
    // and the question each format it on their own.
    const std::vector<Case> cases{
        {"a friend whose name has tags", "<color=#FF0000>Bora</color>", 1'234'567, {}, ""},
        {"the developers' town", "", 0, {}, ""},
        {"the gift question", "<color=#FF0000>Bora</color>", 88, [&panel] { panel.OnClickGift(); }, "Visit/Gift/Send"},
        {"the home question", "Juniper", 88, [&panel] { panel.OnClickHome(); }, "Visit/GoHome"},
    };
    // The gift question needs someone to send to.
    data.SetServerLogined(true);
    data.SetHostUserID("friend-1");
    for (const char* locale : {"en", "ko", "id-ID", "zh-Hans"}) {
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                    engine::Localization::SelectedLocale() == locale);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(locale) + " " + c.name);
            // Starts from a copy of the present record so that the fields not set here keep their
            // values when the whole record is written back.
            UserStorage::StorageData record = host.Data();
            record.nickname = c.nickname;
            record.exp = c.exp;
            host.Overwrite(record);
            // The panel stays up between cases, so it is initialised again to take in the new
            // record and the language selected now.
            panel.hostUser.Get()->Initialize();
            logLines.clear();
            if (c.open)
                c.open();
            const engine::PixelImage image = Capture(40);
            ASSERT_GT(image.width, 0);
            // With the variable set to a folder, every picture is kept there, whether the checks
            // pass or not. The case's number is its distance from the first element, so the first
            // English picture is host-en-0.png.
            if (const char* keep = std::getenv("PETALTOWN_KEEP_SCREENSHOTS"))
                session->SaveScreenshot(std::string(keep) + "/host-" + locale + "-" + std::to_string(&c - &cases[0]) +
                                        ".png");
            const UIHostUserHUD& hud = *panel.hostUser.Get();
            const std::string shown = c.nickname.empty()
                                          ? engine::Localization::GetLocalizedString("UI", "Visit/Host/Developer")
                                          : c.nickname;
            // The expected text holds the name in its escaped form, as that is how tags come to be
            // shown as written rather than applied.
            const std::string town = engine::Format(
                engine::Localization::GetLocalizedString("UI", "Visit/Host/Nickname"), engine::RichText::Escape(shown));
            EXPECT_EQ(hud.txtNickname.Get()->text(), town);
            if (!c.open) {
                ExpectGlyphs(image, hud.txtNickname.Get(), "nickname");
                EXPECT_EQ(RedPixels(image, *hud.txtNickname.Get()), 0) << "the tags are shown, not applied";
                ExpectGlyphs(image, hud.uiExp.Get()->txtAmount.Get(), "experience");
                for (const char* button : {"Map", "Gift", "Home"}) {
                    engine::GameObject* caption = Child(&panel.gameObject(), std::string(button) + "/Caption");
                    ASSERT_NE(caption, nullptr) << button;
                    ExpectGlyphs(image, caption->GetComponent<engine::Text>(), button);
                }
            } else {
                // Exactly one open panel means the question is up and nothing else is over it; the
                // host panel is not part of this count.
                ASSERT_EQ(hub.NumberOpenPanels(), 1);
                engine::GameObject* text = Child(hub.confirm.Get()->gameObject().Parent(), "Confirm/Box/Notification");
                ASSERT_NE(text, nullptr);
                engine::Text* label = text->GetComponentInChildren<engine::Text>();
                ASSERT_NE(label, nullptr);
                const std::string question =
                    engine::Localization::GetLocalizedString("UI", c.expectedQuestionKey.c_str());
                EXPECT_EQ(label->text(), engine::Format(question, engine::RichText::Escape(shown)));
                ExpectGlyphs(image, label, "question");
                EXPECT_EQ(RedPixels(image, *label), 0) << "the tags are shown, not applied";
                // The question has to be gone before the next case, which would otherwise be
                // captured beneath it. The frames let the closing finish before the count is
                // checked.
                hub.CloseAll();
                engine::Runtime::RunFrames(40);
                ASSERT_EQ(hub.NumberOpenPanels(), 0);
            }
            EXPECT_FALSE(Logged("has no glyph"));
        }
    }
    // The language is selected through a static function and not held by the fixture, so English
    // is put back for whatever runs next in the same process.
    engine::Localization::SetSelectedLocale("en");
}

} // namespace
