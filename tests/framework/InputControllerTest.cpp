/*
 * Drives InputController with injected pointer, mouse and key events and checks which world object
 * or camera receives them. Fake touchables and a fake camera receiver write each call into one
 * shared journal, so a test can compare both the calls and their order. Injected events are
 * handled when a frame is stepped, which is why nearly every injection is followed by Frame.
 * Further tests cover the hit test on its own, the back key, touches over the interface, visit
 * mode, contact events, and the errors reported for unusable action definitions.
 */
#include "engine/EngineTestFixture.h"

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "engine/input/InputSettings.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/sprite/SortingLayers.h"
#include "engine/time/Runtime.h"
#include "vantor/Input/ICameraDragReceiver.h"
#include "vantor/Input/ITouchable.h"
#include "vantor/Input/InputControl.h"
#include "vantor/Input/InputController.h"
#include "vantor/Sound/MusicBox.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::InputSystem;
using engine::Vector2;
using Seconds = engine::Runtime::Seconds;

// The controller's mask is 1 << 8 = 256, so colliders on layer 8 can be touched and those on layer
// 9 cannot.
constexpr int kTouchLayer = 8;
constexpr int kOtherLayer = 9;

// The %g format drops trailing zeros, so 20.0f becomes "20". The expected journal strings are
// written in this form. Two such numbers and a comma fit well within the 48 characters.
std::string Point(Vector2 p) {
    char text[48];
    std::snprintf(text, sizeof text, "%g,%g", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

// A world object that writes every call it receives into a shared journal.
class FakeTouchable : public engine::Component, public ITouchable {
public:
    // Points to the fixture's journal and is not owned. While it is null, Note drops the call
    // without an error.
    std::vector<std::string>* journal = nullptr;
    // This holds the id of the sorting layer, not its place in the drawing order. The controller
    // has to work out the order from the id.
    int layerId = 0;
    int order = 0;
    bool touchable = true;

    int TouchableID() const override { return static_cast<int>(GetInstanceID()); }
    int SortingLayerID() const override { return layerId; }
    int SortingOrder() const override { return order; }
    void EnableTouchColliders(bool enable) override {
        for (auto* collider : gameObject().GetComponents<engine::Collider2D>())
            collider->SetEnabled(enable);
    }
    bool IsTouchableState() const override { return touchable; }
    void OnInputPressed(Vector2 p) override { Note("Pressed(" + Point(p) + ")"); }
    void OnInputReleased() override { Note("Released"); }
    void OnInputTap(Vector2 p) override { Note("Tap(" + Point(p) + ")"); }
    void OnInputHold(Vector2 p) override { Note("Hold(" + Point(p) + ")"); }
    void OnInputDrag(Vector2 from, Vector2 to) override { Note("Drag(" + Point(from) + "->" + Point(to) + ")"); }

private:
    // The object's name goes in front, giving entries such as "farm.Released", so one journal can
    // tell several objects apart.
    void Note(const std::string& what) {
        if (journal)
            journal->push_back(gameObject().Name() + "." + what);
    }
};

// Stands in for the play scene's camera controller.
class FakeDragReceiver : public engine::Component, public ICameraDragReceiver {
public:
    // Has to be set before the first drag, because the two methods below use it without a null
    // check.
    std::vector<std::string>* journal = nullptr;

    void OnDraggingCamera(Vector2 from, Vector2 to) override {
        journal->push_back("camera.Drag(" + Point(from) + "->" + Point(to) + ")");
    }
    void OnEndDraggingCamera() override { journal->push_back("camera.End"); }
};

// A 100 by 100 pixel screen seen by an orthographic camera that shows the world from (0, 0) to (100, 100), so a
// screen point and the world point under it have the same coordinates.
class InputControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The square screen gives an aspect of 1. With an orthographic size of 50, which is half
        // the visible height, and the camera at (50, 50), the view covers exactly 0 to 100 on both
        // axes.
        engine::Screen::SetSize(100, 100);
        // Ids run against the drawing order, so a sort by raw id would pick the wrong object.
        // One file per process: CTest runs the cases of this suite side by side.
        _layersFile = std::filesystem::temp_directory_path() /
                      ("input_controller_sorting_layers-" + std::to_string(::getpid()) + ".json");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Load reads it. Layers are listed from lowest to highest: Ground comes
        // first with id 30, and Top comes last with id 5.
        std::ofstream(_layersFile) << R"({"layers": [{"name": "Ground", "id": 30}, {"name": "Default", "id": 0},
            {"name": "Facility", "id": 20}, {"name": "DropItem", "id": 10}, {"name": "Top", "id": 5}]})";
        ASSERT_TRUE(engine::SortingLayers::Load(_layersFile.string()));

        GameObject* cameraObject = GameObject::Create("MainCamera");
        cameraObject->SetTag(engine::Camera::MainCameraTag);
        cameraObject->transform().SetPosition({50.0f, 50.0f, -10.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(50.0f);

        controller = MakeController();
        controller->SetCamera(camera);
        // The receiver is not passed to the controller, which has to find it in the scene.
        receiver = GameObject::Create("PlayCamera")->AddComponent<FakeDragReceiver>();
        receiver->journal = &journal;
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove(_layersFile);
    }

    // The batch delays waking until the return, so the mask and the tags are in place when the
    // controller wakes. It takes its tag names at that moment, and a later change to the field has
    // no effect.
    static InputController* MakeController() {
        engine::SpawnBatch batch;
        auto* c = GameObject::Create("InputController")->AddComponent<InputController>();
        c->touchableLayers = 1 << kTouchLayer;
        c->touchableTags = {"Visitor", "Staff", "DropItem", "Facility", "Animal"};
        return c;
    }

    // The defaults describe an object that a touch at (20, 20) hits, so a test names just what
    // differs. Designated initialisers must follow the order of these fields.
    struct Setup {
        std::string name;
        std::string tag = "Facility";
        Vector2 position{20.0f, 20.0f};
        std::string sortingLayer = "Default";
        int order = 0;
        bool touchable = true;
        bool colliderEnabled = true;
        int physicsLayer = kTouchLayer;
        bool hasTouchable = true;
    };

    // A 10 by 10 object centred on its position.
    FakeTouchable* Make(const Setup& setup) {
        GameObject* go = GameObject::Create(setup.name);
        go->SetTag(setup.tag);
        go->SetLayer(setup.physicsLayer);
        // At the default position of (20, 20) the 10 by 10 collider reaches from 15 to 25 on both
        // axes.
        go->transform().SetPosition({setup.position.x, setup.position.y, 0.0f});
        auto* collider = go->AddComponent<engine::BoxCollider2D>();
        collider->SetSize({10.0f, 10.0f});
        collider->SetEnabled(setup.colliderEnabled);
        // Without the touchable component there is nothing to return, though the object and its
        // collider do exist. Callers that need the object then have to look it up by name.
        if (!setup.hasTouchable)
            return nullptr;
        auto* t = go->AddComponent<FakeTouchable>();
        t->journal = &journal;
        t->layerId = engine::SortingLayers::NameToID(setup.sortingLayer);
        t->order = setup.order;
        t->touchable = setup.touchable;
        return t;
    }

    // Runs one engine frame. Events injected since the last frame take effect here, so a press and
    // a release without a frame between them would not test two separate steps.
    static void Frame() { engine::Runtime::Step(); }
    static void Down(Vector2 p) { InputSystem::InjectPointerDown(0, p); }
    static void Move(Vector2 p) { InputSystem::InjectPointerMove(0, p); }
    static void Up(Vector2 p) { InputSystem::InjectPointerUp(0, p); }
    static void Wait(double seconds) { engine::Runtime::RunFor(Seconds(seconds)); }

    engine::Camera* camera = nullptr;
    InputController* controller = nullptr;
    FakeDragReceiver* receiver = nullptr;
    std::vector<std::string> journal;

private:
    std::filesystem::path _layersFile;
};

using Journal = std::vector<std::string>;

TEST_F(InputControllerTest, TheHitTestPicksOneObjectUnderTheFinger) {
    struct Case {
        const char* what;
        std::vector<Setup> objects;
        std::string winner; // empty: none
    };
    const std::vector<Case> cases{
        {"a dropped item beats a facility on a higher sorting layer",
         {{.name = "coin", .tag = "DropItem", .sortingLayer = "Ground"},
          {.name = "farm", .tag = "Facility", .sortingLayer = "Top"}},
         "coin"},
        {"the first dropped item reported wins, whatever the layers",
         {{.name = "coin", .tag = "DropItem", .sortingLayer = "Ground"},
          {.name = "shell", .tag = "DropItem", .sortingLayer = "Top"}},
         "coin"},
        {"the higher sorting layer wins, by its place in the order and not by its id",
         {{.name = "visitor", .tag = "Visitor", .sortingLayer = "Top"},
          {.name = "farm", .tag = "Facility", .sortingLayer = "Ground"}},
         "visitor"},
        {"on one sorting layer the higher order wins",
         {{.name = "front", .tag = "Visitor", .sortingLayer = "Facility", .order = 3},
          {.name = "back", .tag = "Visitor", .sortingLayer = "Facility", .order = 1}},
         "front"},
        {"an object not in a touchable state is passed over for the one beneath",
         {{.name = "busy", .tag = "Staff", .sortingLayer = "Top", .touchable = false},
          {.name = "farm", .tag = "Facility", .sortingLayer = "Ground"}},
         "farm"},
        {"a dropped item in flight (its collider off) is not hit",
         {{.name = "coin", .tag = "DropItem", .sortingLayer = "Ground", .colliderEnabled = false},
          {.name = "farm", .tag = "Facility", .sortingLayer = "Default"}},
         "farm"},
        {"a dropped item not in a touchable state does not win",
         {{.name = "coin", .tag = "DropItem", .touchable = false}, {.name = "farm", .tag = "Facility"}},
         "farm"},
        {"an unlisted tag is ignored",
         {{.name = "rock", .tag = "Untagged", .sortingLayer = "Top"}, {.name = "cat", .tag = "Animal"}},
         "cat"},
        {"a collider outside the touchable layers is ignored",
         {{.name = "sign", .tag = "Facility", .sortingLayer = "Top", .physicsLayer = kOtherLayer},
          {.name = "cat", .tag = "Animal"}},
         "cat"},
        {"a collider whose object is no touchable is ignored",
         {{.name = "plain", .tag = "Facility", .sortingLayer = "Top", .hasTouchable = false},
          {.name = "cat", .tag = "Animal"}},
         "cat"},
        {"an object elsewhere is not under the finger",
         {{.name = "far", .tag = "Facility", .position = {80.0f, 80.0f}}},
         ""},
        {"nothing touchable under the finger", {{.name = "busy", .tag = "Staff", .touchable = false}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<GameObject*> made;
        for (const Setup& setup : c.objects) {
            Make(setup);
            // Make returns null for an object without a touchable, so the lookup by name is what
            // lets every object be destroyed after its case.
            made.push_back(GameObject::Find(setup.name));
        }
        ITouchable* found = controller->GetTouchedObject2D({20.0f, 20.0f});
        // ITouchable is no component itself, so this casts across to the object's other base
        // class. A null result stays null and becomes the empty name, which matches an empty
        // winner.
        auto* component = dynamic_cast<engine::Component*>(found);
        EXPECT_EQ(component ? component->gameObject().Name() : std::string(), c.winner);

        // The press takes the same object.
        journal.clear();
        Down({20.0f, 20.0f});
        Frame();
        Up({20.0f, 20.0f});
        Frame();
        // A contact that hits nothing belongs to the camera, so its release ends a camera drag.
        // The test searches for this one entry because the journal also holds the press, the drag
        // and perhaps a tap.
        const std::string expected = c.winner.empty() ? "camera.End" : c.winner + ".Released";
        EXPECT_NE(std::find(journal.begin(), journal.end(), expected), journal.end());

        // Several cases reuse the same names and the same spot. The old objects must be gone at
        // once, or the next lookup and hit test could find them.
        for (GameObject* go : made)
            engine::Object::DestroyImmediate(go);
        Frame();
    }
}

TEST_F(InputControllerTest, AContactIsTappedHeldOrDraggedByTheDefaultTimes) {
    // The waits below are chosen around these times: 0.3 seconds falls between tap and hold, and
    // 0.5 seconds is past the hold. If the defaults change, stop here instead of failing in
    // confusing ways later.
    ASSERT_DOUBLE_EQ(engine::InputSettings::TapTime(), 0.2);
    ASSERT_DOUBLE_EQ(engine::InputSettings::HoldTime(), 0.4);
    struct Case {
        const char* what;
        std::function<void()> contact;
        Journal expected;
    };
    // The farm covers x from 15 to 25 and the cat from 55 to 65, both at y from 15 to 25. The
    // ground point at (50, 80) is clear of both.
    const Vector2 onFarm{20.0f, 20.0f};
    const Vector2 onCat{60.0f, 20.0f};
    const Vector2 ground{50.0f, 80.0f};
    // A press is followed by a drag from the point to itself, because the pointer's position also
    // changes in that frame. That is why each journal starts with a zero-length step.
    const std::vector<Case> cases{
        {"released within the tap time: release, then a tap on the object found again",
         [&] {
             Down(onFarm);
             Frame();
             Up(onFarm);
             Frame();
         },
         {"farm.Pressed(20,20)", "farm.Drag(20,20->20,20)", "farm.Released", "farm.Tap(20,20)"}},
        {"slid to another object and released quickly: the pressed one lets go, the one under the finger is tapped",
         [&] {
             Down(onFarm);
             Frame();
             Move(onCat);
             Frame();
             Up(onCat);
             Frame();
         },
         {"farm.Pressed(20,20)", "farm.Drag(20,20->20,20)", "farm.Drag(20,20->60,20)", "farm.Released",
          "cat.Tap(60,20)"}},
        {"kept down past the tap time but not to the hold time: neither tap nor hold",
         [&] {
             Down(onFarm);
             Frame();
             Wait(0.3);
             Up(onFarm);
             Frame();
         },
         {"farm.Pressed(20,20)", "farm.Drag(20,20->20,20)", "farm.Released"}},
        {"kept down to the hold time: one hold while the finger is on the object",
         [&] {
             Down(onFarm);
             Frame();
             Wait(0.5);
             Up(onFarm);
             Frame();
         },
         {"farm.Pressed(20,20)", "farm.Drag(20,20->20,20)", "farm.Hold(20,20)", "farm.Released"}},
        {"every move of the contact is a drag step of the pressed object",
         [&] {
             Down(onFarm);
             Frame();
             Move({22.0f, 20.0f});
             Frame();
             // A frame without a move must add no drag step, so the next one runs straight from
             // (22, 20) to (25, 24).
             Frame();
             Move({25.0f, 24.0f});
             Frame();
             // This wait takes the contact past the tap time of 0.2 seconds but keeps it short of
             // the hold time of 0.4, so neither entry appears.
             Wait(0.25);
             Up({25.0f, 24.0f});
             Frame();
         },
         {"farm.Pressed(20,20)", "farm.Drag(20,20->20,20)", "farm.Drag(20,20->22,20)", "farm.Drag(22,20->25,24)",
          "farm.Released"}},
        {"a hold after sliding off releases the object, and the contact goes on dragging the camera",
         [&] {
             Down(onFarm);
             Frame();
             Move(ground);
             Frame();
             // The hold time passes while the finger is off the farm, so the farm is released
             // instead of held. The move after it then goes to the camera, starting from (50, 80).
             Wait(0.5);
             Move({55.0f, 80.0f});
             Frame();
             Up({55.0f, 80.0f});
             Frame();
         },
         {"farm.Pressed(20,20)", "farm.Drag(20,20->20,20)", "farm.Drag(20,20->50,80)", "farm.Released",
          "camera.Drag(50,80->55,80)", "camera.End"}},
        {"a contact on empty ground drags the camera and its release ends the drag",
         [&] {
             Down(ground);
             Frame();
             Move({40.0f, 70.0f});
             Frame();
             Wait(0.5);
             Up({40.0f, 70.0f});
             Frame();
         },
         {"camera.Drag(50,80->50,80)", "camera.Drag(50,80->40,70)", "camera.End"}},
        {"the mouse's left button works as a finger",
         [&] {
             InputSystem::InjectMouseDown(onCat);
             Frame();
             InputSystem::InjectMouseUp(onCat);
             Frame();
         },
         {"cat.Pressed(60,20)", "cat.Drag(60,20->60,20)", "cat.Released", "cat.Tap(60,20)"}},
    };
    // Both objects stay for all the cases, so each contact must leave the controller without a
    // touched object or a running drag.
    Make({.name = "farm", .tag = "Facility", .position = onFarm});
    Make({.name = "cat", .tag = "Animal", .position = onCat});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        c.contact();
        // The whole journal is compared, so an extra call fails the case just as a missing or
        // misplaced one does.
        EXPECT_EQ(journal, c.expected);
        EXPECT_EQ(controller->TouchedObject(), nullptr);
        EXPECT_FALSE(controller->IsPrimaryDragging());
        // Park the pointer far away, so the next contact starts with a change of position as a finger would.
        InputSystem::InjectMouseMove({0.0f, 0.0f});
        Frame();
    }
}

TEST_F(InputControllerTest, AContactOnEmptyGroundPlaysTheGroundSoundAndAnObjectDoesNot) {
    engine::GameObject::Create("MusicBox")->AddComponent<Vantor::Sound::MusicBox>();
    Make({.name = "farm"});
    // The sound is recognised by its log line. The log is not cleared between the two contacts, so
    // the silent one on the farm has to come first.
    const std::string groundSound = "sfx type(DefaultTouch)";

    Down({20.0f, 20.0f});
    Frame();
    Up({20.0f, 20.0f});
    Frame();
    EXPECT_FALSE(Logged(groundSound));

    Down({70.0f, 70.0f});
    Frame();
    EXPECT_TRUE(Logged(groundSound));
}

TEST_F(InputControllerTest, TheBackKeyIsRaisedBeforeAnyOtherCheck) {
    struct Case {
        const char* what;
        bool hasCamera;
        bool overInterface;
        bool visiting;
        bool keyboard;
        bool raised;
    };
    const std::vector<Case> cases{
        {"plain play", true, false, false, true, true},
        {"before the camera is set", false, false, false, true, true},
        {"with the pointer over the interface", true, true, false, true, true},
        {"while visiting a friend", true, false, true, true, true},
        {"without a keyboard there is no back key", true, false, false, false, false},
    };
    int raised = 0;
    InputController::OnAndroidEscape.Subscribe([&] { ++raised; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        raised = 0;
        // Without this, the warning logged by an earlier case would still be found in the cases
        // that expect none.
        logLines.clear();
        controller->SetCamera(c.hasCamera ? camera : nullptr);
        // The flag is copied into the query, which stays installed after this round of the loop
        // has ended.
        InputSystem::SetPointerOverUIQuery([over = c.overInterface](int) { return over; });
        InputController::SetVisitModeQuery([visiting = c.visiting] { return visiting; });
        engine::Keyboard::SetPresent(c.keyboard);
        InputSystem::InjectEscape();
        Frame();
        EXPECT_EQ(raised, c.raised ? 1 : 0);
        EXPECT_EQ(Logged("warning: Escape!!!!"), c.raised);
        // No new key press is injected for this second frame, so the count must stay as it was.
        Frame();
        EXPECT_EQ(raised, c.raised ? 1 : 0) << "one press is raised once";
    }
}

TEST_F(InputControllerTest, TheBackKeyComesBeforeTheTouchOfTheSameFrame) {
    Make({.name = "farm"});
    // The listener writes into the same journal as the touchables, which makes the order of key
    // and touch visible.
    InputController::OnAndroidEscape.Subscribe([&] { journal.push_back("escape"); });
    InputSystem::InjectEscape();
    Down({20.0f, 20.0f});
    Frame();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "escape");
    EXPECT_EQ(journal.at(1), "farm.Pressed(20,20)");
}

TEST_F(InputControllerTest, TouchesOverTheInterfaceStayThereUnlessIgnored) {
    struct Case {
        const char* what;
        bool overInterface;
        bool ignoreTouchOnUI;
        bool reachesWorld;
    };
    const std::vector<Case> cases{
        {"not over the interface", false, false, true},
        {"over the interface", true, false, false},
        {"over the interface while a facility is positioned", true, true, true},
    };
    Make({.name = "farm"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        InputSystem::SetPointerOverUIQuery([over = c.overInterface](int) { return over; });
        controller->IgnoreTouchOnUI(c.ignoreTouchOnUI);
        Down({20.0f, 20.0f});
        Frame();
        Up({20.0f, 20.0f});
        Frame();
        const Journal reached{"farm.Pressed(20,20)", "farm.Drag(20,20->20,20)", "farm.Released", "farm.Tap(20,20)"};
        // A touch kept by the interface leaves the journal empty, so it does not fall through to
        // the camera either.
        EXPECT_EQ(journal, c.reachesWorld ? reached : Journal{});
        // Moving the pointer away makes the next press a change of position again, which the
        // expected zero-length drag depends on.
        InputSystem::InjectMouseMove({0.0f, 0.0f});
        Frame();
    }
}

TEST_F(InputControllerTest, WhileVisitingEveryContactDragsTheCamera) {
    FakeTouchable* farm = Make({.name = "farm"});
    // The farm keeps its collider, tag and touchable state. Visit mode alone makes the hit test
    // and IsTouched pass it over.
    InputController::SetVisitModeQuery([] { return true; });

    EXPECT_EQ(controller->GetTouchedObject2D({20.0f, 20.0f}), nullptr);
    EXPECT_FALSE(controller->IsTouched({20.0f, 20.0f}, farm));

    Down({20.0f, 20.0f});
    Frame();
    Move({30.0f, 20.0f});
    Frame();
    Up({30.0f, 20.0f});
    Frame();
    Down({20.0f, 20.0f});
    Frame();
    // Waiting past the hold time shows that a long contact on the farm gives no hold either. The
    // camera drag just goes on until the release.
    Wait(0.5);
    Up({20.0f, 20.0f});
    Frame();
    EXPECT_EQ(journal, (Journal{"camera.Drag(20,20->20,20)", "camera.Drag(20,20->30,20)", "camera.End",
                                "camera.Drag(20,20->20,20)", "camera.End"}));

    // With the query now answering false, the same farm is found again, so visit mode left no
    // lasting change.
    InputController::SetVisitModeQuery([] { return false; });
    EXPECT_EQ(controller->GetTouchedObject2D({20.0f, 20.0f}), farm);
    EXPECT_TRUE(controller->IsTouched({20.0f, 20.0f}, farm));
}

TEST_F(InputControllerTest, IsTouchedFollowsTheTargetWhateverItsState) {
    FakeTouchable* farm = Make({.name = "farm"});
    FakeTouchable* cat = Make({.name = "cat", .tag = "Animal", .position = {60.0f, 20.0f}});
    // The hit test would now pass the farm over, but IsTouched asks just whether the point lies on
    // the given target.
    farm->touchable = false;
    EXPECT_TRUE(controller->IsTouched({20.0f, 20.0f}, farm));
    EXPECT_FALSE(controller->IsTouched({20.0f, 20.0f}, cat));
    EXPECT_FALSE(controller->IsTouched({20.0f, 20.0f}, nullptr));
    // Without a camera there is no way to turn the screen point into a world point, so both
    // queries report nothing.
    controller->SetCamera(nullptr);
    EXPECT_FALSE(controller->IsTouched({20.0f, 20.0f}, farm));
    EXPECT_EQ(controller->GetTouchedObject2D({60.0f, 20.0f}), nullptr);
}

TEST_F(InputControllerTest, WithoutACameraOrADragReceiverNothingMoves) {
    Make({.name = "farm"});
    controller->SetCamera(nullptr);
    Down({20.0f, 20.0f});
    Frame();
    Up({20.0f, 20.0f});
    Frame();
    EXPECT_TRUE(journal.empty());

    controller->SetCamera(camera);
    // This destroys the whole object, so the receiver pointer must not be used again in this test.
    // The camera is back, which leaves the missing receiver as the reason why nothing is recorded.
    engine::Object::DestroyImmediate(&receiver->gameObject());
    Frame();
    Down({70.0f, 70.0f});
    Frame();
    Move({75.0f, 70.0f});
    Frame();
    Up({75.0f, 70.0f});
    Frame();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(controller->IsPrimaryDragging());
}

TEST_F(InputControllerTest, AnObjectDestroyedDuringItsContactIsForgotten) {
    Make({.name = "coin", .tag = "DropItem"});
    Down({20.0f, 20.0f});
    Frame();
    ASSERT_NE(controller->TouchedObject(), nullptr);
    // Destroy takes effect with the frame that follows, so the controller is checked after that
    // frame.
    engine::Object::Destroy(GameObject::Find("coin"));
    Frame();
    EXPECT_EQ(controller->TouchedObject(), nullptr);
    // The press and first drag of the coin are dropped here, leaving what happens to the contact
    // once its object is gone.
    journal.clear();
    // The contact outlives the coin and passes to the camera. Its drag starts at the last known
    // point, (20, 20), and not at a new press.
    Move({25.0f, 20.0f});
    Frame();
    Up({25.0f, 20.0f});
    Frame();
    EXPECT_EQ(journal, (Journal{"camera.Drag(20,20->25,20)", "camera.End"}));
}

TEST_F(InputControllerTest, ContactEventsCarryThePositionAndSurviveEnableCycles) {
    std::vector<std::string> seen;
    InputController::OnPrimaryContactStart.Subscribe([&](Vector2 p) { seen.push_back("start " + Point(p)); });
    InputController::OnPrimaryContactEnd.Subscribe([&](Vector2 p) { seen.push_back("end " + Point(p)); });
    // If enabling added listeners without disabling removing them, one press would be reported
    // several times. If they were lost, it would not be reported at all.
    for (int i = 0; i < 3; ++i) {
        controller->SetEnabled(false);
        controller->SetEnabled(true);
    }
    Down({30.0f, 40.0f});
    Frame();
    // The release is at another point than the press, which shows that the end event carries its
    // own position.
    Up({35.0f, 45.0f});
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"start 30,40", "end 35,45"}));

    // Disabled during a contact: the contact ends for the listeners, and nothing is heard while disabled.
    seen.clear();
    Down({10.0f, 10.0f});
    Frame();
    // Disabling raises the end event at once, at the contact's position. The release and the new
    // press below then add nothing.
    controller->SetEnabled(false);
    Up({10.0f, 10.0f});
    Frame();
    Down({10.0f, 10.0f});
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"start 10,10", "end 10,10"}));
}

TEST_F(InputControllerTest, TheTagNamesAreTakenOnceAtCreation) {
    EXPECT_EQ(controller->TouchableTagNames(),
              (std::vector<std::string>{"Visitor", "Staff", "DropItem", "Facility", "Animal"}));
    // Emptying the field after creation must not matter, since the hit test uses the names already
    // taken.
    controller->touchableTags.clear();
    Make({.name = "farm"});
    EXPECT_NE(controller->GetTouchedObject2D({20.0f, 20.0f}), nullptr);
}

TEST_F(InputControllerTest, AnUnusableDefinitionIsAnErrorAtCreation) {
    struct Case {
        const char* what;
        std::string definition;
        const char* logged;
    };
    // The three definitions fail at successive stages: the text cannot be read, the map is absent,
    // and the map lacks one action. The last one holds every other action, so the message has to
    // name Primary Hold.
    const std::vector<Case> cases{
        {"not a definition", "not json", "error: InputControl::Create: the action definition cannot be read"},
        {"no map Play", R"({"name": "InputControl", "maps": [{"name": "Menu", "actions": []}]})",
         "error: InputControl::Create: the action asset InputControl has no map Play"},
        {"an action missing",
         R"({"name": "InputControl", "maps": [{"name": "Play", "actions": [
             {"name": "Primary Contact", "bindings": [{"path": "touchscreen/primaryTouch/press"}]},
             {"name": "PrimaryPosition", "type": "Value", "bindings": [{"path": "pointer/position"}]},
             {"name": "SecondaryPosition", "type": "Value", "bindings": [{"path": "pointer/position"}]},
             {"name": "Primary Tap", "interactions": "tap", "bindings": [{"path": "mouse/leftButton"}]}]}]})",
         "error: InputControl::Create: the map Play has no action Primary Hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logLines.clear();
        // A failure gives null together with a logged error, so a caller has to check the result
        // before using it.
        EXPECT_EQ(InputControl::Create(c.definition), nullptr);
        EXPECT_TRUE(Logged(c.logged));
    }
    // Called without an argument, Create uses its default definition, which must pass the same
    // checks.
    const auto play = InputControl::Create();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->Asset().Name(), "InputControl");
}

} // namespace
