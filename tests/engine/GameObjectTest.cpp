/*
 * Checks the life of game objects and components by comparing recorded hook calls and search
 * results with exact expected lists. Small component classes append their label and hook name to
 * the shared g_trace, and a test clears it before the step under examination so that the list
 * covers that step alone. Waking, enabling and disabling an active object's components happen at
 * once, while starts, updates, Object::Destroy and scene loads wait for Runtime::Step. That is why
 * a Step stands between such an action and the check of its effect.
 */
#include "EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/fsm/StateMachine.h"
#include "engine/time/Application.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Static, because components of unrelated classes write to one common order of calls. It outlives
// each test and has to be emptied for the next.
std::vector<std::string> g_trace;

class Recorder : public Component {
public:
    explicit Recorder(std::string label) : _label(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // Updates are counted in any case but traced only on request, so that a list about other hooks
    // is not filled with one entry per recorder and frame.
    void Update() override {
        ++updates;
        if (traceUpdates)
            Note("Update");
    }
    void LateUpdate() override {
        if (traceUpdates)
            Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

    int updates = 0;
    bool traceUpdates = false;

private:
    void Note(const char* hook) { g_trace.push_back(_label + "." + hook); }
    std::string _label;
};

// Has no hooks, so it serves for searches and for checking that such a component adds nothing to a
// phase.
class Marker : public Component {};

// Hooks declared in every way a component may declare them: inherited from a base, not public, beside an overload.
class UpdatesInBase : public Component {
public:
    explicit UpdatesInBase(std::string label) : label(std::move(label)) {}
    void Update() override { g_trace.push_back(label + ".Update"); }
    std::string label;
};

// Declares no hook of its own, so its update can only be found through the base class.
class InheritsUpdate : public UpdatesInBase {
public:
    using UpdatesInBase::UpdatesInBase;
};

// Access is checked against the type a call is made through, so a virtual call through a base can
// reach these private overrides.
class PrivateHooks : public Component {
    void LateUpdate() override { g_trace.push_back("private.LateUpdate"); }
    void FixedUpdate() override { g_trace.push_back("private.FixedUpdate"); }
};

class OverloadedUpdate : public Component {
public:
    void Update() override { g_trace.push_back("overloaded.Update"); }
    // With this overload the expression &OverloadedUpdate::Update is ambiguous, so finding the
    // hook cannot rest on that alone. The phase calls only the version without parameters, once a
    // frame.
    void Update(int times) {
        for (int i = 0; i < times; ++i)
            Update();
    }
};

class GameObjectTest : public EngineTest {
protected:
    // The trace is cleared after the base setup, so that anything recorded during the runtime
    // reset is dropped too.
    void SetUp() override {
        EngineTest::SetUp();
        g_trace.clear();
    }
};

TEST_F(GameObjectTest, HooksRunInTheDefinedOrder) {
    GameObject* a = GameObject::Create("a");
    auto* a1 = a->AddComponent<Recorder>("a1");
    a->AddComponent<Recorder>("a2");
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Recorder>("b1");
    a1->traceUpdates = true;

    // No frame has run yet: each AddComponent wakes and enables its component before it returns,
    // so the hooks come in pairs.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "b1.Awake",
                                                 "b1.OnEnable"}));
    g_trace.clear();
    Runtime::Step();
    // Starts come before the first update, in order of addition; then the update phases.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a1.Start", "a2.Start", "b1.Start", "a1.Update", "a1.LateUpdate"}));

    g_trace.clear();
    a->SetActive(false);
    a->SetActive(true);
    // Switching the object off and on repeats only the enable hooks; Awake is not called again.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a1.OnDisable", "a2.OnDisable", "a1.OnEnable", "a2.OnEnable"}));
}

TEST_F(GameObjectTest, InactiveObjectsWaitForTheirFirstActivation) {
    GameObject* parent = GameObject::Create("parent");
    // Deactivated before the child exists, so the child's component is added to an object that is
    // inactive only through its parent.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent);
    auto* r = child->AddComponent<Recorder>("c");
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    Runtime::RunFrames(2);
    EXPECT_TRUE(g_trace.empty());
    EXPECT_EQ(r->updates, 0);

    parent->SetActive(true);
    Runtime::Step();
    // The activation wakes and enables the component, and the step then starts it. Nothing was
    // saved up from the two frames it missed, so one update is counted.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start"}));
    EXPECT_EQ(r->updates, 1);

    // A disabled component gets no update and no start until it is enabled.
    auto* late = child->AddComponent<Recorder>("late");
    // The object is active, so AddComponent has already woken and enabled this component; only its
    // start and updates are held back.
    late->SetEnabled(false);
    Runtime::Step();
    EXPECT_EQ(late->updates, 0);
    late->SetEnabled(true);
    Runtime::Step();
    EXPECT_EQ(late->updates, 1);
}

TEST_F(GameObjectTest, EveryHookAClassDefinesIsCalledHoweverItIsDeclared) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<InheritsUpdate>("inherited");
    child->AddComponent<PrivateHooks>();
    auto* overloaded = GameObject::Create("o")->AddComponent<OverloadedUpdate>();
    GameObject::Create("m")->AddComponent<Marker>();
    // A step of 0.02 seconds makes one fixed update fall due. Phases come first in the order and
    // the order of addition second: both updates run before the late update of a component that
    // was added earlier.
    Runtime::Step(Runtime::Seconds(0.02));
    EXPECT_EQ(g_trace, (std::vector<std::string>{"private.FixedUpdate", "inherited.Update", "overloaded.Update",
                                                 "private.LateUpdate"}));

    // An object made inactive through its parent drops out of every phase, and comes back with it.
    g_trace.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->GetComponent<PrivateHooks>()->isActiveAndEnabled());
    Runtime::Step(Runtime::Seconds(0.02));
    EXPECT_EQ(g_trace, (std::vector<std::string>{"overloaded.Update"}));
    g_trace.clear();
    // The disabled component stays silent in the next step, so the trace holds only the hooks that
    // came back with the parent.
    overloaded->SetEnabled(false);
    parent->SetActive(true);
    EXPECT_TRUE(child->GetComponent<PrivateHooks>()->isActiveAndEnabled());
    Runtime::Step(Runtime::Seconds(0.02));
    EXPECT_EQ(g_trace, (std::vector<std::string>{"private.FixedUpdate", "inherited.Update", "private.LateUpdate"}));
}

// A component that has no update of its own joins the update phase when it is given a state machine, in its place in
// the update order, even when that happens in the middle of the phase.
enum class Beat { Only };

class MachineHolder : public Component {
public:
    explicit MachineHolder(std::string label) : label(std::move(label)) {}
    // The update action is registered before Initialize enters the state. The component owns the
    // machine, so the this captured by the action stays valid as long as the machine does.
    void GiveMachine() {
        machine = std::make_unique<StateMachine<Beat>>(*this);
        machine->Update(Beat::Only, [this] { g_trace.push_back(this->label + ".machine"); });
        machine->Initialize(Beat::Only);
    }
    std::string label;
    std::unique_ptr<StateMachine<Beat>> machine;
};

class GivesMachines : public Component {
public:
    void Update() override {
        g_trace.push_back("giver.Update");
        // The exchange empties the list before the walk, so each holder gets one machine and later
        // frames hand out none.
        for (MachineHolder* holder : std::exchange(receivers, {}))
            holder->GiveMachine();
    }
    std::vector<MachineHolder*> receivers;
};

TEST_F(GameObjectTest, AComponentGivenAStateMachineJoinsTheUpdatePhaseInItsPlace) {
    // Creation order sets the update order: before, doomed, giver, after. The doomed one stands
    // ahead of the giver so that its removal shifts the places of those behind it.
    auto* before = GameObject::Create("before")->AddComponent<MachineHolder>("before");
    GameObject* doomed = GameObject::Create("doomed");
    doomed->AddComponent<Recorder>("doomed");
    auto* giver = GameObject::Create("giver")->AddComponent<GivesMachines>();
    auto* after = GameObject::Create("after")->AddComponent<MachineHolder>("after");
    Runtime::Step();
    // A destroyed component leaves a hole in the update order, closed at the end of the frame.
    Object::Destroy(doomed);
    Runtime::Step();
    g_trace.clear();

    // Given during the giver's update: the one after it runs in this same phase, the one before it from the next
    // frame on, and the giver itself only once.
    giver->receivers = {before, after};
    Runtime::Step();
    // The place of the first holder had already passed when the giver ran, so its machine is
    // missing here and appears in the next frame.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"giver.Update", "after.machine"}));
    g_trace.clear();
    Runtime::Step();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"before.machine", "giver.Update", "after.machine"}));

    // Given outside a phase, and kept across the closing of a hole before it.
    auto* late = GameObject::Create("late")->AddComponent<MachineHolder>("late");
    Object::Destroy(&before->gameObject());
    // This frame closes the hole left by the destroyed holder, so the last component has moved up
    // before it is given its machine.
    Runtime::Step();
    late->GiveMachine();
    g_trace.clear();
    Runtime::Step();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"giver.Update", "after.machine", "late.machine"}));
}

TEST_F(GameObjectTest, DestroyIsDeferredAndHandlesReportTheObjectGone) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root);
    child->AddComponent<Recorder>("c");
    Handle<GameObject> rootHandle(root);
    Handle<GameObject> childHandle(child);
    // Lets the component start first, so that the trace after the clear holds nothing but the
    // hooks of the destruction.
    Runtime::Step();
    g_trace.clear();

    Object::Destroy(root);
    EXPECT_TRUE(rootHandle) << "the object stays until the end of the frame";
    EXPECT_TRUE(root->IsPendingDestroy());
    EXPECT_TRUE(g_trace.empty());
    // From here on root and child dangle, so only the handles may be asked. The child was never
    // destroyed by name; it goes with its parent.
    Runtime::Step();
    EXPECT_FALSE(rootHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(rootHandle.Get(), nullptr);
    // An enabled component is disabled before it is destroyed.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(SceneManager::ActiveScene().ObjectCount(), 0u);
}

TEST_F(GameObjectTest, DestroyingAComponentLeavesItsObject) {
    GameObject* o = GameObject::Create("o");
    auto* r = o->AddComponent<Recorder>("r");
    o->AddComponent<Marker>();
    Handle<Recorder> h(r);
    // The mark alone hides the component from GetComponent, although the object stays in memory
    // until the step below.
    Object::Destroy(r);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr) << "a component waiting to be destroyed is not found";
    Runtime::Step();
    EXPECT_FALSE(h);
    EXPECT_NE(o->GetComponent<Marker>(), nullptr);
    // Only the marker is left, so the destroyed component has also gone from the object's own
    // list.
    EXPECT_EQ(o->Components().size(), 1u);
}

TEST_F(GameObjectTest, FindsActiveComponentsByType) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    // An inactive object's components are skipped unless the argument true asks for them.
    // GameObject::Find skips inactive objects as well.
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    EXPECT_NE(FindObjectOfType<Marker>(true), nullptr);

    GameObject* shown = GameObject::Create("shown");
    auto* m = shown->AddComponent<Marker>();
    EXPECT_EQ(FindObjectOfType<Marker>(), m);
    EXPECT_EQ(GameObject::Find("shown"), shown);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
}

// Searches repeated while components come and go see each change at once, in update order, whether they ask for a
// component's own type, a base of it, or an interface it implements.
class Tappable {
public:
    // The type is polymorphic but not a Component, so a search for it has to cross from one base
    // of the found object to another.
    virtual ~Tappable() = default;
};
class TappableMarker : public Marker, public Tappable {};

TEST_F(GameObjectTest, RepeatedSearchesFollowComponentsAsTheyComeAndGo) {
    GameObject* first = GameObject::Create("first");
    auto* plain = first->AddComponent<Marker>();
    EXPECT_EQ(FindObjectsOfType<Marker>(), std::vector<Marker*>{plain});
    EXPECT_TRUE(FindObjectsOfType<Tappable>().empty());

    // Both searches above have been answered already, one with a single marker and one with
    // nothing. Neither answer may be given again now that this component matches both.
    auto* tappable = GameObject::Create("second")->AddComponent<TappableMarker>();
    EXPECT_EQ(FindObjectsOfType<Marker>(), (std::vector<Marker*>{plain, tappable}));
    EXPECT_EQ(FindObjectsOfType<Tappable>(), std::vector<Tappable*>{tappable});
    EXPECT_EQ(FindObjectOfType<TappableMarker>(), tappable);

    Object::Destroy(plain);
    EXPECT_EQ(FindObjectOfType<Marker>(), tappable) << "a component waiting to be destroyed is not found";
    Runtime::Step();
    // The argument true widens the search to inactive components, not to destroyed ones.
    EXPECT_EQ(FindObjectsOfType<Marker>(true), std::vector<Marker*>{tappable});

    tappable->gameObject().SetActive(false);
    EXPECT_EQ(FindObjectOfType<Tappable>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Tappable>(true), tappable);
    Object::Destroy(&tappable->gameObject());
    Runtime::Step();
    EXPECT_TRUE(FindObjectsOfType<Tappable>(true).empty());
    // The first object outlived its destroyed marker and can take a new component, which must
    // replace the empty answer just given for Tappable.
    auto* again = first->AddComponent<TappableMarker>();
    EXPECT_EQ(FindObjectsOfType<Tappable>(), std::vector<Tappable*>{again});
}

TEST_F(GameObjectTest, ScenesLoadByNameOrIndexAtTheEndOfTheFrame) {
    SceneManager::Register("First", [](Scene&) { GameObject::Create("first")->AddComponent<Recorder>("first"); });
    SceneManager::Register("Second", [](Scene&) {
        // Components added while a scene is built wake only once the whole scene stands.
        GameObject* o = GameObject::Create("second");
        o->AddComponent<Recorder>("s1");
        g_trace.push_back("built");
        o->AddComponent<Recorder>("s2");
    });
    // Build indices count registrations from zero, so the first scene has 0 and the second 1.
    EXPECT_EQ(SceneManager::BuildIndexOf("Second"), 1);

    ASSERT_TRUE(SceneManager::LoadScene("First"));
    // LoadScene has only accepted the request; the scene is built in the next step.
    EXPECT_EQ(GameObject::Find("first"), nullptr);
    Runtime::Step();
    ASSERT_NE(GameObject::Find("first"), nullptr);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "First");

    GameObject* kept = GameObject::Create("kept");
    // Moved out of the active scene, so the load below does not destroy it with the rest.
    GameObject::DontDestroyOnLoad(kept);
    Handle<GameObject> keptHandle(kept);
    g_trace.clear();
    ASSERT_TRUE(SceneManager::LoadScene(1));
    Runtime::Step();
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Second");
    EXPECT_EQ(SceneManager::ActiveScene().BuildIndex(), 1);
    EXPECT_EQ(GameObject::Find("first"), nullptr);
    EXPECT_TRUE(keptHandle);
    // The first scene was built at the end of the previous step, so its component starts only in
    // this frame, before the load takes its turn. The old scene is then torn down before the new
    // one is built, and "built" precedes s1.Awake although s1 was added earlier.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"first.Start", "first.OnDisable", "first.OnDestroy", "built", "s1.Awake",
                                                 "s1.OnEnable", "s2.Awake", "s2.OnEnable"}));

    // A request that cannot be met is refused at once with false, whether the name is unknown or
    // the index is out of range.
    EXPECT_FALSE(SceneManager::LoadScene("Missing"));
    EXPECT_FALSE(SceneManager::LoadScene(7));
    EXPECT_TRUE(Logged("no scene named 'Missing'"));
}

TEST_F(GameObjectTest, PauseReachesActiveComponents) {
    GameObject::Create("a")->AddComponent<Recorder>("a");
    GameObject* off = GameObject::Create("off");
    off->AddComponent<Recorder>("off");
    off->SetActive(false);
    g_trace.clear();
    std::vector<bool> heard;
    EventToken token = Application::OnPause.Subscribe([&](bool p) { heard.push_back(p); });
    Application::NotifyPause(true);
    // The state is already paused, so this repeat reaches neither the components nor the
    // subscribers.
    Application::NotifyPause(true);
    Application::NotifyPause(false);
    // OnPause is static and the handler refers to the local vector, so it must be removed before
    // the test returns.
    Application::OnPause.Unsubscribe(token);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a.Pause", "a.Resume"}));
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(GameObjectTest, ReparentingKeepsTheWorldPosition) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10, 5, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("child");
    child->transform().SetPosition({12, 5, 0});
    child->SetParent(parent);
    // The world offset of 2 is divided by the parent's scale of 2, which gives a local x of 1.
    EXPECT_FLOAT_EQ(child->transform().LocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(child->transform().Position().x, 12.0f);
    parent->transform().SetPosition({0, 0, 0});
    // The local x of 1 is kept when the parent moves: 0 + 1 * 2 = 2.
    EXPECT_FLOAT_EQ(child->transform().Position().x, 2.0f);
    EXPECT_TRUE(child->IsChildOf(parent));
    parent->SetParent(child); // a cycle is refused
    EXPECT_EQ(parent->Parent(), nullptr);
}

// The roots are kept between asks; each change to them between two asks is seen by the second.
TEST_F(GameObjectTest, RootObjectsFollowEveryChangeBetweenTwoAsks) {
    Scene& scene = SceneManager::ActiveScene();
    auto names = [](const std::vector<GameObject*>& objects) {
        std::vector<std::string> out;
        for (const GameObject* o : objects)
            out.push_back(o->Name());
        return out;
    };
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    EXPECT_EQ(names(scene.RootObjects()), (std::vector<std::string>{"a", "b"}));

    GameObject* c = GameObject::Create("c");
    EXPECT_EQ(names(scene.RootObjects()), (std::vector<std::string>{"a", "b", "c"}));
    b->SetParent(a);
    EXPECT_EQ(names(scene.RootObjects()), (std::vector<std::string>{"a", "c"}));
    b->SetParent(nullptr);
    // b returns to its place between a and c, so the roots follow the order of creation and not
    // the order in which they became roots.
    EXPECT_EQ(names(scene.RootObjects()), (std::vector<std::string>{"a", "b", "c"}));
    GameObject::DontDestroyOnLoad(c);
    // An object kept across loads leaves the roots of the active scene and is listed in the
    // persistent scene instead.
    EXPECT_EQ(names(scene.RootObjects()), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(names(SceneManager::PersistentScene().RootObjects()), (std::vector<std::string>{"c"}));
    // Takes effect without a step, unlike Object::Destroy, so the next ask must already miss it.
    Object::DestroyImmediate(a);
    EXPECT_EQ(names(scene.RootObjects()), (std::vector<std::string>{"b"}));
}

} // namespace
