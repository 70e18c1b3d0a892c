#pragma once

#include "ui/PlayUITestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/tables/TableContainer.h"

#include "engine/ui/RectTransform.h"
#include "vantor/Managed/CollectHow.h"
#include "vantor/UI/WidgetFactory.h"

#include <cstdint>
#include <string>
#include <string_view>

// The play scene with the hub, playing, its start notices closed: the ground of the purchase panels' tests.
class ManagementPanelTest : public PlayUITest {
protected:
    void SetUp() override {
        PlayUITest::SetUp();
        LoadWithHub();
        ASSERT_TRUE(RunUntilPlaying());
        ClearStack();
        logLines.clear();
    }

    void ClearStack() {
        for (int round = 0; round < 10 && Hub().NumberOpenPanels() > 0; ++round) {
            RunTransition();
            Hub().CloseAll();
            RunTransition();
        }
        ASSERT_EQ(Hub().NumberOpenPanels(), 0);
    }

    static StorageContainer& Storages() { return *Data().Storages(); }
    static TableContainer& Tables() { return *Data().Tables(); }

    static void GiveExp(std::int64_t exp) { Data().IncreaseExp(exp, Managed::CollectHow::None); }
    static void GiveCoins(std::int64_t coins) {
        Data().CollectManagedItem(Managed::Code::Currency, 1, coins, Managed::CollectHow::None);
    }
    static std::int64_t Coins() { return Data().GetCollectedAmount(Managed::Code::Currency, 1); }
    // Spends every coin, so that a price can be set against a known amount.
    static void SpendAllCoins() {
        Data().ConsumeManagedItem(Managed::Code::Currency, 1, Coins(), Managed::ConsumeWhere::None);
    }

    static Vantor::UI::UIPanel* Top() {
        const auto& opened = Hub().Opened();
        return opened.empty() ? nullptr : opened.back().Get();
    }
    static std::string TopName() {
        Vantor::UI::UIPanel* top = Top();
        return top != nullptr ? top->gameObject().Name() : std::string("nothing");
    }

    // A tab's place while no item panel hosts it: a window-sized area in the middle of a canvas under the play
    // canvas, so that the panels a tab opens draw over it.
    static engine::GameObject* TabHost() {
        engine::GameObject* canvas = FindPath("TabCanvas");
        if (canvas == nullptr)
            canvas = Vantor::UI::WidgetFactory::CreateScreenCanvas("TabCanvas", PlayUIBuilder::CanvasSortingOrder - 1);
        return Vantor::UI::WidgetFactory::CreateCentred("TabHost", canvas, {1000.0f, 1400.0f});
    }

    static std::string TextAt(std::string_view path) {
        engine::GameObject* object = FindPath(path);
        engine::Text* text = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->text() : std::string("<no text at ") + std::string(path) + ">";
    }
};
