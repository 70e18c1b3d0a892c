/*
 * Checks by pixels that four of the hub's panels show their texts in four languages. Each language
 * is selected first and the play scene then loaded anew, since the labels take their text when the
 * interface is built. A table of openers calls the hub and hands back the panel with its labels;
 * the test captures the panel at rest and measures the glyphs inside each label's box. A panel
 * must be closed and gone before the next one opens, or their pictures would mix.
 */
#include "PixelBoxes.h"
#include "WindowTestFixture.h"
#include "ui/LocalizedUIText.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/PlaySceneBuilder.h"
#include "game/scenes/PlaySceneMain.h"
#include "game/tables/AppDefines.h"
#include "game/tables/TableContainer.h"
#include "game/ui/PlayUIBuilder.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/popups/UINewspaperPopup.h"
#include "game/ui/reward/UIRewardPopup.h"
#include "game/ui/reward/UIRewardScrollerCell.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using PlayUIScreenshotTest = WindowTest;

// The object at a path of child names under `root` ("Frame/Title"), or none.
engine::GameObject* Below(engine::GameObject* root, const std::vector<std::string>& names) {
    // A null root or a missing name turns `found` null, and the remaining names then walk an empty
    // list, so the result is null without a dereference. Among siblings of the same name the last
    // one wins.
    engine::GameObject* found = root;
    for (const std::string& name : names) {
        engine::GameObject* next = nullptr;
        for (engine::GameObject* child : found != nullptr ? found->Children() : std::vector<engine::GameObject*>{})
            if (child->Name() == name)
                next = child;
        found = next;
    }
    return found;
}

// Null stands for both a missing path and an object without a Text, so callers assert on the label
// before using it.
engine::Text* TextBelow(engine::GameObject* root, const std::vector<std::string>& names) {
    engine::GameObject* object = Below(root, names);
    return object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
}

// The play scene with the hub, loaded in the selected language so that every built label is in it.
PlayUIManager* LoadPlaySceneWithHub() {
    // Kept only for comparing addresses. The load takes effect at the end of a frame, so from the
    // second language on the wait below would otherwise end at once on the previous language's
    // scene, which is still playing.
    const PlaySceneMain* old = PlaySceneMain::Instance();
    PlaySceneBuilder::Options options;
    options.closePanelsAtEndOfFrame = false;
    options.buildInterface = [] { PlayUIBuilder::Build(); };
    PlaySceneBuilder::Register(options);
    if (!engine::SceneManager::LoadScene(AppDefines::SCENE_PLAY))
        return nullptr;
    const bool playing = engine::Runtime::RunUntil(
        [old] {
            PlaySceneMain* main = PlaySceneMain::Instance();
            return main != nullptr && main != old && main->IsOnPlaying();
        },
        600);
    PlayUIManager* hub = PlayUIManager::Instance();
    if (!playing || hub == nullptr)
        return nullptr;
    // What play opens at start (the intro, the first visitor's notices) is put away.
    for (int round = 0; round < 10 && hub->NumberOpenPanels() > 0; ++round) {
        // Panels finish opening before they are closed, and the closing of one round runs during
        // the wait of the next. There are several rounds because more panels may open during a
        // wait.
        engine::Runtime::RunFrames(40);
        hub->CloseAll();
    }
    // The last round ends with CloseAll, so its closing animation still needs frames. A panel
    // opened in the meantime leaves the count above zero, and the load counts as failed.
    engine::Runtime::RunFrames(40);
    return hub->NumberOpenPanels() == 0 ? hub : nullptr;
}

// The hub's confirmation, its not-ready notification, the newspaper and the reward list, drawn in each language with
// real values: titles, texts, names and amounts show glyphs, buttons carry the language's own labels and no character
// is missing from the font.
TEST_F(PlayUIScreenshotTest, MessageBoxesAndPopupsAreDrawnInEveryLanguage) {
    OpenWindow();
    ASSERT_TRUE(engine::Localization::Initialize());

    struct Shown {
        Vantor::UI::UIPanel* panel = nullptr;
        // The labels whose glyphs must be drawn.
        std::vector<engine::Text*> labels;
        // Button labels and the keys of their texts.
        std::vector<std::pair<engine::Text*, const char*>> buttons;
        // The panel rests askew, so a label's upright box takes in some of what lies around it.
        bool tilted = false;
    };
    // The opener is a function because each language has a new hub with new panels: label pointers
    // can be gathered only after that hub has opened its panel.
    struct Popup {
        const char* name;
        std::function<Shown(PlayUIManager&)> open;
    };
    const Managed::Item coins(Managed::Code::Currency, static_cast<int>(Managed::CurrencyCode::Coin), 12500);
    const Managed::Item gems(Managed::Code::Currency, static_cast<int>(Managed::CurrencyCode::Gem), 30);
    const std::vector<Popup> popups = {
        {"confirmation",
         [](PlayUIManager& hub) {
             hub.OpenConfirm(UIText("Popup/NotReady/Text"), "", "", "", nullptr);
             auto* box = hub.confirm.Get();
             return Shown{box,
                          {box->txtTitle.Get(), box->txtNotification.Get()},
                          {{box->txtConfirm.Get(), "Popup/OK"}, {box->txtCancel.Get(), "Popup/Cancel"}}};
         }},
        {"notification",
         [](PlayUIManager& hub) {
             hub.OpenNotReadyPopup(" ", "", "", nullptr);
             auto* box = hub.notReadyPopup.Get();
             return Shown{
                 box, {box->txtTitle.Get(), box->txtNotification.Get()}, {{box->txtConfirm.Get(), "Popup/OK"}}};
         }},
        {"newspaper",
         [](PlayUIManager& hub) {
             const int visitor = AppDataManager::Instance()->Tables()->Visitor().GetList().front()->id;
             hub.OpenNewspaper(visitor, nullptr);
             UINewspaperPopup* paper = hub.newspaper.Get();
             return Shown{paper,
                          {TextBelow(&paper->gameObject(), {"Frame", "Title"}), paper->_newsText.Get()},
                          {{TextBelow(&paper->gameObject(), {"Frame", "Close", "Label"}), "Popup/Close"}},
                          true};
         }},
        {"reward list",
         [coins, gems](PlayUIManager& hub) {
             hub.OpenRewardPopup({coins, gems}, nullptr);
             UIRewardPopup* popup = hub.rewardPopup.Get();
             engine::GameObject* cell =
                 Below(&popup->gameObject(), {"Frame", "Body", "RewardList", "Scroller", "Content", "Cell 0"});
             // A missing cell gives a null item and null labels, which the label loop reports as a
             // failed assertion instead of a crash here.
             UIManagedItem* item =
                 cell != nullptr ? cell->GetComponent<UIRewardScrollerCell>()->managedItemContainer.Get() : nullptr;
             return Shown{
                 popup,
                 {TextBelow(&popup->gameObject(), {"Frame", "Title"}), item != nullptr ? item->txtName.Get() : nullptr,
                  item != nullptr ? item->txtAmount.Get() : nullptr},
                 {{TextBelow(&popup->gameObject(), {"Frame", "Body", "ConfirmRow", "Confirm", "Label"}), "Reward/OK"}}};
         }},
    };
    for (const char* locale : {"en", "ko", "id-ID", "zh-Hans"}) {
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                    engine::Localization::SelectedLocale() == locale);
        PlayUIManager* hub = LoadPlaySceneWithHub();
        ASSERT_NE(hub, nullptr) << locale;
        for (const Popup& popup : popups) {
            SCOPED_TRACE(std::string(locale) + " " + popup.name);
            // Cleared after the scene has loaded, so the glyph check below answers for this panel
            // alone and not for the start's notices.
            logLines.clear();
            const Shown shown = popup.open(*hub);
            ASSERT_NE(shown.panel, nullptr);
            // Long enough for the opening (half a second) and for the newspaper's spin (a second).
            const engine::PixelImage image = Capture(shown.tilted ? 70 : 35);
            for (engine::Text* label : shown.labels) {
                ASSERT_NE(label, nullptr);
                SCOPED_TRACE(label->text());
                ASSERT_FALSE(label->text().empty());
                const PixelBox t = BoxOf(*label->rectTransform(), image.height);
                ASSERT_GT(t.right, t.left);
                ASSERT_GT(t.bottom, t.top);
                const int glyphs = GlyphPixels(image, t);
                // The box's size sets both limits. A label of 200 by 40 pixels has an area of
                // 8000, so more than 40 glyph pixels are required and, on an upright panel, fewer
                // than 4000 allowed.
                EXPECT_GT(glyphs, t.Area() / 200) << "the label's glyphs are drawn";
                if (!shown.tilted) {
                    EXPECT_LT(glyphs, t.Area() / 2);
                }
            }
            for (const auto& [label, key] : shown.buttons) {
                ASSERT_NE(label, nullptr);
                // The key is looked up now, in the selected language, so a label built in another
                // language fails wherever the two texts differ.
                EXPECT_EQ(label->text(), UIText(key));
            }
            EXPECT_FALSE(Logged("has no glyph"));
            // The closing is waited out, as a panel still on its way would show in the next
            // capture. One left open ends the whole test, remaining languages included.
            shown.panel->Close();
            engine::Runtime::RunFrames(35);
            ASSERT_EQ(hub->NumberOpenPanels(), 0);
        }
    }
}

} // namespace
