/*
 * Shows six production and inventory panels one after another in four languages and checks their
 * texts and glyphs. Orders, items and storehouse capacity are put into the save once, before the
 * loop, and the expected amounts rest on them. Within a language all six panels share one canvas,
 * and each goes through the same steps: build, preload, open, capture, check, close, then run some
 * frames so that it is gone before the next image. The canvas is destroyed at the end of the pass.
 */
#include "ExpectGlyphs.h"
#include "PixelBoxes.h"
#include "WindowTestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/CumulativeParameters.h"
#include "game/tables/TableContainer.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/UIPriceButton.h"
#include "game/ui/delivery/UIDeliveryPopup.h"
#include "game/ui/delivery/UIDeliveryScrollerCell.h"
#include "game/ui/delivery/UIDeliveryScrollerController.h"
#include "game/ui/factory/UIFactoryPopup.h"
#include "game/ui/harvest/UIHarvesterPopup.h"
#include "game/ui/inventory/UIInventoryItemDropPopup.h"
#include "game/ui/inventory/UIInventoryItemPopup.h"
#include "game/ui/inventory/UIInventoryPanel.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vantor/ObjectPool/ObjectPool.h"
#include "vantor/UI/WidgetFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using UIProducePanelsScreenshotTest = WindowTest;

// The delivery board with an order and its countdown, the factory with a recipe's materials held against those
// asked, the harvester's chosen crop, the inventory's tabs, a random box in the item popup and the throw-away amount
// chooser, in every language, drawn with the language's font.
TEST_F(UIProducePanelsScreenshotTest, TheProductionPanelsAreDrawnInEveryLanguage) {
    OpenWindow();
    ASSERT_TRUE(engine::Localization::Initialize());
    AppDataManager* data = AppDataManager::CreateFromContent();
    ASSERT_TRUE(data->Initialize());
    engine::GameObject::Create("ObjectPool")->AddComponent<Vantor::ObjectPool::ObjectPool>();
    StorageContainer& storages = *data->Storages();
    // The stock given from here on stays as it is through all passes: the loop opens and closes
    // panels but never uses, makes or drops anything, so fixed amounts can be expected in every
    // language.
    storages.DeliveryOrder().AddOrders(DeliveryOrder::Category::Bouquet, {2});
    storages.Consumables().Increase(800101, 1, Managed::CollectHow::None);
    // A product is first entered with AddItem and then given its amount by a second call, whereas
    // the consumables take a single Increase.
    storages.AreaProduct().AddItem(200401, Managed::CollectHow::None);
    storages.AreaProduct().IncreaseAmount(200401, 1, Managed::CollectHow::None);
    storages.AreaProduct().AddItem(200402, Managed::CollectHow::None);
    storages.AreaProduct().IncreaseAmount(200402, 4, Managed::CollectHow::None);
    storages.Consumables().Increase(810701, 2, Managed::CollectHow::None);
    // The farm's storehouse gives the inventory its room.
    auto* parameters = engine::GameObject::Create("CumulativeParameters")->AddComponent<CumulativeParameters>();
    // Initialized before the facility's parameter is added, and the capacity text is built only
    // after both, since it reads the result.
    parameters->Initialize();
    parameters->AccumulateFacilityParameter(300409, false);
    // Total held against room, in the form the inventory shows: 8 items with room for 50 would
    // read "8 / 50". It has no words in it, so one string serves all languages.
    const std::string capacity = std::to_string(parameters->GetInventoryTotalAmount()) + " / " +
                                 std::to_string(parameters->FA_Inventory_Capacity());

    for (const char* locale : {"en", "ko", "id-ID", "zh-Hans"}) {
        SCOPED_TRACE(locale);
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                    engine::Localization::SelectedLocale() == locale);
        logLines.clear();
        // A new canvas per language means every panel is built with that language already
        // selected.
        engine::GameObject* canvas = Vantor::UI::WidgetFactory::CreateScreenCanvas("ProduceCanvas", 10);
        UIDeliveryPopup* delivery = UIDeliveryPopup::Build(canvas);
        delivery->Preload();
        delivery->Open(nullptr);
        const engine::PixelImage deliveryImage = Capture(30);
        // Read straight after the capture with no frame run in between, so the string is the one
        // in the image although the countdown moves on.
        const std::string countdown = delivery->remainTimeText->text();
        // The time left depends on the moment of the capture, so only the line break that
        // separates the text's two parts is checked.
        EXPECT_NE(countdown.find(" \n "), std::string::npos) << countdown;
        ExpectGlyphs(deliveryImage, delivery->remainTimeText.Get(), 300);
        auto* cell = dynamic_cast<UIDeliveryScrollerCell*>(delivery->view->scroller->GetCellViewAtDataIndex(0));
        // Null when the first order has no cell on screen or the cell is of another type; the
        // checks below would then have nothing to read.
        ASSERT_NE(cell, nullptr);
        // The string is compared with its colour tag included, so this covers the colour as well
        // as the numbers: 1 held is fewer than the 2 ordered, and only the held number is red.
        EXPECT_EQ(cell->_amount->text(), "<color=red>1</color> / 2");
        for (engine::Text* label : {cell->_name.Get(), cell->_amount.Get(), cell->_time.Get(), cell->_BtnText.Get()})
            ExpectGlyphs(deliveryImage, label, 300);
        // Each panel saves its own picture because it is closed before the next opens. Once
        // something has failed, every later panel is saved too, since HasFailure covers the whole
        // test so far.
        if (::testing::Test::HasFailure())
            session->SaveScreenshot("/tmp/petaltown-delivery-" + std::string(locale) + ".png");
        delivery->Close();
        engine::Runtime::RunFrames(20);

        UIFactoryPopup* factory = UIFactoryPopup::Build(canvas);
        factory->Preload();
        factory->Open(ItemMaking::Category::FishingBait, nullptr);
        // Selects recipe 101 explicitly, so the material checks do not depend on which recipe Open
        // shows first.
        factory->SetInfoUI(ItemMaking::Category::FishingBait, 101);
        const engine::PixelImage factoryImage = Capture(30);
        // The two materials cover both cases: 1 held of 2 needed is short, 4 held of 1 needed is
        // enough. The expected strings come from the item widget's own formatter, so what is
        // tested is the pair of numbers.
        EXPECT_EQ(factory->UIMaterialCells[0].item->txtAmount->text(), UIManagedItem::OwnedAgainstRequired(1, 2));
        EXPECT_EQ(factory->UIMaterialCells[1].item->txtAmount->text(), UIManagedItem::OwnedAgainstRequired(4, 1));
        for (engine::Text* label :
             {factory->ItemName.Get(), factory->UIMaterialCells[0].item->txtAmount.Get(),
              factory->UIMaterialCells[1].item->txtName.Get(), factory->makeButton->txtAmount.Get()})
            ExpectGlyphs(factoryImage, label, 300);
        if (::testing::Test::HasFailure())
            session->SaveScreenshot("/tmp/petaltown-factory-" + std::string(locale) + ".png");
        factory->Close();
        engine::Runtime::RunFrames(20);

        UIHarvesterPopup* harvest = UIHarvesterPopup::Build(canvas);
        harvest->Preload();
        harvest->Open(300401, FacilityLayout::Code::None, nullptr);
        // Chooses one of the crops stocked before the loop, so the output and required time belong
        // to a known product.
        harvest->SetInfoUI(200401);
        const engine::PixelImage harvestImage = Capture(30);
        for (engine::Text* label : {harvest->outputText.Get(), harvest->requiredTimeText.Get()})
            ExpectGlyphs(harvestImage, label, 300);
        if (::testing::Test::HasFailure())
            session->SaveScreenshot("/tmp/petaltown-harvest-" + std::string(locale) + ".png");
        harvest->Close();
        engine::Runtime::RunFrames(20);

        UIInventoryPanel* inventory = UIInventoryPanel::Build(canvas);
        inventory->Preload();
        inventory->Open(UIInventoryPopup::Category::Harvest, nullptr);
        const engine::PixelImage inventoryImage = Capture(30);
        // Every tab's label has to be drawn, not just that of the Harvest tab the panel was opened
        // on.
        for (const auto& tab : inventory->categories)
            ExpectGlyphs(inventoryImage, tab.txtLabel.Get(), 300);
        EXPECT_EQ(inventory->capacityText->text(), capacity);
        ExpectGlyphs(inventoryImage, inventory->capacityText.Get(), 300);
        if (::testing::Test::HasFailure())
            session->SaveScreenshot("/tmp/petaltown-inventory-" + std::string(locale) + ".png");
        inventory->Close();
        engine::Runtime::RunFrames(20);

        // A button's label is the text inside it.
        const auto label = [](const engine::Handle<engine::Button>& button) {
            return button->gameObject().GetComponentInChildren<engine::Text>();
        };
        UIInventoryItemPopup* item = UIInventoryItemPopup::Build(canvas);
        item->Preload();
        // Carries the same 2 that were put into the consumables above, so the popup and the save
        // agree.
        item->Open(Managed::Item(Managed::Code::Consumables, 810701, 2), nullptr);
        const engine::PixelImage itemImage = Capture(30);
        for (engine::Text* text :
             {item->uiItem->txtName.Get(), item->descriptionText.Get(), label(item->btnUse), label(item->dropBtn)})
            ExpectGlyphs(itemImage, text, 300);
        if (::testing::Test::HasFailure())
            session->SaveScreenshot("/tmp/petaltown-inventory-item-" + std::string(locale) + ".png");
        item->Close();
        engine::Runtime::RunFrames(20);

        UIInventoryItemDropPopup* drop = UIInventoryItemDropPopup::Build(canvas);
        drop->Preload();
        // The single unit stocked above is offered for dropping, which is why the chooser is
        // expected to read "1".
        drop->Open(Managed::Item(Managed::Code::Consumables, 800101, 1), nullptr);
        const engine::PixelImage dropImage = Capture(30);
        EXPECT_EQ(drop->currentAmountText->text(), "1");
        for (engine::Text* text :
             {drop->_item->txtName.Get(), drop->currentAmountText.Get(), label(drop->maxBtn), label(drop->dropBtn)})
            ExpectGlyphs(dropImage, text, 300);
        if (::testing::Test::HasFailure())
            session->SaveScreenshot("/tmp/petaltown-inventory-drop-" + std::string(locale) + ".png");
        drop->Close();
        engine::Runtime::RunFrames(20);

        // Looked at once per language, after all six panels, so a missing glyph in any of them
        // fails here; the trace names the language but not the panel.
        EXPECT_FALSE(Logged("has no glyph"));
        engine::GameObject::Destroy(canvas);
        engine::Runtime::Step();
    }
}

} // namespace
