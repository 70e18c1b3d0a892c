/*
 * Opens the collection book on two tabs and the cards of two visitors in four languages, and
 * checks texts, locks and the piece bar against a save prepared at the start. Each table row names
 * its panel, the labels to look for and a check of its own; labels and check run after the
 * capture, when the cells have been filled for the tab just opened. The save, the added piece row
 * and the hub stay the same throughout, while the language and the open panel change.
 */
#include "ExpectGlyphs.h"
#include "PixelBoxes.h"
#include "WindowTestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/tables/ItemFragmentTableUnit.h"
#include "game/tables/TableContainer.h"
#include "game/ui/PlayUIBuilder.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIManagedItemButton.h"
#include "game/ui/collection/UICollectionPanel.h"
#include "game/ui/collection/UICollectionPopup.h"
#include "game/ui/collection/UICollectionScrollerCell.h"
#include "game/ui/collection/UICollectionScrollerController.h"
#include "game/ui/collection/UICollectionScrollerRow.h"
#include "game/ui/collection/UICollectionScrollerView.h"

#include "engine/localization/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vantor/ObjectPool/ObjectPool.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using UICollectionScreenshotTest = WindowTest;
using Category = UICollectionPanelTypes::Category;

constexpr int kMartha = 601001;
constexpr int kToby = 601002;
constexpr int kBunny = 701002;
constexpr int kBunnyPiece = 800599;

// The grid holds three cells a row: index 4 is row 1, cell 1. Null comes back when the scroller
// has no such row at the moment; callers use the result at once, so they keep to the first row,
// indexes 0 to 2.
UICollectionScrollerCell* Cell(UICollectionPanel& book, int index) {
    UICollectionScrollerController& grid = *book.view->uiVisitorCollectionScrollerController.Get();
    auto* row = dynamic_cast<UICollectionScrollerRow*>(grid.scroller->GetCellViewAtDataIndex(index / 3));
    return row != nullptr ? row->cells[static_cast<std::size_t>(index % 3)].Get() : nullptr;
}

// The book's two tabs and the cards of a visitor met and of one not met, drawn in each language on a save where
// Martha is met and three of the bunny's ten pieces are held: every text listed shows glyphs, the pieces read "3/10"
// on a bar filled to 30 %, and no character is missing from the font.
TEST_F(UICollectionScreenshotTest, TheBookAndItsCardsAreDrawnInEveryLanguage) {
    OpenWindow();
    ASSERT_TRUE(engine::Localization::Initialize());
    AppDataManager* data = AppDataManager::CreateFromContent();
    ASSERT_TRUE(data->Initialize());
    engine::GameObject::Create("ObjectPool")->AddComponent<Vantor::ObjectPool::ObjectPool>();
    ASSERT_TRUE(data->Storages()->Visitor().AddItem(kMartha, Managed::CollectHow::None));
    // No shipped animal can be pieced together: the bunny gets a piece row of ten.
    auto piece = std::make_shared<ItemPieceTableUnit>();
    piece->code = Managed::Code::Consumables;
    piece->id = kBunnyPiece;
    piece->consumablesCode = Managed::ConsumablesCode::ItemPiece;
    // Ties the pieces to the bunny; maxNum below gives the 10 in "3/10".
    piece->endProduct = Managed::Identity(Managed::Code::Animal, kBunny);
    piece->maxNum = 10;
    // By reference, so the row lands in the table itself and not in a copy. It is there before the
    // pieces are collected and before the hub is built.
    for (auto& category : data->Tables()->Consumables().categoryList)
        if (category.category == ConsumablesTable::Category::ItemPiece)
            category.list.push_back(piece);
    ASSERT_TRUE(data->CollectManagedItem(Managed::Code::Consumables, kBunnyPiece, 3, Managed::CollectHow::None));

    PlayUIManager* hub = PlayUIBuilder::Build();
    ASSERT_NE(hub, nullptr);
    UICollectionPanel& book = *hub->collectionPanel.Get();
    book.Preload();
    engine::Runtime::RunFrames(5);
    UICollectionPopup& card = *hub->collectionPopup.Get();

    struct Screen {
        const char* name;
        std::function<void()> open;
        Vantor::UI::UIPanel* panel;
        // A function rather than a ready list, as the cells and their texts are looked up anew for
        // each language and tab.
        std::function<std::vector<const engine::Text*>()> labels;
        std::function<void(const engine::PixelImage&)> check;
    };
    // Both tabs share one panel and both cards another, so a row has to close its own before the
    // next can open.
    const std::vector<Screen> screens = {
        {"visitor tab", [hub] { hub->OpenCollectionPanel(Category::Visitor, 0, nullptr); }, &book,
         [&book] {
             return std::vector<const engine::Text*>{Cell(book, 0)->txtName.Get(), Cell(book, 1)->txtName.Get(),
                                                     Cell(book, 2)->txtName.Get()};
         },
         [&book](const engine::PixelImage&) {
             EXPECT_FALSE(Cell(book, 0)->lockImage->activeSelf()) << "Martha is met";
             EXPECT_TRUE(Cell(book, 1)->lockImage->activeSelf());
         }},
        {"animal tab", [hub] { hub->OpenCollectionPanel(Category::Animal, 0, nullptr); }, &book,
         [&book] {
             // The bunny is the second animal, cell 1; its piece count is checked for glyphs along
             // with its name.
             return std::vector<const engine::Text*>{Cell(book, 0)->txtName.Get(), Cell(book, 1)->txtName.Get(),
                                                     Cell(book, 1)->txtPieces.Get()};
         },
         [&book](const engine::PixelImage& image) {
             UICollectionScrollerCell* bunny = Cell(book, 1);
             EXPECT_EQ(bunny->txtPieces->text(), "3/10");
             // The fill covers the bar's first 30 %: its right edge stands at 30 % of the bar.
             const PixelBox bar = BoxOf(*bunny->pieceSlider->fillRect(), image.height);
             const PixelBox whole =
                 BoxOf(*bunny->pieceSlider->gameObject().GetComponent<engine::RectTransform>(), image.height);
             // Measured from the bar's left edge: for a bar 200 pixels wide, 0.3 puts the fill's
             // right edge at 60, with 57 to 63 accepted.
             EXPECT_NEAR(static_cast<double>(bar.right - whole.left), 0.3 * (whole.right - whole.left), 3.0);
         }},
        {"card of a visitor met", [hub] { hub->OpenCollectionPopup(kMartha, Managed::Code::Visitor, true, nullptr); },
         &card,
         [&card] {
             // The story button's caption is not reached through a field like the other texts, so
             // it is found among the button's children.
             return std::vector<const engine::Text*>{
                 card._name.Get(),
                 card._description.Get(),
                 card.txtFavoriteThing.Get(),
                 card.txtRewardGuide.Get(),
                 card.btnReward->txtAmount.Get(),
                 card._shareGuideText.Get(),
                 card.btnVisitorStory->gameObject().GetComponentInChildren<engine::Text>()};
         },
         [&card](const engine::PixelImage&) {
             EXPECT_EQ(card.btnReward->txtAmount->text(), "5") << "Martha's gift is five gems";
             EXPECT_FALSE(card.lockImage->activeSelf());
         }},
        {"card of a visitor not met",
         [hub] { hub->OpenCollectionPopup(kToby, Managed::Code::Visitor, false, nullptr); }, &card,
         [&card] {
             engine::GameObject* locked = card.lockDescription.Get();
             return std::vector<const engine::Text*>{card._name.Get(), locked->GetComponent<engine::Text>(),
                                                     card._unlockCondition.Get(), card.txtRewardGuide.Get()};
         },
         [&card](const engine::PixelImage&) {
             // Not met means three things at once: the lock shows, the gift can't be pressed and
             // the story button is hidden.
             EXPECT_TRUE(card.lockImage->activeSelf());
             EXPECT_FALSE(card.btnReward->Interactable());
             EXPECT_FALSE(card.btnVisitorStory->gameObject().activeSelf());
         }},
    };
    for (const char* locale : {"en", "ko", "id-ID", "zh-Hans"}) {
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                    engine::Localization::SelectedLocale() == locale);
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::string(locale) + " " + screen.name);
            // The log starts empty for each screen, so what is found in it below belongs to this
            // opening alone.
            logLines.clear();
            screen.open();
            const engine::PixelImage image = Capture(40);
            for (const engine::Text* label : screen.labels())
                ExpectGlyphs(image, label, 400);
            // Runs while the panel is still open, as the locks and the bar are read from live
            // objects.
            screen.check(image);
            EXPECT_FALSE(Logged("has no glyph"));
            EXPECT_FALSE(Logged("SpriteTextures::Find")) << "every picture and inline sprite is drawn";
            if (::testing::Test::HasFailure())
                session->SaveScreenshot("/tmp/petaltown-collection-" + std::string(locale) + ".png");
            screen.panel->Close();
            engine::Runtime::RunFrames(40);
            // Stops the test if the panel is still open after forty frames, since it would lie
            // over the next picture.
            ASSERT_EQ(hub->NumberOpenPanels(), 0);
        }
    }
    // Puts the shared language back for tests that run after this one.
    engine::Localization::SetSelectedLocale("en");
}

} // namespace
