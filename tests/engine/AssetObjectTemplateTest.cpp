/*
 * Exercises building object trees from templates named in the catalogue. SetUp registers one
 * builder, writes the template files and publishes their entries; most tests then ask by key and
 * step frames until the operation ends. The last test loads the template itself and builds from it
 * directly, with no wait between the builds.
 */
#include "engine/AssetTestBundles.h"
#include "engine/EngineTestFixture.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/time/Runtime.h"

#include <string>

namespace {

using engine::AsyncStatus;
using engine::GameObject;
using engine::ObjectTemplates;

class AssetObjectTemplateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Absent params fall back to the name "Crate" and no slots, so the number of children
        // shows which params reached the builder: 3 for "crate", 1 for "inline".
        ObjectTemplates::RegisterBuilder("TestCrate", [](const engine::JsonValue& params, GameObject* parent) {
            GameObject* crate = GameObject::Create(params.value("name", std::string("Crate")), parent);
            for (int i = 0; i < params.value("slots", 0); ++i)
                GameObject::Create("Slot", crate);
            return crate;
        });
        AssetTestBundles::WriteText(folder.content / "templates" / "crate.json",
                                    R"({"kind":"ObjectTemplate","builder":"TestCrate",)"
                                    R"("params":{"name":"BigCrate","slots":3}})");
        AssetTestBundles::WriteText(folder.content / "templates" / "unknown.json",
                                    R"({"kind":"ObjectTemplate","builder":"NoSuchBuilder"})");
        AssetTestBundles::WriteText(folder.content / "templates" / "notatemplate.json",
                                    R"({"kind":"Sprite","builder":"TestCrate"})");
        // Every entry here claims the kind ObjectTemplate; for "wrongkind" the mismatch lies in
        // the file's own "kind".
        folder.AddEntry("crate", "ObjectTemplate", "", "templates/crate.json");
        // With neither bundle nor file, the entry's params hold the whole template, including the
        // nested params for the builder.
        folder.AddEntry("inline", "ObjectTemplate", "", "", {},
                        {{"kind", "ObjectTemplate"}, {"builder", "TestCrate"}, {"params", {{"slots", 1}}}});
        folder.AddEntry("unknown", "ObjectTemplate", "", "templates/unknown.json");
        folder.AddEntry("wrongkind", "ObjectTemplate", "", "templates/notatemplate.json");
        folder.Publish();
    }
    bool RunUntilDone(const engine::AsyncOperation& operation) {
        // The limit of 120 frames turns an operation that does not end into a failed test and not
        // a hang. One that is already done runs no frame.
        for (int i = 0; i < 120 && !operation.IsDone(); ++i) {
            engine::Runtime::Step();
            engine::Assets::Update();
        }
        return operation.IsDone();
    }

    // Made with the fixture, before SetUp runs, so the paths already point at it there.
    AssetTestBundles folder;
};

TEST_F(AssetObjectTemplateTest, InstantiateBuildsTheTreeUnderTheParentOnALaterFrame) {
    GameObject* parent = GameObject::Create("Parent");
    auto handle = ObjectTemplates::InstantiateAsync("crate", parent);
    // The call itself must build nothing; the tree may appear only once frames are stepped.
    EXPECT_FALSE(handle.IsDone());
    EXPECT_TRUE(parent->Children().empty());

    ASSERT_TRUE(RunUntilDone(handle));
    EXPECT_EQ(handle.Status(), AsyncStatus::Succeeded) << handle.Error();
    GameObject* made = handle.Result();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "BigCrate");
    EXPECT_EQ(made->Parent(), parent);
    EXPECT_EQ(made->Children().size(), 3u);
}

TEST_F(AssetObjectTemplateTest, AnEntryWithoutAFileCarriesItsTemplateInItsParams) {
    auto handle = ObjectTemplates::InstantiateAsync("inline");
    ASSERT_TRUE(RunUntilDone(handle));
    ASSERT_NE(handle.Result(), nullptr);
    EXPECT_EQ(handle.Result()->Name(), "Crate");
    EXPECT_EQ(handle.Result()->Children().size(), 1u);
}

TEST_F(AssetObjectTemplateTest, InstantiationsThatCannotBeMadeFail) {
    struct Case {
        const char* key;
        bool destroyParent;
    };
    // "crate" is a good entry that the first test builds, so here the destroyed parent is what
    // makes it fail. The parent goes after the request and before the first frame.
    for (const Case& c :
         {Case{"missing", false}, Case{"unknown", false}, Case{"wrongkind", false}, Case{"crate", true}}) {
        SCOPED_TRACE(c.key);
        GameObject* parent = GameObject::Create("Parent");
        auto handle = ObjectTemplates::InstantiateAsync(c.key, parent);
        if (c.destroyParent)
            engine::Object::Destroy(parent);
        ASSERT_TRUE(RunUntilDone(handle));
        EXPECT_EQ(handle.Status(), AsyncStatus::Failed);
        EXPECT_EQ(handle.Result(), nullptr);
    }
}

TEST_F(AssetObjectTemplateTest, ALoadedTemplateBuildsAgainAndAgain) {
    auto load = engine::Assets::LoadAssetAsync<engine::ObjectTemplate>("crate");
    ASSERT_TRUE(RunUntilDone(load));
    ASSERT_NE(load.Result(), nullptr);
    EXPECT_EQ(load.Result()->builder, "TestCrate");
    // One loaded template serves both builds, so building must not use it up.
    GameObject* first = ObjectTemplates::Instantiate(*load.Result());
    GameObject* second = ObjectTemplates::Instantiate(*load.Result());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
}

} // namespace
