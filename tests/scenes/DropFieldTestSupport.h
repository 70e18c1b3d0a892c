#pragma once

#include "scenes/WorldTestSupport.h"

#include "game/objects/WorldObjectBuilders.h"
#include "game/objects/drop/DropItemObject.h"
#include "game/objects/drop/FloatingTextObject.h"
#include "game/objects/facility/PlacementObject.h"
#include "game/scenes/DialogueManager.h"
#include "game/scenes/DropItemManager.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/PlayUIStandIn.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/TableContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Runtime.h"
#include "engine/time/WallClock.h"
#include "vantor/ObjectPool/ObjectPool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// The field of the play scene without its art: the shipped tables and settings with a new player, the spawner with the
// drop and collect-text pools built from the shipped templates, the world with one garbage and one bait placement,
// the dialogue manager and a play interface that waits for the test. The device clock stands still at kNow until the
// test moves it.
class DropFieldTest : public EngineTest {
protected:
    static constexpr std::int64_t kNow = 1'800'000'000;
    static constexpr engine::Vector2 kGarbagePlace{-3.0f, -2.0f};
    static constexpr engine::Vector2 kBaitPlace{6.0f, 1.0f};

    void SetUp() override {
        EngineTest::SetUp();
        SetClock(kNow);
        app.Build();
        WorldObjectBuilders::Register();
        engine::GameObject::Create("ObjectPool")->AddComponent<Vantor::ObjectPool::ObjectPool>();
        spawner = engine::GameObject::Create("LoadedObjectManager")->AddComponent<LoadedObjectManager>();
        spawner->preloadContainer = {};
        for (const auto& row : app.manager->Tables()->DropItem().GetList())
            spawner->Load(row->assetReference, LoadedObjectManager::TemplateOf(row->assetReference), 2);
        Preload("FloatingCollectText", PreloadContainer::Code::FloatingCollectText, "UI/FloatingCollectText");

        world = engine::GameObject::Create("World")->AddComponent<WorldManager>();
        Place(10001, kGarbagePlace);
        Place(10002, kBaitPlace);
        ui = engine::GameObject::Create("UI")->AddComponent<PlayUIStandIn>();
        ui->closeAtEndOfFrame = false;
        dialogues = engine::GameObject::Create("DialogueManager")->AddComponent<DialogueManager>();
        drops = engine::GameObject::Create("DropItemManager")->AddComponent<DropItemManager>();
        // The placements register with the world when they start.
        engine::Runtime::RunFrames(1);
    }

    void TearDown() override {
        engine::WallClock::ResetSource();
        EngineTest::TearDown();
    }

    static void SetClock(std::int64_t unixSeconds) {
        engine::WallClock::SetSource(
            [unixSeconds] { return engine::WallClock::TimePoint(std::chrono::seconds(unixSeconds)); });
    }

    // A preload entry of the spawner with its pool of two objects made from the shipped template.
    void Preload(const std::string& name, PreloadContainer::Code code, const std::string& objectTemplate) {
        PreloadContainer::Data entry;
        entry.name = name;
        entry.code = code;
        entry.objectTemplate = objectTemplate;
        spawner->preloadContainer.list.push_back(entry);
        spawner->Load(entry.name, LoadedObjectManager::TemplateOf(entry.objectTemplate), 2);
    }

    void Place(int code, engine::Vector2 position) {
        auto* go = engine::GameObject::Create("Placement");
        go->transform().SetPosition({position.x, position.y, 0.0f});
        go->AddComponent<PlacementObject>()->placementCode = static_cast<Placement::Code>(code);
    }

    WorldStorage& World() { return app.storages->World(); }
    std::int64_t Coins() { return app.storages->Currency().GetAmount(Managed::CurrencyCode::Coin); }

    static Managed::Item Coin(std::int64_t amount) { return {Managed::Code::Currency, 1, amount}; }

    // A drop of that kind laid at the position with a record of its own, as the field holds it after it landed.
    DropItemObject* Lay(DropItem::Kind kind, Managed::Item item, engine::Vector2 at) {
        const int dataID = World().AddDroppedItem({at.x, at.y, 0.0f}, kind, item, kNow);
        DropItemObject* drop = DropItemObject::Spawn(kind, item, {at.x, at.y, 0.0f});
        if (drop != nullptr)
            drop->SetDroped(dataID, at, true);
        return drop;
    }

    // The texts on show, in the order they were spawned.
    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> texts;
        for (FloatingTextObject* text : engine::FindObjectsOfType<FloatingTextObject>())
            if (text->gameObject().activeInHierarchy())
                texts.push_back(text->Text());
        return texts;
    }

    WorldTestApp app;
    LoadedObjectManager* spawner = nullptr;
    WorldManager* world = nullptr;
    PlayUIStandIn* ui = nullptr;
    DialogueManager* dialogues = nullptr;
    DropItemManager* drops = nullptr;
};
