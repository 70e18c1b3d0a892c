/*
 * Checks that the list a component type keeps of its own instances gives the same answer as a
 * search over all components, in content and in order. One test takes a few objects through
 * creation, hiding, destruction and reset, and compares the two after the changes.
 */
#include "engine/EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/InstanceList.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/time/Runtime.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The member is built with the component's own pointer, which ties it to the list. A derived
// component inherits the member and so is found under this type as well.
class Listed : public engine::Component {
    engine::InstanceList<Listed>::Member _instance{this};
};

class ListedChild : public Listed {};

class InstanceListTest : public EngineTest {
protected:
    // The list answers what the search over every component answers, with and without inactive objects.
    static void ExpectSameAsSearch(const char* when) {
        EXPECT_EQ(engine::InstanceList<Listed>::Find(), engine::FindObjectsOfType<Listed>()) << when;
        EXPECT_EQ(engine::InstanceList<Listed>::Find(true), engine::FindObjectsOfType<Listed>(true)) << when;
    }
};

TEST_F(InstanceListTest, AnswersAsTheSearchOverEveryComponentThroughMakingHidingAndDestroying) {
    auto* first = engine::GameObject::Create("first")->AddComponent<Listed>();
    engine::GameObject* parent = engine::GameObject::Create("parent");
    auto* child = engine::GameObject::Create("child", parent)->AddComponent<ListedChild>();
    auto* last = engine::GameObject::Create("last")->AddComponent<Listed>();
    EXPECT_EQ(engine::InstanceList<Listed>::Find(), (std::vector<Listed*>{first, child, last})) << "made in order";
    ExpectSameAsSearch("made");

    // The child is inactive through its parent alone, so the plain search has to leave it out.
    parent->SetActive(false);
    EXPECT_EQ(engine::InstanceList<Listed>::Find(), (std::vector<Listed*>{first, last}));
    ExpectSameAsSearch("under an inactive parent");
    parent->SetActive(true);

    engine::Object::Destroy(first);
    // Inactive objects are included here, yet the first is missing: a pending destroy counts as
    // gone even before the next step releases it.
    EXPECT_EQ(engine::InstanceList<Listed>::Find(true), (std::vector<Listed*>{child, last}))
        << "gone as soon as its destroy is asked for";
    ExpectSameAsSearch("destroy asked for");
    engine::Runtime::Step();
    ExpectSameAsSearch("destroyed and released");

    auto* again = engine::GameObject::Create("again")->AddComponent<Listed>();
    // A new component goes to the end, even after an earlier entry was released.
    EXPECT_EQ(engine::InstanceList<Listed>::Find(), (std::vector<Listed*>{child, last, again}));
    ExpectSameAsSearch("made after a release");

    engine::Runtime::ResetAll();
    EXPECT_TRUE(engine::InstanceList<Listed>::Find(true).empty()) << "a reset leaves none behind";
}

} // namespace
