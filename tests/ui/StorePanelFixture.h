#pragma once

#include "ui/MainPanelFixture.h"

#include "game/ui/store/UIStorePanel.h"
#include "services/PublisherSdk.h"

#include "engine/core/GameObject.h"

#include <chrono>
#include <string>
#include <vector>

// The play scene with the real hub at a fixed winter day (23 December), the start's notices closed, and helpers to
// find and click the store's cells by what they show.
class StorePanelTest : public MainPanelTest {
protected:
    static constexpr const char* kStore = "PlayCanvas/StorePanel";

    void SetUp() override {
        MainPanelTest::SetUp();
        // The stand-in's adverts answer on the next frame.
        Services::PublisherSdk::Get().SetVideoDuration(std::chrono::milliseconds(0));
        Services::PublisherSdk::Get().SetAdMode(Services::PublisherSdk::AdMode::Reward);
        StartPlay();
    }

    static UIStorePanel& Store() { return *Hub().storePanel.Get(); }

    // The path of names from the canvas to `object`, as Click takes it.
    static std::string PathOf(const engine::GameObject* object) {
        std::string path;
        for (const engine::GameObject* o = object; o != nullptr; o = o->Parent())
            path = o->Name() + (path.empty() ? "" : "/" + path);
        return path;
    }

    // The shown component of type T whose row has that id, or none.
    template <class T> static T* Shown(int id) {
        for (T* cell : engine::FindObjectsOfType<T>())
            if (cell->gameObject().activeInHierarchy() && cell->Row() != nullptr && cell->Row()->id == id)
                return cell;
        return nullptr;
    }

    // Waits until the widget can be clicked and its panel has finished opening, then clicks it.
    static ::testing::AssertionResult ClickWhenReady(const std::string& path) {
        if (::testing::AssertionResult reachable = RunUntilReachable(path); !reachable)
            return reachable;
        RunTransition();
        return Click(path);
    }

    static void OpenStore(Store::Category category) {
        Hub().OpenStorePanel(category, nullptr);
        RunTransition();
    }
};
