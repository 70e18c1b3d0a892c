/*
 * Checks gauges, camera-facing boards and floating labels by the state they leave behind. The
 * gauge tests call Initialize or UpdateGuage and read back fill, label and visibility, stepping
 * frames only for the easing. The billboard tests share a camera that is a plain object turned by
 * 30 degrees, and compare rotations with it. The floating text and icon tests follow a showing
 * from Show to the finish callback and the hiding, and for the text on to its pool.
 */
#include "engine/EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "vantor/ObjectPool/ObjectPool.h"
#include "vantor/UI/CameraFacingBillboard.h"
#include "vantor/UI/UIBillboardGuage.h"
#include "vantor/UI/UIFloatingIcon.h"
#include "vantor/UI/UIFloatingText.h"
#include "vantor/UI/UIGuage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Vantor::UI;

class UIGuageTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* object = engine::GameObject::Create("Guage");
        object->AddComponent<engine::RectTransform>();
        guage = object->AddComponent<UIGuage>();
        guage->imgGuage = object->AddComponent<engine::Image>();
        guage->uiText = engine::GameObject::Create("Label", object)->AddComponent<engine::Text>();
    }
    static void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i)
            engine::Runtime::Step(engine::Runtime::Seconds(seconds));
    }
    UIGuage* guage = nullptr;
};

TEST_F(UIGuageTest, FillAndVisibilityFollowValueAndMaximum) {
    struct Case {
        const char* name;
        float max, value;
        bool hideAtMin, hideAtMax;
        float fill;
        bool visible;
    };
    // Fill is value / max held between 0 and 1: 30 / 10 is cut to 1, and 3 / -5 = -0.6 is raised
    // to 0. Two rows go beyond that rule: a value under one counts as empty, so 0.5 of 10 gives 0
    // and not 0.05, and a maximum of zero counts as full.
    const std::vector<Case> cases = {
        {"half", 10, 5, true, true, 0.5f, true},
        {"below one is empty", 10, 0.5f, false, false, 0.0f, true},
        {"empty hides when asked", 10, 0, true, false, 0.0f, false},
        {"full hides when asked", 10, 10, false, true, 1.0f, false},
        {"over the maximum is full", 10, 30, false, false, 1.0f, true},
        {"maximum of zero is full", 0, 3, false, false, 1.0f, true},
        {"negative maximum is empty", -5, 3, false, false, 0.0f, true},
    };
    // One gauge serves all rows, so a visible row after a hidden one also shows that Initialize
    // brings the gauge back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guage->disappearAtMinValue = c.hideAtMin;
        guage->disappearAtMaxValue = c.hideAtMax;
        guage->Initialize(c.max, c.value, "label");
        EXPECT_FLOAT_EQ(guage->Fill(), c.fill);
        EXPECT_EQ(guage->gameObject().activeSelf(), c.visible);
        EXPECT_EQ(guage->uiText->text(), "label");
    }
    // The static helper divides and clamps without the below-one rule, so 0.5 of 10 stays 0.05.
    EXPECT_FLOAT_EQ(UIGuage::GetFillValue(10, 0.5f), 0.05f);
    EXPECT_FLOAT_EQ(UIGuage::GetFillValue(10, -1), 0.0f);
    EXPECT_FLOAT_EQ(UIGuage::GetFillValue(10, 20), 1.0f);
}

TEST_F(UIGuageTest, EmptyGaugeHidesAndShowsAgainWithAValue) {
    guage->disappearAtMinValue = true;
    guage->Initialize(10, 0, "");
    EXPECT_FALSE(guage->gameObject().activeSelf());
    guage->Initialize(10, 4, "");
    EXPECT_TRUE(guage->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(guage->Fill(), 0.4f);
}

TEST_F(UIGuageTest, AnimatedGaugeEasesToTheValueWithinASecond) {
    guage->useAnimation = true;
    guage->Initialize(10, 0, "");
    // The label changes at once; only the fill is eased.
    guage->UpdateGuage(10, 8, "8/10");
    EXPECT_TRUE(guage->IsAnimating());
    EXPECT_EQ(guage->uiText->text(), "8/10");
    Frames(1, 0.25);
    const float first = guage->Fill();
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 0.8f);
    // Four more frames make 1.25 s in total, past the one second the easing may take.
    Frames(4, 0.25);
    EXPECT_FLOAT_EQ(guage->Fill(), 0.8f);
    EXPECT_FALSE(guage->IsAnimating());
}

TEST_F(UIGuageTest, AnimatedGaugeSetToEmptyHidesAtOnceWithoutAnimating) {
    guage->useAnimation = true;
    guage->disappearAtMinValue = true;
    guage->Initialize(10, 5, "");
    // With hiding at the minimum switched on, an update to 0 skips the easing and hides the gauge
    // within the call.
    guage->UpdateGuage(10, 0, "");
    EXPECT_FALSE(guage->gameObject().activeSelf());
    EXPECT_FALSE(guage->IsAnimating());
}

TEST_F(UIGuageTest, UpdateWithoutMaximumChangesNothing) {
    guage->Initialize(10, 5, "a");
    // UpdateGuage ignores a call with a maximum of zero completely, label and LastValue included,
    // whereas Initialize treats zero as a full gauge.
    guage->UpdateGuage(0, 9, "b");
    EXPECT_FLOAT_EQ(guage->Fill(), 0.5f);
    EXPECT_EQ(guage->uiText->text(), "a");
    EXPECT_FLOAT_EQ(guage->LastValue(), 5.0f);
}

class BillboardTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        camera = engine::GameObject::Create("Camera");
        camera->transform().SetRotationZ(30.0f);
    }
    engine::GameObject* camera = nullptr;
};

TEST_F(BillboardTest, UpdatesEveryCycleOrOnlyWhenEnabled) {
    struct Case {
        const char* name;
        bool once;
        float expectedAfterTurn;
    };
    for (const Case& c : std::vector<Case>{{"every cycle", false, 50.0f}, {"only once", true, 30.0f}}) {
        SCOPED_TRACE(c.name);
        engine::GameObject* object = engine::GameObject::Create("Board");
        CameraFacingBillboard* board = nullptr;
        {
            engine::SpawnBatch batch;
            board = object->AddComponent<CameraFacingBillboard>();
            board->updateOnlyOnce = c.once;
        }
        board->SetCamera(&camera->transform());
        // SetCamera turns the board straight away in both modes; they differ only once the camera
        // has moved.
        EXPECT_FLOAT_EQ(object->transform().RotationZ(), 30.0f);
        camera->transform().SetRotationZ(50.0f);
        // The repeating board need not follow on the very next frame, so it is given twelve.
        engine::Runtime::RunFrames(12);
        EXPECT_FLOAT_EQ(object->transform().RotationZ(), c.expectedAfterTurn);
        // Back to 30 degrees, which the next row expects at its start.
        camera->transform().SetRotationZ(30.0f);
        engine::Object::DestroyImmediate(object);
    }
}

TEST_F(BillboardTest, BillboardGaugeTurnsToItsCamera) {
    engine::GameObject* object = engine::GameObject::Create("Guage");
    object->AddComponent<engine::RectTransform>();
    {
        engine::SpawnBatch batch;
        object->AddComponent<CameraFacingBillboard>()->updateOnlyOnce = true;
    }
    auto* guage = object->AddComponent<UIBillboardGuage>();
    guage->imgGuage = object->AddComponent<engine::Image>();
    // The camera goes through Initialize to the billboard on the same object, which turns at once,
    // with no frame run.
    guage->Initialize(4, 2, &camera->transform(), "");
    EXPECT_FLOAT_EQ(guage->Fill(), 0.5f);
    EXPECT_FLOAT_EQ(object->transform().RotationZ(), 30.0f);
}

TEST_F(BillboardTest, FloatingTextShowsWithItsOptionThenHidesIntoItsPool) {
    engine::GameObject* poolRoot = engine::GameObject::Create("Pool");
    auto* pool = poolRoot->AddComponent<Vantor::ObjectPool::ObjectPool>();
    // The pool entry and the object below share a name; the test gives the text no other link to
    // this pool.
    pool->LoadPoolItem("FloatingText", engine::ObjectTemplate{}, 0, false);

    engine::GameObject* object = engine::GameObject::Create("FloatingText");
    auto* mesh = object->AddComponent<engine::TextMesh>();
    // Size and colour are set before the text component wakes, because they are the base that an
    // option changes and that a later Show without an option restores.
    mesh->SetCharacterSize(2.0f);
    mesh->SetColor({1, 1, 1, 1});
    UIFloatingText* floating = nullptr;
    {
        engine::SpawnBatch batch;
        floating = object->AddComponent<UIFloatingText>();
        floating->floatingText = mesh;
        floating->floatingTime = 0.5f;
        floating->autoPushToPoolWhenFinish = true;
    }
    int finished = 0;
    floating->Show({1, 2, 3}, "+10", UIFloatingText::TextOption{1.5f, {1, 0, 0, 1}}, nullptr, [&] { ++finished; });
    EXPECT_EQ(object->transform().Position(), (engine::Vector3{1, 2, 3}));
    // The option's 1.5 multiplies the base size of 2 to give 3, while its colour replaces the base
    // colour.
    EXPECT_FLOAT_EQ(mesh->characterSize(), 3.0f);
    EXPECT_EQ(mesh->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(mesh->text(), "+10");
    engine::Runtime::RunFor(engine::Runtime::Seconds(0.4));
    EXPECT_TRUE(object->activeSelf());
    engine::Runtime::RunFor(engine::Runtime::Seconds(0.2));
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(finished, 1);
    // Getting the same object back proves that it was pooled, and takes it out again for the
    // second showing.
    EXPECT_EQ(pool->Pop("FloatingText"), object);

    floating->autoPushToPoolWhenFinish = false;
    // Without an option the base size of 2 and white return, not the values of the last option.
    // The empty callback replaces the earlier one, so finished stays at 1.
    floating->Show({0, 0, 0}, "again", std::nullopt, nullptr, {});
    EXPECT_FLOAT_EQ(mesh->characterSize(), 2.0f);
    EXPECT_EQ(mesh->color(), (engine::Color{1, 1, 1, 1}));
    engine::Runtime::RunFor(engine::Runtime::Seconds(0.6));
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(finished, 1);
}

TEST_F(BillboardTest, FloatingIconShowsItsPictureFacingTheCamera) {
    engine::GameObject* object = engine::GameObject::Create("Icon");
    object->AddComponent<engine::RectTransform>();
    object->AddComponent<CameraFacingBillboard>()->updateOnlyOnce = true;
    auto* image = object->AddComponent<engine::Image>();
    UIFloatingIcon* icon = nullptr;
    {
        engine::SpawnBatch batch;
        icon = object->AddComponent<UIFloatingIcon>();
        icon->imgIcon = image;
        icon->floatingTime = 0.25f;
    }
    bool done = false;
    icon->Show({0, 1, 0}, "icons/coin", &camera->transform(), [&] { done = true; });
    EXPECT_EQ(image->sprite(), "icons/coin");
    // No frame has run: Show itself hands the camera to the billboard.
    EXPECT_FLOAT_EQ(object->transform().RotationZ(), 30.0f);
    engine::Runtime::RunFor(engine::Runtime::Seconds(0.3));
    EXPECT_TRUE(done);
    EXPECT_FALSE(object->activeSelf());
}

} // namespace
