/*
 * Tests how AnimationEventListener passes the events of a playing animation on to an
 * IAnimationEventReceiver. Make builds an object with animator, listener and, if asked, a
 * receiver; running frames then fires the events in the controller text, and the receiver records
 * what reaches it. The receiver may come from the listener's own object, from goReceiver or from
 * SetReceiver, and the tests check which one wins and what is logged when there is none.
 */
#include "engine/EngineTestFixture.h"

#include "vantor/Animation/AnimationEventListener.h"
#include "vantor/Animation/IAnimationEventReceiver.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"

#include <string>
#include <vector>

using namespace Vantor::Animation;
using engine::Animator;

namespace {

// One pass of 1 s with one event of each kind the listener knows, and one it does not.
const char* kListenerController = R"({"layers": [{"states": [{"name": "Act", "duration": 1.0, "events": [
    {"time": 0.1, "function": "OnAnimationEvent", "parameter": "hello"},
    {"time": 0.2, "function": "OnAnimationEffectSetEvent", "parameter": "FxTouch"},
    {"time": 0.3, "function": "OnAnimationEffectEvent", "parameter": "Sparkle"},
    {"time": 0.4, "function": "OnAnimationSoundEvent", "parameter": "Pop"},
    {"time": 0.5, "function": "OnSomethingElse", "parameter": "x"}]}]}]})";

// Records every call with a prefix for its kind, so a single list shows both the order of the
// events and whether each went to the right method.
class Receiver : public engine::Component, public IAnimationEventReceiver {
public:
    void OnAnimationEvent(const std::string& name) override { calls.push_back("event:" + name); }
    void OnAnimationEffectSetEvent(const std::string& name) override { calls.push_back("set:" + name); }
    void OnAnimationEffectEvent(const std::string& name) override { calls.push_back("effect:" + name); }
    void OnAnimationSoundEvent(const std::string& name) override { calls.push_back("sound:" + name); }
    std::vector<std::string> calls;
};

class AnimationEventListenerTest : public EngineTest {
protected:
    // The animated object with its animator and listener; `receiverHere` adds the receiver to it.
    AnimationEventListener* Make(bool receiverHere, engine::GameObject* goReceiver = nullptr) {
        // The batch stays open until Make returns, so goReceiver and the receiver, which is added
        // after the listener, are in place before it closes.
        engine::SpawnBatch batch;
        object = engine::GameObject::Create("Cat");
        auto* animator = object->AddComponent<Animator>();
        animator->SetController(engine::AnimatorControllerAsset::Parse(kListenerController, "Test"));
        auto* listener = object->AddComponent<AnimationEventListener>();
        listener->goReceiver = goReceiver;
        if (receiverHere)
            own = object->AddComponent<Receiver>();
        return listener;
    }
    // Twelve frames of 0.1 s make 1.2 s, which passes the last event at 0.5 s and the end of Act
    // at 1.0 s.
    static void PlayThrough() { engine::Runtime::RunFrames(12, engine::Runtime::Seconds(0.1)); }

    engine::GameObject* object = nullptr;
    // Stays null when Make is called without receiverHere.
    Receiver* own = nullptr;
};

// Follows the event times from 0.1 to 0.4 s. The event at 0.5 s has no entry because the receiver
// interface gets no call for it. Comparing the whole list also catches an event that fires twice.
const std::vector<std::string> kAll = {"event:hello", "set:FxTouch", "effect:Sparkle", "sound:Pop"};

TEST_F(AnimationEventListenerTest, ForwardsEachEventToTheReceiverOfItsObject) {
    AnimationEventListener* listener = Make(true);
    EXPECT_EQ(listener->Receiver(), own);
    PlayThrough();
    EXPECT_EQ(own->calls, kAll);
    EXPECT_TRUE(Logged("no receiver for 'OnSomethingElse'")) << "a function the listener does not know";
}

TEST_F(AnimationEventListenerTest, WithoutAReceiverEachEventIsLogged) {
    Make(false);
    PlayThrough();
    // Each line starts with the name of the animated object and the method called, so a missing
    // receiver can be traced to its source.
    for (const char* line : {"error: Cat::OnAnimationEvent - Can't find receiver",
                             "error: Cat::OnAnimationEffectSetEvent - Can't find receiver",
                             "error: Cat::OnAnimationEffectEvent - Can't find receiver",
                             "error: Cat::OnAnimationSoundEvent - Can't find receiver"})
        EXPECT_TRUE(Logged(line)) << line;
}

TEST_F(AnimationEventListenerTest, AReceiverObjectSuppliesTheReceiver) {
    Receiver* other = engine::GameObject::Create("Owner")->AddComponent<Receiver>();
    // Cat has a receiver of its own as well, so this shows that goReceiver takes precedence over
    // it.
    AnimationEventListener* listener = Make(true, &other->gameObject());
    EXPECT_EQ(listener->Receiver(), other);
    PlayThrough();
    EXPECT_EQ(other->calls, kAll);
    EXPECT_TRUE(own->calls.empty());
}

TEST_F(AnimationEventListenerTest, SetReceiverReplacesItAndADestroyedOneIsNone) {
    AnimationEventListener* listener = Make(true);
    Receiver* other = engine::GameObject::Create("Owner")->AddComponent<Receiver>();
    listener->SetReceiver(other);
    // Called directly and without running frames, so this is the only event that can be recorded.
    listener->OnAnimationSoundEvent("Ding");
    EXPECT_EQ(other->calls, (std::vector<std::string>{"sound:Ding"}));
    EXPECT_TRUE(own->calls.empty());

    // The pointer other is not to be used after this. The listener must report null instead of the
    // destroyed receiver, and it does not fall back to the one still on Cat.
    engine::Object::DestroyImmediate(other);
    EXPECT_EQ(listener->Receiver(), nullptr);
    listener->OnAnimationEvent("late");
    EXPECT_TRUE(Logged("Cat::OnAnimationEvent - Can't find receiver"));

    listener->SetReceiver(nullptr);
    // Uses another method than the check above, so the line logged there cannot satisfy this one.
    listener->OnAnimationEffectEvent("none");
    EXPECT_TRUE(Logged("Cat::OnAnimationEffectEvent - Can't find receiver"));
}

} // namespace
