/*
 * Checks which sprite key a character is drawn with, given its movement between frames and its
 * animator's state, without drawing anything. KeyFor is asked for each draw and EndFrame closes
 * the frame. Movement shows only against an earlier frame, so the tests ask once at rest and end
 * that frame before they move the object. The sprite itself keeps its Idle key; only the returned
 * key changes.
 */
#include "engine/EngineTestFixture.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/sdl/SpriteStateView.h"
#include "engine/sprite/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::SpriteStateView;

constexpr const char* kIdleKey = "character/animal/bear/look/Idle/Entry";
constexpr const char* kWalkKey = "character/animal/bear/look/Walk/Entry";

// Gives each test a bear with a sprite on its Idle key, created once the catalogue is loaded.
class SpriteStateViewTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A failed assertion here keeps the test's body from running, so _sprite is never used
        // while null.
        ASSERT_TRUE(engine::Assets::LoadCatalogue(engine::Paths::Content("engine/catalogue.json")));
        engine::GameObject* object = engine::GameObject::Create("Bear");
        _sprite = object->AddComponent<engine::SpriteRenderer>();
        _sprite->SetSprite(kIdleKey);
    }

    // Sets an absolute position, so calling it twice with the same x is no step.
    void Move(float x) { _sprite->gameObject().transform().SetPosition({x, 0.0f, 0.0f}); }

    engine::SpriteRenderer* _sprite = nullptr;
};

// A walker keeps its walking picture for a fixed number of frames after its last step, however many cameras draw it
// in each frame: the main camera and a render view both asking must not age the step twice.
TEST_F(SpriteStateViewTest, AStepIsHeldForTheSameFramesWhateverTheCamerasDrawingIt) {
    for (int drawsPerFrame : {1, 2, 3}) {
        SCOPED_TRACE(drawsPerFrame);
        // A new view for each count, so no hold is carried over from the pass before.
        SpriteStateView view;
        Move(0.0f);
        view.KeyFor(*_sprite);
        view.EndFrame();
        // The only step: the bear stands still through all the frames counted below.
        Move(1.0f);
        int walkingFrames = 0;
        // Runs past the end of the hold, so a walking picture that never stopped would be counted
        // and fail.
        for (int frame = 0; frame < SpriteStateView::kWalkHoldFrames + 3; ++frame) {
            std::string shown;
            for (int draw = 0; draw < drawsPerFrame; ++draw) {
                const std::string key = view.KeyFor(*_sprite);
                // The first draw sets the key that the frame's other draws must repeat.
                if (draw > 0) {
                    EXPECT_EQ(key, shown) << "frame " << frame;
                }
                shown = key;
            }
            view.EndFrame();
            if (shown == kWalkKey)
                ++walkingFrames;
        }
        // The frame of the step itself plus the held ones. With a hold of 4, the loop would run 7
        // frames, 5 walking and 2 idle; ageing the step at each draw would shorten that when
        // several cameras draw.
        EXPECT_EQ(walkingFrames, SpriteStateView::kWalkHoldFrames + 1);
    }
}

// The picture the window picks for a character of the world, which keeps it on Idle: Walk while it moves (whatever
// its animator plays), else the category of its animator's state, else Idle.
TEST_F(SpriteStateViewTest, ACharacterIsShownWalkingWorkingOrPayingAsItsStateSays) {
    // The animator plays `state` of `controller`, or is left out when that is null; `shown` is the
    // key expected in the second frame.
    struct Case {
        const char* what;
        std::string idleKey;
        const char* controller;
        const char* state;
        bool moving;
        std::string shown;
    };
    const std::string florist = "character/staff/florist_1/dress_basic/";
    const std::string buyer = "character/visitor/grandma_martha/look/";
    const std::string bear = "character/animal/bear/look/";
    // The rows set movement against state: working at rest gives Work, but working on the move
    // gives Walk. The last row moves too, yet its key has no Idle part to replace and must come
    // back unchanged.
    const std::vector<Case> cases = {
        {"a florist at the workbench", florist + "Idle/Entry", "Staff", "Work", false, florist + "Work/Entry"},
        {"a florist walking to it", florist + "Idle/Entry", "Staff", "Idle", true, florist + "Walk/Entry"},
        {"a florist walking while her animator works", florist + "Idle/Entry", "Staff", "Work", true,
         florist + "Walk/Entry"},
        {"a florist standing by", florist + "Idle/Entry", "Staff", "Idle", false, florist + "Idle/Entry"},
        {"a buyer paying", buyer + "Idle/Entry", "Visitor", "Business", false, buyer + "Business/Entry"},
        {"a buyer walking in", buyer + "Idle/Entry", "Visitor", "Idle", true, buyer + "Walk/Entry"},
        {"an animal eating", bear + "Idle/Entry", "Animal", "Work", false, bear + "Work/Entry"},
        {"a character with no animator", bear + "Idle/Entry", nullptr, nullptr, false, bear + "Idle/Entry"},
        {"a picture that is no character's", "area/flowershop/facility/crate_stand", nullptr, nullptr, true,
         "area/flowershop/facility/crate_stand"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* object = engine::GameObject::Create(c.what);
        auto* sprite = object->AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite(c.idleKey);
        if (c.controller != nullptr) {
            auto* animator = object->AddComponent<engine::Animator>();
            ASSERT_TRUE(animator->SetController(c.controller));
            animator->Play(c.state);
            // Makes sure the state has been entered before the view reads it, so a wrong key can't
            // be blamed on the animator.
            ASSERT_EQ(animator->GetCurrentStateName(0), c.state);
        }
        SpriteStateView view;
        // Lets the view see the object at its starting place; without this frame the move below
        // would have nothing to be compared with.
        view.KeyFor(*sprite);
        view.EndFrame();
        if (c.moving)
            object->transform().SetPosition({0.5f, 0.0f, 0.0f});
        EXPECT_EQ(view.KeyFor(*sprite), c.shown);
    }
}

} // namespace
