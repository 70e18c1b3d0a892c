/*
 * Runs an effect controller against a stepped clock and checks where effect instances are at each
 * moment: idle in a pool, playing there, or playing under another object. Each test describes
 * effects through MakeOwner, calls Load to fill the pools, then drives Play, Stop or
 * Runtime::RunFor. The same instance is looked at from both sides, through the controller's
 * PlayingEffect and the pool's IdleCount and InstantiatedNum, so a leaked or doubly created
 * instance shows up as a mismatch. Load has to come before Play, and simulated time moves only
 * when a test asks for it.
 */
#include "EffectTestRig.h"

#include "engine/particles/ParticleSystem.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Runtime;

// Counts active direct children bearing the pool's name, under the pool object and under one other
// parent. Deeper descendants are not seen, and passing the pool's own object as elsewhere would
// count its items twice.
int ActiveItems(const Vantor::ObjectPool::PooledObject* poolObject, GameObject* elsewhere) {
    int count = 0;
    // A null elsewhere is allowed and means that only the pool object is searched.
    for (GameObject* parent : {&poolObject->gameObject(), elsewhere})
        if (parent)
            for (GameObject* child : parent->Children())
                if (child->Name() == poolObject->PoolName() && child->activeSelf())
                    ++count;
    return count;
}

TEST_F(EffectTest, AnEffectWhoseParticlesDieReturnsToItsPoolWithinOneCheck) {
    struct Case {
        // The two times bracket the check that should end the effect. With checks at 0.5 s and 1.0
        // s, the root alone (0.2 + 0.25 = 0.45 s) ends at the first. With the child (0.2 + 3 *
        // 0.25 = 0.95 s) the first check still finds particles, so only the second ends it.
        const char* what;
        bool withChild;
        double stillPlayingAt;
        double returnedBy;
    };
    // Interval 0.5 s; the root's particles are gone by 0.45 s, the child's (three times as long) by 0.95 s.
    const std::vector<Case> cases = {
        {"root system only", false, 0.3, 0.6},
        {"a child outlives the root", true, 0.6, 1.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A pool name per case keeps the counts of one case out of the other.
        const std::string poolName = c.withChild ? "FxTrail" : "FxPlain";
        MakeOwner([&] { fx->list = {Placed("spawn", poolName, Burst(0.2f, 0.25f, 0.5f, c.withChild))}; });
        fx->Load();
        ASSERT_NE(PoolOf(poolName), nullptr);
        EXPECT_EQ(PoolOf(poolName)->IdleCount(), 1u) << "one instance made ahead";

        fx->Play("spawn", {3, 4, 0});
        EffectObject* effect = fx->PlayingEffect("spawn");
        ASSERT_NE(effect, nullptr);
        // Kept now because PlayingEffect gives null once the effect has ended, while the pooled
        // object lives on and is inspected below.
        GameObject* instance = &effect->gameObject();
        EXPECT_TRUE(instance->activeSelf());
        EXPECT_EQ(instance->transform().Position(), (engine::Vector3{3, 4, 0}));
        EXPECT_EQ(PoolOf(poolName)->IdleCount(), 0u);

        Runtime::RunFor(Runtime::Seconds(c.stillPlayingAt));
        EXPECT_EQ(fx->PlayingEffect("spawn"), effect);

        // Runs only the remainder, since the clock already stands at stillPlayingAt: 0.3 s more in
        // the first case, 0.5 s in the second.
        Runtime::RunFor(Runtime::Seconds(c.returnedBy - c.stillPlayingAt));
        EXPECT_EQ(fx->PlayingEffect("spawn"), nullptr);
        EXPECT_FALSE(instance->activeSelf());
        EXPECT_EQ(instance->Parent(), &PoolOf(poolName)->gameObject());
        EXPECT_EQ(PoolOf(poolName)->IdleCount(), 1u);
        EXPECT_FALSE(effect->IsCheckingEnd());
        engine::Object::Destroy(owner);
        // The step lets the destruction take effect before the next case makes its own owner.
        Runtime::Step();
    }
}

TEST_F(EffectTest, PlayingAnEffectAgainReplacesItsInstance) {
    auto burst = Burst(0.2f, 0.25f, 0.5f);
    // Two effect names share one pool, which separates the limit per name from the number of
    // instances in the pool.
    MakeOwner([&] { fx->list = {Placed("touch", "FxShared", burst), Placed("spawn", "FxShared", burst)}; });
    fx->Load();
    fx->Play("touch", {1, 0, 0});
    EffectObject* first = fx->PlayingEffect("touch");
    // The old instance must go back before the new one is taken. In the opposite order the pool
    // would find nothing idle and build a second instance, and both the pointer and the count of 1
    // below would differ.
    fx->Play("touch", {2, 0, 0});
    EffectObject* second = fx->PlayingEffect("touch");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second, first) << "the replaced instance went back and was taken again";
    EXPECT_EQ(second->gameObject().transform().Position(), (engine::Vector3{2, 0, 0}));
    EXPECT_EQ(PoolOf("FxShared")->InstantiatedNum(), 1);
    // No second parent is needed here, as effects from this list stay under the pool object while
    // they play.
    EXPECT_EQ(ActiveItems(PoolOf("FxShared"), nullptr), 1);

    // One instance per effect name, not per template: another name of the same pool plays beside it.
    fx->Play("spawn", {5, 0, 0});
    EXPECT_EQ(fx->PlayingCount(), 2u);
    EXPECT_EQ(ActiveItems(PoolOf("FxShared"), nullptr), 2);
    EXPECT_EQ(PoolOf("FxShared")->InstantiatedNum(), 2);
}

TEST_F(EffectTest, AnEffectWithoutAnIntervalStaysUntilStopped) {
    // An interval of 0 turns the end check off.
    MakeOwner([&] { fx->list = {Placed("focus", "FxFocusTest", Burst(0.2f, 0.25f, 0.0f))}; });
    fx->Load();
    fx->Play("focus", {});
    EffectObject* effect = fx->PlayingEffect("focus");
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->IsCheckingEnd());
    // The particles are gone by 0.45 s, so after 5 s only the missing check keeps the effect
    // playing.
    Runtime::RunFor(Runtime::Seconds(5.0));
    EXPECT_EQ(fx->PlayingEffect("focus"), effect);
    EXPECT_TRUE(effect->gameObject().activeSelf());

    fx->Stop("focus");
    EXPECT_EQ(fx->PlayingEffect("focus"), nullptr);
    EXPECT_FALSE(effect->gameObject().activeSelf());
    EXPECT_EQ(PoolOf("FxFocusTest")->IdleCount(), 1u);
}

// One entry names a parent and the other leaves trParent unset, which makes the owner the parent.
// Hand and owner stand at different places, so an effect under the wrong parent also fails on
// world position.
TEST_F(EffectTest, AttachedEffectsGoUnderTheirParentKeepingTheirLocalPlacement) {
    GameObject* hand = GameObject::Create("Hand");
    hand->transform().SetPosition({10, 2, 0});
    MakeOwner([&] {
        owner->transform().SetPosition({-4, 0, 0});
        FXController::AttachedEffectData onHand;
        onHand.name = "glow";
        onHand.templateName = "FxGlow";
        onHand.objectTemplate = Burst(0.2f, 0.25f, 0.5f);
        onHand.trParent = engine::Handle<GameObject>(hand);
        FXController::AttachedEffectData onOwner;
        onOwner.name = "aura";
        onOwner.templateName = "FxAura";
        onOwner.objectTemplate = Burst(0.2f, 0.25f, 0.5f);
        fx->attachedList = {onHand, onOwner};
    });
    fx->Load();
    struct Case {
        const char* name;
        GameObject* parent;
        engine::Vector3 world;
    };
    for (const Case& c : std::vector<Case>{{"glow", hand, {10, 2, 0}}, {"aura", owner, {-4, 0, 0}}}) {
        SCOPED_TRACE(c.name);
        // A position far from both parents, so that using it by mistake could not go unnoticed.
        fx->Play(c.name, {99, 99, 0});
        EffectObject* effect = fx->PlayingEffect(c.name);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->gameObject().Parent(), c.parent);
        EXPECT_EQ(effect->gameObject().transform().LocalPosition(), engine::Vector3{});
        EXPECT_EQ(effect->gameObject().transform().Position(), c.world) << "the position given is not used";
    }
    // Passes the 0.5 s check, by which time both effects have run out of particles.
    Runtime::RunFor(Runtime::Seconds(0.6));
    EXPECT_EQ(fx->PlayingCount(), 0u);
    EXPECT_EQ(PoolOf("FxGlow")->gameObject().Children().size(), 1u) << "back under its pool";
    // Returning has to undo the attachment as well; an instance left under the hand would be lost
    // to the pool if the hand were destroyed.
    EXPECT_TRUE(hand->Children().empty());
}

TEST_F(EffectTest, CallsThatFindNothingToDoChangeNothing) {
    struct Case {
        const char* what;
        std::function<void(FXController&)> call;
        // Null means the call must not log a single line; otherwise this text must be found in the
        // log.
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"stop of an effect not playing", [](FXController& c) { c.Stop("spawn"); }, nullptr},
        {"stop of an unknown name", [](FXController& c) { c.Stop("nope"); }, nullptr},
        {"all stop with nothing played", [](FXController& c) { c.AllStop(); }, nullptr},
        {"play of an unknown name", [](FXController& c) { c.Play("nope", {}); },
         "FXController::Play: Can't find effect. name(nope)"},
    };
    MakeOwner([&] { fx->list = {Placed("spawn", "FxQuiet", Burst(0.2f, 0.25f, 0.5f))}; });
    fx->Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops what loading and earlier cases logged, so that the check for an empty log speaks
        // of this call alone.
        logLines.clear();
        c.call(*fx);
        EXPECT_EQ(fx->PlayingCount(), 0u);
        EXPECT_EQ(PoolOf("FxQuiet")->IdleCount(), 1u);
        EXPECT_EQ(PoolOf("FxQuiet")->InstantiatedNum(), 1);
        if (c.logged)
            EXPECT_TRUE(Logged(c.logged));
        else
            EXPECT_TRUE(logLines.empty());
    }
}

TEST_F(EffectTest, ASecondLoadOnlyStopsWhatPlays) {
    // Without an end check the effect cannot finish by itself, so the second Load must be what
    // stops it.
    MakeOwner([&] { fx->list = {Placed("spawn", "FxTwice", Burst(0.2f, 0.25f, 0.0f))}; });
    EXPECT_FALSE(fx->IsLoaded());
    fx->Load();
    EXPECT_TRUE(fx->IsLoaded());
    fx->Play("spawn", {});
    fx->Load();
    EXPECT_EQ(fx->PlayingCount(), 0u);
    EXPECT_EQ(PoolOf("FxTwice")->IdleCount(), 1u);
    // Still 1, so loading again did not make another instance ahead for a pool that already had
    // one.
    EXPECT_EQ(PoolOf("FxTwice")->InstantiatedNum(), 1);
}

TEST_F(EffectTest, AnEffectOutlivingItsControllerGoesBackToItsPool) {
    MakeOwner([&] { fx->list = {Placed("spawn", "FxOrphan", Burst(0.2f, 0.25f, 0.5f))}; });
    fx->Load();
    fx->Play("spawn", {});
    // Taken while the controller exists, since fx must not be used after its owner is destroyed.
    GameObject* instance = &fx->PlayingEffect("spawn")->gameObject();
    engine::Object::Destroy(owner);
    Runtime::Step();
    EXPECT_FALSE(instance->activeSelf());
    EXPECT_EQ(PoolOf("FxOrphan")->IdleCount(), 1u);
    // The end check that would have reported to the controller is gone with the return; time passes quietly.
    Runtime::RunFor(Runtime::Seconds(1.0));
    // The count is the same after 1 s, past the time of the 0.5 s check; a check still running
    // could have returned the instance twice and made it 2.
    EXPECT_EQ(PoolOf("FxOrphan")->IdleCount(), 1u);
}

// Looks at a built instance rather than at its timing: the particle system on the root, the one
// child asked for by Burst's last argument, and the interval carried over from the third.
TEST_F(EffectTest, ThePoolsInstancesAreEffectTemplatesWithTheirParticleSystems) {
    MakeOwner([&] { fx->list = {Placed("spawn", "FxBuilt", Burst(0.2f, 0.25f, 0.5f, true))}; });
    fx->Load();
    fx->Play("spawn", {});
    EffectObject* effect = fx->PlayingEffect("spawn");
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(effect->RootParticleSystem(), nullptr);
    EXPECT_TRUE(effect->RootParticleSystem()->isPlaying()) << "activation plays the systems";
    ASSERT_EQ(effect->gameObject().Children().size(), 1u);
    EXPECT_EQ(effect->gameObject().Children()[0]->Name(), "Trail");
    EXPECT_FLOAT_EQ(effect->endCheckInterval, 0.5f);
}

} // namespace
