/*
 * Drives the pool registry through its ways of filling a pool: a template handed over directly, a
 * catalogue key or reference loaded over several frames, and a template file read from the
 * resources. The fixture makes all of them build the same item, one that carries a PoolProbe.
 * Direct and resource pools can be used as soon as the call returns, while catalogue pools refuse
 * Pop until Frame or RunUntil has let their load finish. Items leave with Pop and return with Push
 * under the pool's name.
 */
#include "vantor/ObjectPool/ObjectPool.h"
#include "engine/AssetTestBundles.h"
#include "engine/EngineTestFixture.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/time/Runtime.h"
#include "vantor/ObjectPool/ILoadInPool.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using Vantor::ObjectPool::ObjectPool;

// Counts the pool's call and notes whether the item was still active when it came.
class PoolProbe : public engine::Component, public Vantor::ObjectPool::ILoadInPool {
public:
    // The active state has to be noted during the call, since the item is already inactive when a
    // test gets to look at it.
    void LoadInPool() override {
        ++calls;
        activeWhenCalled = gameObject().activeSelf();
    }
    int calls = 0;
    bool activeWhenCalled = false;
};

class ObjectPoolTest : public EngineTest {
protected:
    // Registers the builder first, then offers it both as catalogue entry "probe" and as resource
    // file fx/probe, and creates the registry last.
    void SetUp() override {
        EngineTest::SetUp();
        engine::ObjectTemplates::RegisterBuilder("PoolProbeItem", [](const engine::JsonValue&, GameObject* parent) {
            GameObject* item = GameObject::Create("Made", parent);
            item->AddComponent<PoolProbe>();
            // Away from the origin on purpose, so a test can see that the pool moves new items to
            // zero.
            item->transform().SetLocalPosition({3, 4, 0});
            return item;
        });
        folder.AddEntry("probe", "ObjectTemplate", "", "", {},
                        {{"kind", "ObjectTemplate"}, {"builder", "PoolProbeItem"}});
        folder.Publish();
        AssetTestBundles::WriteText(folder.content / "resources" / "fx" / "probe.json",
                                    R"({"kind":"ObjectTemplate","builder":"PoolProbeItem"})");
        root = GameObject::Create("PoolRoot");
        pool = root->AddComponent<ObjectPool>();
    }

    // One frame is a runtime step followed by an asset update; waiting for a catalogue load takes
    // both.
    void Frame() {
        engine::Runtime::Step();
        engine::Assets::Update();
    }
    // Tests the condition before each frame, so nothing runs if it already holds, and gives up
    // after 120 frames instead of hanging.
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 120 && !done(); ++i)
            Frame();
        return done();
    }

    static engine::ObjectTemplate Probe() { return engine::ObjectTemplate{"ObjectTemplate", "PoolProbeItem", nullptr}; }

    AssetTestBundles folder;
    GameObject* root = nullptr;
    ObjectPool* pool = nullptr;
};

// Two items are made in advance. Their name and position show what the pool changed, because the
// builder calls them "Made" and puts them at {3, 4, 0}.
TEST_F(ObjectPoolTest, MadeItemsAreNamedParkedToldAndInactive) {
    pool->LoadPoolItem("fx_probe", Probe(), 2, false);
    auto* fxPool = pool->GetPool("fx_probe");
    ASSERT_NE(fxPool, nullptr);
    EXPECT_EQ(ObjectPool::Instance(), pool);
    // A pool is an object of its own below the registry's root, and its idle items are its
    // children.
    EXPECT_EQ(fxPool->gameObject().Parent(), root);
    EXPECT_EQ(fxPool->gameObject().Name(), "fx_probe");
    EXPECT_EQ(fxPool->InstantiatedNum(), 2);
    for (GameObject* item : fxPool->gameObject().Children()) {
        EXPECT_EQ(item->Name(), "fx_probe");
        EXPECT_FALSE(item->activeSelf());
        EXPECT_EQ(item->transform().LocalPosition(), engine::Vector3{});
        auto* probe = item->GetComponent<PoolProbe>();
        ASSERT_NE(probe, nullptr);
        // Told once and while still active, so the pool has to call LoadInPool before it
        // deactivates the item.
        EXPECT_EQ(probe->calls, 1);
        EXPECT_TRUE(probe->activeWhenCalled);
    }
}

// InstantiatedNum counts items that are handed out too, IdleCount just those waiting, hence 1 and
// 0. The new item comes out inactive, so the caller has to activate it.
TEST_F(ObjectPoolTest, PopFromAnEmptyPoolMakesExactlyOne) {
    pool->LoadPoolItem("p", Probe(), 0, false);
    GameObject* item = pool->Pop("p");
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->activeSelf());
    EXPECT_EQ(item->Parent(), &pool->GetPool("p")->gameObject());
    EXPECT_EQ(pool->GetPool("p")->InstantiatedNum(), 1);
    EXPECT_EQ(pool->GetPool("p")->IdleCount(), 0u);
}

// The idle items form a queue: after pushing b and then a, b comes out first. A stack would return
// a.
TEST_F(ObjectPoolTest, ItemsComeOutOldestFirst) {
    pool->LoadPoolItem("p", Probe(), 0, false);
    GameObject* a = pool->Pop("p");
    GameObject* b = pool->Pop("p");
    ASSERT_TRUE(pool->Push("p", b, true));
    ASSERT_TRUE(pool->Push("p", a, true));
    EXPECT_EQ(pool->Pop("p"), b);
    EXPECT_EQ(pool->Pop("p"), a);

    // Items made in advance come out before the ones given back after them.
    pool->LoadPoolItem("q", Probe(), 2, false);
    std::vector<GameObject*> preloaded = pool->GetPool("q")->gameObject().Children();
    // This object was not made by the pool, yet Push takes it in and it queues up behind the two
    // preloaded items.
    GameObject* extra = GameObject::Create("stray");
    ASSERT_TRUE(pool->Push("q", extra, true));
    EXPECT_EQ(pool->Pop("q"), preloaded[0]);
    EXPECT_EQ(pool->Pop("q"), preloaded[1]);
    EXPECT_EQ(pool->Pop("q"), extra);
}

// The flag decides about the parent alone. Without it the item stays under Holder but is still
// deactivated and moved to zero.
TEST_F(ObjectPoolTest, PushParksTheItemAndReparentsOnlyWhenAsked) {
    pool->LoadPoolItem("p", Probe(), 0, false);
    GameObject* holder = GameObject::Create("Holder");
    struct Case {
        bool setParent;
        bool underPool;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.setParent);
        GameObject* item = pool->Pop("p");
        item->SetParent(holder, false);
        item->SetActive(true);
        item->transform().SetLocalPosition({5, 6, 7});
        ASSERT_TRUE(pool->Push("p", item, c.setParent));
        EXPECT_EQ(item->Parent() == &pool->GetPool("p")->gameObject(), c.underPool);
        EXPECT_EQ(item->Parent() == holder, !c.underPool);
        EXPECT_FALSE(item->activeSelf());
        EXPECT_EQ(item->transform().LocalPosition(), engine::Vector3{});
    }
}

TEST_F(ObjectPoolTest, MissingOrUnreadyPoolsRefuseWithTheirErrors) {
    EXPECT_EQ(pool->Pop("never"), nullptr);
    EXPECT_TRUE(Logged("Vantor.ObjectPool.ObjectPool::Pop - pool 없거나, 준비되지 않았음. poolName=never, "
                       "pool.IsLoaded=False"));
    GameObject* item = GameObject::Create("item");
    // A refused Push must leave the item as it was: no parent, still active.
    EXPECT_FALSE(pool->Push("never", item, true));
    EXPECT_TRUE(Logged("Vantor.ObjectPool.ObjectPool::Push - pool 없음. poolName=never"));
    EXPECT_EQ(item->Parent(), nullptr);
    EXPECT_TRUE(item->activeSelf());

    logLines.clear();
    // The pool exists after this call, but no frame has run, so its template is not there yet and
    // Pop has to refuse.
    pool->LoadPoolItemWithAddresable("probe", "probe", 1, false, {});
    EXPECT_EQ(pool->Pop("probe"), nullptr);
    EXPECT_TRUE(Logged("poolName=probe, pool.IsLoaded=False"));
}

TEST_F(ObjectPoolTest, CataloguePoolsLoadOnALaterFrameAndIsLoadedAllFollows) {
    // A registry without pools counts as fully loaded.
    EXPECT_TRUE(pool->IsLoadedAll());
    // Empty means the callback has not come yet, which a plain bool could not tell apart from an
    // answer of false.
    std::optional<bool> loaded, failed;
    pool->LoadPoolItemWithAddresable("probe", "probe", 2, false, [&](bool ok) { loaded = ok; });
    pool->LoadPoolItemWithAddresable("broken", "no-such-key", 2, false, [&](bool ok) { failed = ok; });
    EXPECT_FALSE(loaded.has_value());
    EXPECT_FALSE(pool->IsLoadedAll());
    // Tests whether both optionals hold an answer, not what it is; the one in failed is false.
    ASSERT_TRUE(RunUntil([&] { return loaded && failed; }));
    EXPECT_EQ(loaded, true);
    EXPECT_EQ(failed, false);
    EXPECT_TRUE(pool->IsLoaded("probe"));
    EXPECT_EQ(pool->GetPool("probe")->IdleCount(), 2u);
    EXPECT_FALSE(pool->IsLoaded("broken"));
    EXPECT_TRUE(Logged("Vantor.ObjectPool.AddressablePooledObject::LoadAddresabeObjectRoutine: Load Failed. "
                       "name(broken), key(no-such-key)"));
    // A failed pool stays registered and holds IsLoadedAll at false until it is removed.
    EXPECT_FALSE(pool->IsLoadedAll());
    ASSERT_TRUE(pool->Remove("broken"));
    EXPECT_TRUE(pool->IsLoadedAll());
}

// Three requests for one name: 1 item, 2 additional ones, and 5 that must not be added, which
// leaves 3.
TEST_F(ObjectPoolTest, RepeatedCatalogueLoadsAnswerByWhetherTheyAdd) {
    std::vector<std::string> calls;
    pool->LoadPoolItemWithAddresable("probe", "probe", 1, false, [&](bool ok) { calls.push_back(ok ? "first" : "x"); });
    // Additional while still loading: items and answer only after the load.
    pool->LoadPoolItemWithAddresable("probe", "probe", 2, true, [&](bool ok) {
        calls.push_back(ok ? "additional" : "x");
        // Checked inside the callback, because the added items must exist by the time it is
        // called.
        EXPECT_EQ(pool->GetPool("probe")->IdleCount(), 3u);
    });
    // Not additional: answers at once, loaded or not, and adds nothing.
    pool->LoadPoolItemWithAddresable("probe", "probe", 5, false, [&](bool ok) { calls.push_back(ok ? "again" : "x"); });
    EXPECT_EQ(calls, std::vector<std::string>{"again"});
    ASSERT_TRUE(RunUntil([&] { return calls.size() == 3; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"again", "first", "additional"}));
    EXPECT_EQ(pool->GetPool("probe")->InstantiatedNum(), 3);

    // An additional load of a failed pool answers false at once.
    std::optional<bool> failed, additional;
    pool->LoadPoolItemWithAddresable("broken", "nope", 1, false, [&](bool ok) { failed = ok; });
    ASSERT_TRUE(RunUntil([&] { return failed.has_value(); }));
    pool->LoadPoolItemWithAddresable("broken", "nope", 1, true, [&](bool ok) { additional = ok; });
    // No frame runs between the request and this check, so the answer has to come from within the
    // call.
    EXPECT_EQ(additional, false);
}

TEST_F(ObjectPoolTest, RemovingACataloguePoolReleasesItsTemplateOnce) {
    std::optional<bool> loaded;
    pool->LoadPoolItemWithAddresable("probe", "probe", 1, false, [&](bool ok) { loaded = ok; });
    ASSERT_TRUE(RunUntil([&] { return loaded.has_value(); }));
    auto* addressable = dynamic_cast<Vantor::ObjectPool::AddressablePooledObject*>(pool->GetPool("probe"));
    ASSERT_NE(addressable, nullptr);
    // Taken out before the removal, since the pool object cannot be asked afterwards.
    engine::AssetHandle<engine::ObjectTemplate> handle = addressable->GoHandle();
    ASSERT_TRUE(handle.IsValid());

    EXPECT_TRUE(pool->Remove("probe"));
    // The template is released during Remove itself, before the next frame.
    EXPECT_FALSE(handle.IsValid());
    Frame();
    EXPECT_EQ(pool->GetPool("probe"), nullptr);
    EXPECT_FALSE(pool->Remove("probe"));
    // The pool's own end in that frame must not release the handle a second time.
    EXPECT_FALSE(Logged("released already"));
}

TEST_F(ObjectPoolTest, ReferencesLoadAndShareARunningLoad) {
    engine::AssetReference reference("probe");
    // Starts the load before the pool asks for it, so the pool has to wait for this one instead of
    // beginning another.
    auto running = reference.LoadAssetAsync<engine::ObjectTemplate>();
    std::optional<bool> loaded;
    pool->LoadPoolItemWithAddresable("probe", reference, 1, false, [&](bool ok) { loaded = ok; });
    EXPECT_TRUE(Logged("LoadAddresabeObjectRoutine: OperationHandle is aleady exist. name(probe)"));
    ASSERT_TRUE(RunUntil([&] { return loaded.has_value(); }));
    EXPECT_EQ(loaded, true);

    engine::AssetReference missing("no-such-key");
    std::optional<bool> failed;
    pool->LoadPoolItemWithAddresable("gone", missing, 1, false, [&](bool ok) { failed = ok; });
    ASSERT_TRUE(RunUntil([&] { return failed.has_value(); }));
    EXPECT_EQ(failed, false);
    EXPECT_TRUE(Logged("LoadAddresabeObjectRoutine: Load Failed. name(gone)"));
}

// No frame runs in this test: the template is read and the item made before the call returns.
TEST_F(ObjectPoolTest, ResourcePoolsReadTheirTemplateFromContent) {
    pool->LoadPoolItemFromResources("fx", "fx/probe", 1, false);
    EXPECT_TRUE(Logged("Vantor.ObjectPool.ObjectPool::LoadTemplateFromResources - Load asset=fx/probe"));
    EXPECT_TRUE(pool->IsLoaded("fx"));
    EXPECT_EQ(pool->GetPool("fx")->IdleCount(), 1u);

    // The first path does not exist. The second leads out of the resource folder and back to a
    // file that does, so it has to be refused for its form.
    for (const char* path : {"fx/absent", "../resources/fx/probe"}) {
        SCOPED_TRACE(path);
        std::string name = std::string("bad-") + path;
        pool->LoadPoolItemFromResources(name, path, 1, false);
        EXPECT_TRUE(Logged(std::string("LoadTemplateFromResources - Load asset fail=") + path));
        EXPECT_FALSE(pool->IsLoaded(name));
        EXPECT_EQ(pool->Pop(name), nullptr);
    }
}

TEST_F(ObjectPoolTest, ASecondRegistryRemovesItselfAndClearEndsEveryPool) {
    pool->LoadPoolItem("p", Probe(), 1, false);
    // A handle turns false when its object is destroyed, whereas a raw pointer would dangle after
    // the frame below.
    engine::Handle<GameObject> other = GameObject::Create("OtherRoot");
    other->AddComponent<ObjectPool>();
    Frame();
    EXPECT_EQ(ObjectPool::Instance(), pool);
    EXPECT_FALSE(other);

    pool->Clear();
    Frame();
    EXPECT_EQ(pool->GetPool("p"), nullptr);
    // Clear ends the pool objects along with their items, leaving the root without children after
    // a frame.
    EXPECT_TRUE(root->Children().empty());
    EXPECT_TRUE(pool->IsLoadedAll());
}

} // namespace
