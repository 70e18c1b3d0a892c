#pragma once

#include "ui/ManagementPanelTestFixture.h"

#include "game/data/storages/ContentsStorage.h"
#include "game/scenes/CumulativeParameters.h"
#include "game/tables/DialogueTable.h"

#include <algorithm>
#include <cstdint>
#include <string>

// The production panels over the shipped start: the dialogues their first openings play are marked seen, so that
// each panel is alone on the stack; the player's farm products and consumables are set by the test.
class ProducePanelTest : public ManagementPanelTest {
protected:
    void SetUp() override {
        ManagementPanelTest::SetUp();
        for (Dialogue::Code code :
             {Dialogue::Code::OpenHarvestUI, Dialogue::Code::OpenFactoryUI, Dialogue::Code::OpenDeliveryUI})
            if (const auto row = Tables().Dialogue().GetUnit(code))
                Storages().Contents().AddDialogue(row->id);
    }

    // The product learned and held in exactly that amount.
    static void HoldProduct(int id, std::int64_t amount) {
        AreaProductStorage& products = Storages().AreaProduct();
        if (products.GetItem(id) == nullptr)
            products.AddItem(id, Managed::CollectHow::None);
        const std::int64_t held = products.GetItemAmount(id);
        if (held > amount)
            products.DecreaseAmount(id, held - amount, Managed::ConsumeWhere::None);
        else if (held < amount)
            products.IncreaseAmount(id, amount - held, Managed::CollectHow::None);
    }
    static void HoldConsumable(int id, std::int64_t amount) {
        ConsumablesStorage& consumables = Storages().Consumables();
        const std::int64_t held = consumables.GetAmount(id);
        if (held > amount)
            consumables.Decrease(id, held - amount, Managed::ConsumeWhere::None);
        else if (held < amount)
            consumables.Increase(id, amount - held, Managed::CollectHow::None);
    }
    static void HoldCoins(std::int64_t coins) {
        SpendAllCoins();
        GiveCoins(coins);
    }

    // Opens through the hub and waits until `reachable` can be clicked.
    static ::testing::AssertionResult Opened(std::string_view reachable) {
        ::testing::AssertionResult result = RunUntilReachable(reachable);
        RunTransition();
        return result;
    }
};
