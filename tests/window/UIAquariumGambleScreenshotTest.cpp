/*
 * Plays through the aquarium display, the gamble panel and its prizes with synthetic mouse input
 * in four languages, then compares the picture and the texts with the save. A table row opens a
 * panel and acts on it; its panel and values functions are called after the capture, so they see
 * the state the clicks left. The save is shared by all the rows and a round can use up chances and
 * tickets, so both are set again before each opening. Each row closes its panels before the next
 * one starts.
 */
#include "ExpectGlyphs.h"
#include "PixelBoxes.h"
#include "WindowTestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/scenes/CumulativeParameters.h"
#include "game/scenes/PlazaGambleHandler.h"
#include "game/ui/PlayUIBuilder.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/UIObjectPath.h"
#include "game/ui/aquarium/UIAquariumDisplayPopup.h"
#include "game/ui/aquarium/UIAquariumDisplayScrollerCell.h"
#include "game/ui/aquarium/UIAquariumDisplayScrollerController.h"
#include "game/ui/aquarium/UIAquariumDisplayScrollerRow.h"
#include "game/ui/aquarium/UIAquariumDisplayScrollerView.h"
#include "game/ui/gamble/UIGamblePanel.h"
#include "game/ui/gamble/UIGambleResultPopup.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/sdl/SyntheticEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vantor/ObjectPool/ObjectPool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using UIAquariumGambleScreenshotTest = WindowTest;

constexpr int kTicket = 810301;

// The texts of a widget and its children that show something.
std::vector<engine::Text*> TextsUnder(engine::GameObject* root) {
    std::vector<engine::Text*> texts;
    // A std::function held by name and captured by reference, since the lambda has to call itself
    // for the children.
    std::function<void(engine::GameObject*)> walk = [&](engine::GameObject* object) {
        // An inactive object ends the walk there, so whatever lies beneath it is left out too. A
        // null root gives an empty list.
        if (object == nullptr || !object->activeInHierarchy())
            return;
        if (auto* text = object->GetComponent<engine::Text>(); text != nullptr && !text->PlainText().empty())
            texts.push_back(text);
        for (engine::GameObject* child : object->Children())
            walk(child);
    };
    walk(root);
    return texts;
}

// A mouse click at the widget's centre in the window, as the player's would come.
void ClickOn(engine::WindowSession& session, engine::GameObject* widget) {
    // A failed ASSERT leaves only this function; the test goes on, and the checks after the click
    // report what didn't happen.
    ASSERT_NE(widget, nullptr);
    const PixelBox box = BoxOf(*widget->GetComponent<engine::RectTransform>(), 1080);
    const float x = (box.left + box.right) * 0.5f;
    const float y = (box.top + box.bottom) * 0.5f;
    // The pointer moves there before the press, and frames run after each event, so moving,
    // pressing and releasing are handled one after another. A box from 100 to 200 is clicked at
    // 150.
    engine::SyntheticEvents::MouseMotion(session.GetWindow(), x, y);
    engine::Runtime::RunFrames(2);
    engine::SyntheticEvents::MouseButton(session.GetWindow(), x, y, true);
    engine::Runtime::RunFrames(2);
    engine::SyntheticEvents::MouseButton(session.GetWindow(), x, y, false);
    engine::Runtime::RunFrames(2);
}

// The aquarium display with the fish held, the gamble panel with its tickets and the chances left today, and the
// prizes once revealed, in every language: every text shown draws glyphs, the values are the player's, and no
// character is missing from the language's font.
TEST_F(UIAquariumGambleScreenshotTest, TheAquariumDisplayAndTheGambleAreDrawnInEveryLanguage) {
    OpenWindow();
    ASSERT_TRUE(engine::Localization::Initialize());
    AppDataManager* data = AppDataManager::CreateFromContent();
    ASSERT_TRUE(data->Initialize());
    engine::GameObject::Create("ObjectPool")->AddComponent<Vantor::ObjectPool::ObjectPool>();
    StorageContainer& storages = *data->Storages();
    // Each fish is added before its amount is raised. The first one, 200501 with 3, is the one
    // clicked later in the first cell, whose amount must read 3.
    for (const auto& [id, amount] : std::vector<std::pair<int, std::int64_t>>{{200501, 3}, {200502, 1}, {200504, 12}}) {
        storages.AreaProduct().AddItem(id, Managed::CollectHow::None);
        storages.AreaProduct().IncreaseAmount(id, amount, Managed::CollectHow::None);
    }
    storages.World().AddFishInTank(200503, 4);
    storages.Consumables().Increase(kTicket, 20, Managed::CollectHow::None);
    auto* parameters = engine::GameObject::Create("CumulativeParameters")->AddComponent<CumulativeParameters>();
    parameters->Initialize();
    CumulativeParameters::Parameter chances;
    chances.code = CumulativeParameters::Code::PLGamble_DailyChance;
    // AccumulateParameter adds, so the value is what is missing up to 5: with 3 already there it
    // is 2. Initialize has to come first, as the present value is read here.
    chances.value = 5 - parameters->PL_Gamble_DailyChance();
    parameters->AccumulateParameter(chances);
    engine::GameObject::Create("PlazaGambleHandler")->AddComponent<PlazaGambleHandler>();
    PlayUIManager* hub = PlayUIBuilder::Build();
    ASSERT_NE(hub, nullptr);
    hub->aquariumDisplay->Preload();
    // Expected once one fish is marked: 1, a slash and the most the settings allow.
    const std::string tank = "1 / " + std::to_string(data->Settings()->Play().fishTank.maxFish);

    struct Screen {
        const char* name;
        std::function<void()> open;
        std::function<Vantor::UI::UIPanel*()> panel;
        // The texts that must read exactly so.
        std::function<std::vector<std::pair<engine::Text*, std::string>>()> values;
    };
    // A local name for the fixture's session, so the functions below can capture it without
    // capturing the test object.
    engine::WindowSession& window = *session;
    // Every opening is used as a player would: a fish marked, a count stepped down, a gamble played and revealed.
    const std::vector<Screen> screens = {
        {"aquarium",
         [hub, &window] {
             hub->aquariumDisplay->Open(nullptr);
             // Frames run between opening and clicking, so the click meets the cell where it comes
             // to rest.
             engine::Runtime::RunFrames(40);
             ClickOn(window, UIObjectPath::Find("PlayCanvas/AquariumDisplayPopup/Frame/Body/List/Scroller/Content/"
                                                "Row 0/Cell 0"));
             EXPECT_EQ(hub->aquariumDisplay->UsedFishList(), std::vector<int>{200501});
             EXPECT_TRUE(hub->aquariumDisplay->submitBtn->IsInteractable());
         },
         [hub] { return hub->aquariumDisplay.Get(); },
         [hub, tank] {
             auto& list = *hub->aquariumDisplay->view->uiAquariumDisplayScrollerController.Get();
             // The scroller is asked for the view of its first row; a null view or one of another
             // type leaves first null. Then just the tank text is returned, and the later demand
             // for two values fails instead of a null being followed.
             auto* row = dynamic_cast<UIAquariumDisplayScrollerRow*>(list.scroller->GetCellViewAtDataIndex(0));
             UIAquariumDisplayScrollerCell* first =
                 row != nullptr && !row->cells.empty() ? row->cells.front().Get() : nullptr;
             std::vector<std::pair<engine::Text*, std::string>> values{{hub->aquariumDisplay->tankText.Get(), tank}};
             if (first != nullptr)
                 values.emplace_back(first->amount.Get(), "3");
             return values;
         }},
        {"gamble",
         [hub, &window] {
             hub->gamblePanel->Open(nullptr);
             engine::Runtime::RunFrames(40);
             // The counter opens at 5, one for each chance, and one step down makes it 4. Nothing
             // is played yet, so all 20 tickets remain.
             ClickOn(window, UIObjectPath::Find("PlayCanvas/GamblePanel/Frame/Body/Counter/Minus"));
         },
         [hub] { return hub->gamblePanel.Get(); },
         [hub] {
             UIGamblePanel& panel = *hub->gamblePanel.Get();
             return std::vector<std::pair<engine::Text*, std::string>>{{panel.ticketRemain.Get(), "20"},
                                                                       {panel.chanceText.Get(), "4 / 5"},
                                                                       {panel.currentChanceText.Get(), "4"},
                                                                       {panel.ticketCurrent.Get(), "4"}};
         }},
        {"prizes",
         [hub, &window] {
             hub->gamblePanel->Open(nullptr);
             engine::Runtime::RunFrames(40);
             // Start is pressed with the counter untouched, so five prizes are due. The coin on
             // the cover then begins the reveal.
             ClickOn(window, UIObjectPath::Find("PlayCanvas/GamblePanel/Frame/Body/Start"));
             engine::Runtime::RunFrames(40);
             ClickOn(window, UIObjectPath::Find("PlayCanvas/GambleResultPopup/Frame/Body/Cover/Coin"));
             // 2.0 + 0.75 + 0.1 is 2.85 seconds, which must outlast the reveal of five items:
             // pannel has to be inactive by the time the values are read.
             engine::Runtime::RunFor(engine::Runtime::Seconds(2.0 + 5 * 0.15 + 0.1));
         },
         [hub] { return hub->gamblePopup.Get(); },
         [hub] {
             UIGambleResultPopup& popup = *hub->gamblePopup.Get();
             EXPECT_EQ(popup.ItemCount(), 5);
             EXPECT_FALSE(popup.pannel->activeSelf()) << "the reveal has ended";
             std::vector<std::pair<engine::Text*, std::string>> values;
             // The prizes are not fixed by the test, so the expected amount is taken from the
             // cell's own item and compared as formatted text.
             for (int i = 0; i < popup.ItemCount(); ++i)
                 values.emplace_back(
                     popup.cells[static_cast<std::size_t>(i)]->txtAmount.Get(),
                     UIManagedItem::FormatAmount(popup.cells[static_cast<std::size_t>(i)]->Item().amount));
             return values;
         }},
    };
    for (const char* locale : {"en", "ko", "id-ID", "zh-Hans"}) {
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                    engine::Localization::SelectedLocale() == locale);
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::string(locale) + " " + screen.name);
            // A whole day's chances and twenty tickets at every opening.
            storages.World().SetPlazaGamble(0, 0);
            // Tops up to 20: with 15 held it adds 5, with 20 or more it adds nothing.
            if (const std::int64_t held = storages.Consumables().GetAmount(kTicket); held < 20)
                storages.Consumables().Increase(kTicket, 20 - held, Managed::CollectHow::None);
            logLines.clear();
            screen.open();
            const engine::PixelImage image = Capture(40);
            Vantor::UI::UIPanel* panel = screen.panel();
            ASSERT_TRUE(panel->gameObject().activeSelf());
            const std::vector<engine::Text*> texts = TextsUnder(&panel->gameObject());
            // Guards the loop below, which would pass without checking anything if the list were
            // empty.
            EXPECT_GE(texts.size(), 4u);
            for (engine::Text* text : texts)
                ExpectGlyphs(image, text, 400);
            const auto values = screen.values();
            EXPECT_GE(values.size(), 2u);
            for (const auto& [text, expected] : values) {
                ASSERT_NE(text, nullptr);
                EXPECT_EQ(text->PlainText(), expected);
            }
            EXPECT_FALSE(Logged("has no glyph"));
            // With the variable set, every screen in every language is kept in that folder, twelve
            // pictures in a full run; without it, only after a failed check.
            if (const char* keep = std::getenv("PETALTOWN_KEEP_SCREENSHOTS"))
                session->SaveScreenshot(std::string(keep) + "/" + screen.name + "-" + locale + ".png");
            else if (::testing::Test::HasFailure())
                session->SaveScreenshot("/tmp/petaltown-" + std::string(screen.name) + "-" + locale + ".png");
            panel->Close();
            engine::Runtime::RunFrames(40);
            // The prizes lie over the gamble panel, which closes after them.
            if (hub->gamblePanel->gameObject().activeSelf())
                hub->gamblePanel->Close();
            engine::Runtime::RunFrames(40);
        }
        ASSERT_EQ(hub->NumberOpenPanels(), 0);
    }
    engine::Localization::SetSelectedLocale("en");
}

} // namespace
