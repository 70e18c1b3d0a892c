#pragma once

#include "engine/EngineTestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Runtime.h"
#include "vantor/UI/WidgetFactory.h"

#include <gtest/gtest.h>

#include <cstdint>

// The shipped tables and a fresh player's storages, and a screen canvas to put widgets on; no scene is loaded.
class UIWidgetTest : public EngineTest {
protected:
    static constexpr int kCoin = 1;
    static constexpr int kGem = 101;

    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::UseMemory();
        engine::Localization::Initialize();
        data = AppDataManager::CreateFromContent();
        ASSERT_TRUE(data->Initialize());
        canvas = Vantor::UI::WidgetFactory::CreateScreenCanvas("WidgetCanvas", 0);
    }

    StorageContainer& Storages() { return *data->Storages(); }

    // Sets what the player holds of a currency, through the storage's own gains and spends.
    void HoldCurrency(int currencyID, std::int64_t amount) {
        const std::int64_t held = data->GetCollectedAmount(Managed::Code::Currency, currencyID);
        if (amount > held) {
            ASSERT_TRUE(data->CollectManagedItem(Managed::Code::Currency, currencyID, amount - held,
                                                 Managed::CollectHow::Test));
        } else if (amount < held) {
            ASSERT_TRUE(data->ConsumeManagedItem(Managed::Code::Currency, currencyID, held - amount,
                                                 Managed::ConsumeWhere::None));
        }
        ASSERT_EQ(data->GetCollectedAmount(Managed::Code::Currency, currencyID), amount);
    }

    AppDataManager* data = nullptr;
    engine::GameObject* canvas = nullptr;
};
