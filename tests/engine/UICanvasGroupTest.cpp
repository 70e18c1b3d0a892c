/*
 * Checks how canvas groups combine along a branch of the object tree. The static queries start at
 * an object and walk up through its parents, multiplying the alphas of enabled groups and refusing
 * interaction if one of them does, until a group that ignores its parents ends the walk. One test
 * changes the groups step by step, so each expectation depends on the state left by the lines
 * before it.
 */
#include "engine/EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/time/Runtime.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

namespace {

using engine::CanvasGroup;
using engine::GameObject;

// A leaf two levels under a root; groups are put on the three objects as each case says.
class UICanvasGroupTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = GameObject::Create("root");
        middle = GameObject::Create("middle", root);
        leaf = GameObject::Create("leaf", middle);
        // Groups elsewhere in the scene count for nothing on this branch.
        GameObject::Create("elsewhere")->AddComponent<CanvasGroup>()->SetAlpha(0.1f);
    }

    GameObject* root = nullptr;
    GameObject* middle = nullptr;
    GameObject* leaf = nullptr;
};

TEST_F(UICanvasGroupTest, TheGroupsFromAnObjectUpDecideItsAlphaAndInteraction) {
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*leaf), 1.0f) << "no group on the branch";
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(*leaf));

    auto* top = root->AddComponent<CanvasGroup>();
    top->SetAlpha(0.5f);
    top->SetInteractable(false);
    auto* between = middle->AddComponent<CanvasGroup>();
    between->SetAlpha(0.5f);
    // 0.5 from the root times 0.5 from the middle; the leaf has no group of its own.
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*leaf), 0.25f);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(*leaf)) << "the root's group switches the branch off";

    auto* second = middle->AddComponent<CanvasGroup>();
    second->SetAlpha(0.5f);
    second->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*leaf), 0.25f) << "both groups of the middle count, the root's not";
    // The alpha is 0.25 before and after this change, though from different groups, so interaction
    // is what shows that the root was left out.
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(*leaf));

    second->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*leaf), 0.25f) << "a disabled group neither counts nor ends the walk";
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(*leaf)) << "so the root's group counts again";
    // Queried before the next frame as well as after it: the root's 0.5 is all that remains both
    // times.
    engine::Object::Destroy(between);
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*leaf), 0.5f) << "a destroyed group counts for nothing at once";
    engine::Runtime::Step();
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*leaf), 0.5f);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(*leaf));
}

} // namespace
