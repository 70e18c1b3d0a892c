#include "engine/EngineTestFixture.h"

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/sdl/SpriteStateView.h"
#include "engine/sprite/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::SpriteStateView;

constexpr const char* kIdleKey = "character/animal/bear/look/Idle/Entry";
constexpr const char* kWalkKey = "character/animal/bear/look/Walk/Entry";

class SpriteStateViewTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(engine::Assets::LoadCatalogue(engine::Paths::Content("engine/catalogue.json")));
        engine::GameObject* object = engine::GameObject::Create("Bear");
        _sprite = object->AddComponent<engine::SpriteRenderer>();
        _sprite->SetSprite(kIdleKey);
    }

    void Move(float x) { _sprite->gameObject().transform().SetPosition({x, 0.0f, 0.0f}); }

    engine::SpriteRenderer* _sprite = nullptr;
};

// A walker keeps its walking picture for a fixed number of frames after its last step, however many cameras draw it
// in each frame: the main camera and a render view both asking must not age the step twice.
TEST_F(SpriteStateViewTest, AStepIsHeldForTheSameFramesWhateverTheCamerasDrawingIt) {
    for (int drawsPerFrame : {1, 2, 3}) {
        SCOPED_TRACE(drawsPerFrame);
        SpriteStateView view;
        Move(0.0f);
        view.KeyFor(*_sprite);
        view.EndFrame();
        Move(1.0f);
        int walkingFrames = 0;
        for (int frame = 0; frame < SpriteStateView::kWalkHoldFrames + 3; ++frame) {
            std::string shown;
            for (int draw = 0; draw < drawsPerFrame; ++draw) {
                const std::string key = view.KeyFor(*_sprite);
                if (draw > 0) {
                    EXPECT_EQ(key, shown) << "frame " << frame;
                }
                shown = key;
            }
            view.EndFrame();
            if (shown == kWalkKey)
                ++walkingFrames;
        }
        EXPECT_EQ(walkingFrames, SpriteStateView::kWalkHoldFrames + 1);
    }
}

} // namespace
