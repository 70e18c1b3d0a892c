/*
 * Checks a scene singleton that is looked up and never created: Instance() searches for a live
 * component of its type and remembers the one it finds. The remembered one is kept while it lives,
 * even when its object is inactive, and the search runs again after it is destroyed or the process
 * is reset. Tests that destroy an object or load a scene step one frame before they look again.
 */
#include "engine/EngineTestFixture.h"

#include "vantor/Framework/Singleton.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/events/ProcessReset.h"
#include "engine/time/Runtime.h"

#include <cstdint>

using namespace Vantor::Framework;

namespace {

// Two types, so that a test can show that finding one leaves the other without an instance.
class WorldManager : public Singleton<WorldManager> {};
class MusicBox : public Singleton<MusicBox> {};

class SingletonTest : public EngineTest {
protected:
    static WorldManager* MakeManager(const char* name = "WorldManager") {
        return engine::GameObject::Create(name)->AddComponent<WorldManager>();
    }
};

TEST_F(SingletonTest, NothingIsCreatedAndEveryCallSearches) {
    EXPECT_EQ(WorldManager::Instance(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<WorldManager>(), nullptr) << "the look-up creates nothing";

    WorldManager* manager = MakeManager();
    EXPECT_EQ(WorldManager::Instance(), manager) << "a manager added later is found by the next call";
    EXPECT_EQ(MusicBox::Instance(), nullptr) << "each type keeps its own instance";
}

TEST_F(SingletonTest, DestroyedInstanceIsReplacedByTheNextOneFound) {
    WorldManager* first = MakeManager("first");
    ASSERT_EQ(WorldManager::Instance(), first);
    WorldManager* second = MakeManager("second");
    // This look-up matters for the next part: the second manager exists already, but is returned
    // only once the first is gone.
    EXPECT_EQ(WorldManager::Instance(), first) << "the remembered instance stays while it lives";

    engine::Object::Destroy(&first->gameObject());
    engine::Runtime::Step();
    EXPECT_EQ(WorldManager::Instance(), second);

    // Destroys just the component and leaves its object in the scene, which is enough to end the
    // instance.
    engine::Object::Destroy(second);
    engine::Runtime::Step();
    EXPECT_EQ(WorldManager::Instance(), nullptr);
}

TEST_F(SingletonTest, ReloadedSceneGivesItsOwnManager) {
    engine::SceneManager::Register("Play", [](engine::Scene&) { MakeManager(); });
    engine::SceneManager::Register("Login", [](engine::Scene&) {});

    ASSERT_TRUE(engine::SceneManager::LoadScene("Play"));
    engine::Runtime::Step();
    WorldManager* before = WorldManager::Instance();
    ASSERT_NE(before, nullptr);
    // The number is kept instead of comparing pointers, since the new manager could be given the
    // address of the freed one.
    const uint32_t beforeId = before->GetInstanceID();

    ASSERT_TRUE(engine::SceneManager::LoadScene("Play"));
    engine::Runtime::Step();
    WorldManager* after = WorldManager::Instance();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after->GetInstanceID(), beforeId);
    EXPECT_EQ(after->gameObject().GetScene(), &engine::SceneManager::ActiveScene());

    ASSERT_TRUE(engine::SceneManager::LoadScene("Login"));
    engine::Runtime::Step();
    EXPECT_EQ(WorldManager::Instance(), nullptr) << "a scene without the manager has none";
}

TEST_F(SingletonTest, InactiveObjectsAreNotFoundAndTheResetForgetsTheInstance) {
    WorldManager* first = MakeManager("first");
    // Set inactive before the first successful look-up, so nothing is remembered yet and the
    // search itself has to pass the object over.
    first->gameObject().SetActive(false);
    EXPECT_EQ(WorldManager::Instance(), nullptr);

    first->gameObject().SetActive(true);
    ASSERT_EQ(WorldManager::Instance(), first);
    WorldManager* second = MakeManager("second");
    first->gameObject().SetActive(false);
    EXPECT_EQ(WorldManager::Instance(), first) << "a remembered instance is kept while it lives";

    // With the first manager still inactive, the fresh search can find only the second.
    engine::ProcessReset::ResetAll();
    EXPECT_EQ(WorldManager::Instance(), second) << "after the reset the search runs again";
}

} // namespace
