/*
 * Opens the three visitor popups and the aquarium menu in four languages and checks the captured
 * picture for each label. Every case is a row of a table that holds how to open it, how to close
 * it, where its labels hang and which values they must contain. One save, one hub and one window
 * serve all the rows, so each row has to undo what it did before the next one starts. The loop
 * keeps a fixed order: choose the language, clear the log, open, capture, check, close and let
 * frames pass.
 */
#include "PixelBoxes.h"
#include "WindowTestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/tables/TableContainer.h"
#include "game/ui/PlayUIBuilder.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/advisitor/UIADMusicianPopup.h"
#include "game/ui/advisitor/UIADPromotionPopup.h"
#include "game/ui/advisitor/UIADSalesmanPopup.h"
#include "game/ui/advisitor/UIAdVisitorPopupsBuilder.h"
#include "game/ui/advisitor/UIAquariumMenu.h"

#include "engine/localization/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vantor/Managed/CurrencyCode.h"
#include "vantor/ObjectPool/ObjectPool.h"
#include "vantor/UI/WidgetFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using UIAdVisitorScreenshotTest = WindowTest;

constexpr int kSalesman = 601013;
constexpr int kMusician = 601014;
constexpr int kPromotionTicket = 810601;

// Walks down from root one name at a time, so a name counts only under the right parent. For
// "Frame/Body/Yes" the slashes at 5 and 10 give Frame, Body and Yes. A missing step gives null,
// and so does a null root. Among children of the same name the last one is taken.
engine::GameObject* FindUnder(engine::GameObject* root, const std::string& path) {
    engine::GameObject* at = root;
    size_t start = 0;
    while (at != nullptr) {
        const size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        engine::GameObject* next = nullptr;
        for (engine::GameObject* child : at->Children())
            if (child->Name() == name)
                next = child;
        at = next;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return at;
}

// The salesman's offer at 1234 experience (617 coins), the musician's crowd of his row, the promotion with two
// tickets held and with none, and the aquarium menu folded out, in each language: every listed label shows glyphs
// with the real values in them, and no character is missing from the font.
TEST_F(UIAdVisitorScreenshotTest, TheAdvertVisitorPopupsAndTheAquariumMenuAreDrawnInEveryLanguage) {
    OpenWindow();
    ASSERT_TRUE(engine::Localization::Initialize());
    AppDataManager* data = AppDataManager::CreateFromContent();
    ASSERT_TRUE(data->Initialize());
    engine::GameObject::Create("ObjectPool")->AddComponent<Vantor::ObjectPool::ObjectPool>();
    // IncreaseExp takes a difference, so the experience already in the save is taken off first.
    // The salesman is opened with 0.5, and half of 1234 is the 617 his labels must show.
    data->IncreaseExp(1234 - data->Storages()->User().Exp(), Managed::CollectHow::None);
    ASSERT_EQ(data->Storages()->User().Exp(), 1234);
    PlayUIManager* hub = PlayUIBuilder::Build();
    ASSERT_NE(hub, nullptr);
    // The three popups hang under one canvas, so the salesman's parent also serves as the root for
    // the other two.
    engine::GameObject* canvas = hub->adSalesmanPopup.Get()->gameObject().Parent();
    // The menu stands on the main panel only in the aquarium; here it is drawn on a canvas of its own, folded out.
    engine::GameObject* menuCanvas = Vantor::UI::WidgetFactory::CreateScreenCanvas("MenuCanvas", 10);
    UIAquariumMenu* aquariumMenu = UIAdVisitorPopupsBuilder::BuildAquariumMenu(menuCanvas);
    const Managed::Identity coin(Managed::Code::Currency, static_cast<int>(Managed::CurrencyCode::Coin));
    // Called inside the open functions, not here, so the name comes in the language chosen by
    // then.
    auto name = [data](int visitor) {
        return data->Tables()->Visitor().GetUnit(visitor)->localName.GetLocalizedString();
    };
    const int crowd = data->Settings()->Play().visitorCall.numAdsCall;

    struct Screen {
        const char* name;
        std::function<void()> open;
        std::function<void()> close;
        engine::GameObject* root;
        // Each label, and a value it must show (empty: any text).
        std::vector<std::pair<std::string, std::string>> labels;
    };
    const std::vector<Screen> screens = {
        {"salesman",
         [&] { hub->OpenADSalesmanPopup(name(kSalesman), coin, 0.5f, 5000, nullptr); },
         [hub] { hub->adSalesmanPopup.Get()->Close(); },
         canvas,
         {{"ADSalesmanPopup/Frame/Title", ""},
          {"ADSalesmanPopup/Frame/Body/Comment", "617"},
          {"ADSalesmanPopup/Frame/Body/RewardCard/Reward/Amount", "617"},
          {"ADSalesmanPopup/Frame/Body/Yes", ""},
          {"ADSalesmanPopup/Frame/Body/No", ""}}},
        {"musician",
         [&] { hub->OpenADMusicianPopup(name(kMusician), 5, nullptr); },
         [hub] { hub->adMusicianPopup.Get()->Close(); },
         canvas,
         {{"ADMusicianPopup/Frame/Title", ""},
          {"ADMusicianPopup/Frame/Body/Card/Comment", "5"},
          {"ADMusicianPopup/Frame/Body/Yes", ""},
          {"ADMusicianPopup/Frame/Body/No", ""}}},
        {"promotion with tickets",
         [&] {
             // Tickets come in before the popup opens and go out again on closing. The next row
             // needs none held, and the next language starts again from none.
             data->CollectManagedItem(Managed::Code::Consumables, kPromotionTicket, 2, Managed::CollectHow::None);
             hub->OpenADPromotionPopup(nullptr);
         },
         [&] {
             hub->adPromotionPopup.Get()->Close();
             data->ConsumeManagedItem(Managed::Code::Consumables, kPromotionTicket, 2, Managed::ConsumeWhere::None);
         },
         canvas,
         {{"ADPromotionPopup/Frame/Title", ""},
          {"ADPromotionPopup/Frame/Body/Confirm", ""},
          {"ADPromotionPopup/Frame/Body/TicketCard/Ticket/Amount", "2"},
          {"ADPromotionPopup/Frame/Body/Yes", ""},
          {"ADPromotionPopup/Frame/Body/No", ""}}},
        {"promotion by advert",
         [hub] { hub->OpenADPromotionPopup(nullptr); },
         [hub] { hub->adPromotionPopup.Get()->Close(); },
         canvas,
         {{"ADPromotionPopup/Frame/Body/Confirm", std::to_string(crowd)}, {"ADPromotionPopup/Frame/Body/Yes", ""}}},
        {"aquarium menu",
         [aquariumMenu] {
             aquariumMenu->goMenu.Get()->SetActive(true);
             aquariumMenu->ShowMenu(false);
         },
         [aquariumMenu] { aquariumMenu->HideMenu(false); },
         menuCanvas,
         {{"AquariumMenu/Menu/Button/Caption", ""},
          {"AquariumMenu/Menu/Content/Display/Caption", ""},
          {"AquariumMenu/Menu/Content/Inventory/Caption", ""},
          {"AquariumMenu/Menu/Content/LevelUp/Caption", ""},
          {"AquariumMenu/Menu/Content/Factory/Caption", ""}}},
    };
    for (const char* locale : {"en", "ko", "id-ID", "zh-Hans"}) {
        // Either the switch succeeds or the language is already the selected one; both will do.
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                    engine::Localization::SelectedLocale() == locale);
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::string(locale) + " " + screen.name);
            // Cleared for each screen, so a missing character is charged to the screen and
            // language that asked for it.
            logLines.clear();
            screen.open();
            const engine::PixelImage image = Capture(40);
            for (const auto& [path, value] : screen.labels) {
                engine::GameObject* object = FindUnder(screen.root, path);
                ASSERT_NE(object, nullptr) << path;
                engine::Text* label = object->GetComponentInChildren<engine::Text>();
                ASSERT_NE(label, nullptr) << path;
                SCOPED_TRACE(label->text());
                EXPECT_FALSE(label->text().empty());
                EXPECT_NE(label->text().find(value), std::string::npos) << "shows " << value;
                const PixelBox t = BoxOf(*label->rectTransform(), image.height);
                // A box without width has no area, which would leave both pixel limits at 0.
                ASSERT_GT(t.right, t.left);
                const int glyphs = GlyphPixels(image, t);
                // A box of 8000 pixels needs more than 20 glyph pixels and fewer than 4000. The
                // low limit leaves room for a short text in a wide box.
                EXPECT_GT(glyphs, t.Area() / 400) << "the label's glyphs are drawn";
                EXPECT_LT(glyphs, t.Area() / 2);
            }
            EXPECT_FALSE(Logged("has no glyph"));
            // HasFailure looks at the whole test so far: after the first failed check, every later
            // screen that gets here is saved as well.
            if (::testing::Test::HasFailure())
                session->SaveScreenshot("/tmp/petaltown-advisitor-" + std::string(locale) + "-" + screen.name + ".png");
            screen.close();
            // Time for the popup to finish closing. A panel still open would be drawn over the
            // next screen, so the test stops there.
            engine::Runtime::RunFrames(40);
            ASSERT_EQ(hub->NumberOpenPanels(), 0);
        }
    }
    // The chosen language outlives this test, so English is put back for the ones that follow.
    engine::Localization::SetSelectedLocale("en");
}

} // namespace
