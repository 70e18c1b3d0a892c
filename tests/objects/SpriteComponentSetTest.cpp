/*
 * Tests how a sprite set loads its library asset, shares that load with other sets, and passes
 * flip, fade and material changes on to its renderer. The fixture registers one library asset
 * under a fixed key, and each test builds its sets on fresh objects. A load completes over later
 * frames, so tests run the engine until the library holds an asset. Sets that use the same
 * reference hold one common load, which ends when the last holder releases it.
 */
#include "engine/EngineTestFixture.h"

#include "game/objects/SpriteComponentSet.h"
#include "game/objects/SpriteObject.h"

#include "engine/assets/AssetEntry.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "engine/sprite/SpriteAssetLoaders.h"
#include "engine/sprite/SpriteLibrary.h"
#include "engine/sprite/SpriteLibraryAsset.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/sprite/SpriteResolver.h"
#include "engine/time/Runtime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kLibrary = "test/library/rose";

class SpriteComponentSetTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The loaders are registered before Assets::Initialize, and the entry is added after it,
        // so the test library exists only as this in-memory entry.
        engine::RegisterSpriteAssetLoaders();
        ASSERT_TRUE(engine::Assets::Initialize());
        engine::AssetEntry entry;
        entry.key = kLibrary;
        entry.kind = "SpriteLibrary";
        entry.labels = {"World"};
        // Both categories have a label called Entry, so only the category tells the two sprites
        // apart. Idle comes first and is the one a set picks by default, which is why the tests
        // expect rose/idle and not rose/work.
        entry.params = engine::JsonValue::parse(
            R"({"name": "rose", "categories": [{"name": "Idle", "labels": [{"name": "Entry", "sprite": "rose/idle"}]},
                {"name": "Work", "labels": [{"name": "Entry", "sprite": "rose/work"}]}]})");
        ASSERT_TRUE(engine::Assets::AddEntry(entry));
    }

    // Builds a set beside its library and resolver on one object. Without the renderer it gives
    // the case in which the visual calls have nothing to act on.
    SpriteComponentSet* MakeSet(bool withRenderer = true) {
        // The batch lives until the function returns, so it spans the adding of all the
        // components, with the set added last.
        engine::SpawnBatch batch;
        auto* go = engine::GameObject::Create("Set");
        if (withRenderer)
            go->AddComponent<engine::SpriteRenderer>();
        go->AddComponent<engine::SpriteLibrary>();
        go->AddComponent<engine::SpriteResolver>();
        return go->AddComponent<SpriteComponentSet>();
    }

    // A null library asset is what counts as not loaded, both before the first load ends and after
    // a clear.
    static bool Loaded(SpriteComponentSet* set) { return set->Library()->spriteLibraryAsset() != nullptr; }
};

TEST_F(SpriteComponentSetTest, TwoSetsOfOneReferenceShareOneLoadWhichLastsUntilTheLastOfThemLetsGo) {
    SpriteComponentSet* first = MakeSet();
    SpriteComponentSet* second = MakeSet();
    // The setting's own flip is false. The first set passes true in the call, which shows that the
    // argument wins over the setting.
    const SpriteComponentSet::SpriteLibrarySetting setting{engine::AssetReference(kLibrary), false};
    first->SetSpriteTableSetting(setting, true);
    second->SetSpriteTableSetting(setting, false);
    EXPECT_EQ(first->AssetHandle().State(), second->AssetHandle().State()) << "one load for both";
    EXPECT_EQ(engine::Assets::HolderCount(first->AssetHandle()), 2);

    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return Loaded(first) && Loaded(second); }, 10));
    EXPECT_EQ(first->Renderer()->sprite(), "rose/idle") << "the default category and label are picked";
    EXPECT_EQ(first->Resolver()->GetCategory(), "Idle");
    EXPECT_TRUE(first->GetFlipX()) << "the flip given to the call, not the setting's";
    EXPECT_FALSE(second->GetFlipX());

    // Kept because Clear makes the first set let go of its handle. This copy does not count as a
    // holder: it becomes invalid once the second set releases, although the copy still exists.
    const engine::AsyncOperation shared = first->AssetHandle();
    first->Clear();
    EXPECT_TRUE(shared.IsValid()) << "still held by the second set";
    EXPECT_EQ(first->Renderer()->sprite(), "");
    EXPECT_EQ(first->Library()->spriteLibraryAsset(), nullptr);
    second->ReleaseSpriteLibraryAsset();
    EXPECT_FALSE(shared.IsValid()) << "released with the last holder";
    // A second release by the same set has nothing left to give back, and the missing log line
    // shows that the shared load is not released twice.
    second->ReleaseSpriteLibraryAsset();
    EXPECT_FALSE(Logged("released already"));

    // A set that loads the reference after both let go starts a load of its own.
    SpriteComponentSet* third = MakeSet();
    third->LoadSpriteLibraryAsset(setting.assetReference, false);
    // The old handle is still in scope, so its state can be compared with the new one to prove
    // that the finished load was not reused.
    EXPECT_NE(third->AssetHandle().State(), shared.State());
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return Loaded(third); }, 10));
}

TEST_F(SpriteComponentSetTest, ASetJoiningAFinishedLoadTakesItsAssetAtOnce) {
    SpriteComponentSet* first = MakeSet();
    const engine::AssetReference reference(kLibrary);
    first->LoadSpriteLibraryAsset(reference, false);
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return Loaded(first); }, 10));
    SpriteComponentSet* second = MakeSet();
    second->LoadSpriteLibraryAsset(reference, true);
    // No frame runs between the call and this check, so the asset and the flip must both be set
    // inside the call when the load has already finished.
    EXPECT_TRUE(Loaded(second));
    EXPECT_TRUE(second->GetFlipX());
}

TEST_F(SpriteComponentSetTest, AFailedLoadIsLoggedAndLeavesTheSetAsItWas) {
    SpriteComponentSet* set = MakeSet();
    set->LoadSpriteLibraryAsset(engine::AssetReference(kLibrary), false);
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return Loaded(set); }, 10));
    const auto before = set->Library()->spriteLibraryAsset();
    // This call asks for a flip of true while the set shows false. The flip must stay false after
    // the failure, so it is applied only when a load succeeds.
    set->LoadSpriteLibraryAsset(engine::AssetReference("test/library/missing"), true);
    engine::Runtime::RunFrames(3);
    EXPECT_TRUE(Logged("SpriteComponentSet::OnSpriteLibraryAssetLoaded: failed to load."));
    EXPECT_EQ(set->Library()->spriteLibraryAsset(), before);
    EXPECT_FALSE(set->GetFlipX());

    // A setting that names nothing clears the set.
    set->SetSpriteTableSetting({}, true);
    EXPECT_EQ(set->Library()->spriteLibraryAsset(), nullptr);
    EXPECT_EQ(set->Resolver()->GetCategory(), "");
}

TEST_F(SpriteComponentSetTest, AFadeCompletesWithItsCallbackAndASetWithoutARendererCallsNone) {
    SpriteComponentSet* set = MakeSet();
    int faded = 0;
    set->Fade(0.0f, 0.25f, [&faded] { ++faded; });
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return faded > 0; }, 60));
    EXPECT_EQ(set->Renderer()->alpha(), 0.0f);

    SpriteComponentSet* bare = MakeSet(false);
    // The callback shares the counter with the first fade, so a count still at 1 after 20 frames
    // shows that this one was dropped. The flip is ignored as well and reads back as false.
    bare->Fade(0.0f, 0.1f, [&faded] { ++faded; });
    bare->FlipX(true);
    bare->Ghost(0.5f);
    engine::Runtime::RunFrames(20);
    EXPECT_EQ(faded, 1);
    EXPECT_FALSE(bare->GetFlipX());
}

TEST_F(SpriteComponentSetTest, TheMaterialSwitchesActOnTheRenderersOwnMaterial) {
    SpriteComponentSet* set = MakeSet();
    // Amounts and switches are separate: Pixelate and Clipping write a float, while the Enable
    // calls turn a keyword on or off. Ghost is checked by its float alone.
    set->Ghost(0.75f);
    set->EnablePixelate(true);
    set->Pixelate(4.0f);
    set->EnableClipping(true);
    set->Clipping(0.3f);
    const engine::SpriteRenderer* renderer = set->Renderer();
    EXPECT_EQ(renderer->GetFloat("_GhostBlend"), 0.75f);
    EXPECT_EQ(renderer->GetFloat("_PixelateSize"), 4.0f);
    EXPECT_EQ(renderer->GetFloat("_ClipUvLeft"), 0.3f);
    EXPECT_TRUE(renderer->IsKeywordEnabled("PIXELATE_ON"));
    EXPECT_TRUE(renderer->IsKeywordEnabled("CLIPPING_ON"));
    set->EnablePixelate(false);
    set->EnableClipping(false);
    EXPECT_FALSE(renderer->IsKeywordEnabled("PIXELATE_ON"));
    EXPECT_FALSE(renderer->IsKeywordEnabled("CLIPPING_ON"));
}

} // namespace
