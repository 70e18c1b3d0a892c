/*
 * Checks sorting layers, sprite renderers, library documents and the resolver that links a library
 * to a renderer. Layer lists are read from small JSON files into the static SortingLayers, and
 * renderers turn a layer's place in that list plus their own order into a drawing order. On the
 * library side, a resolver keeps a category and label, looks them up in the nearest library above
 * or beside it, and writes the sprite found into the renderer on its own object. Changing the
 * library's asset runs that lookup again.
 */
#include "EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/sprite/SortingLayers.h"
#include "engine/sprite/SpriteLibrary.h"
#include "engine/sprite/SpriteLibraryAsset.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/sprite/SpriteResolver.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class SpriteTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "petaltown-sprite-XXXXXX").string();
        _dir = mkdtemp(pattern.data());
    }
    void TearDown() override {
        fs::remove_all(_dir);
        EngineTest::TearDown();
    }
    // Replaces a file of the same name, so table cases can reuse layers.json, and returns the full
    // path the loaders take.
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = (fs::path(_dir) / name).string();
        std::ofstream(path) << text;
        return path;
    }
    std::string _dir;
};

// Keeps the list's own order, so a comparison catches a misplaced layer as well as a missing one.
std::vector<std::string> LayerNames() {
    std::vector<std::string> out;
    for (const auto& layer : SortingLayers::Layers())
        out.push_back(layer.name);
    return out;
}

// A layer's value is its position in the file. Back, with id 50, comes first and gets 0; sorting
// by id would have given it 2.
TEST_F(SpriteTest, SortingLayerValuesFollowTheFileOrderNotTheIds) {
    ASSERT_TRUE(SortingLayers::Load(Write("layers.json", R"({"layers": [
        {"name": "Back", "id": 50}, {"name": "Default", "id": 0}, {"name": "Front", "id": 7}]})")));
    struct Case {
        const char* name;
        int id;
        int value;
    };
    const std::vector<Case> cases = {{"Back", 50, 0}, {"Default", 0, 1}, {"Front", 7, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SortingLayers::NameToID(c.name), c.id);
        EXPECT_EQ(SortingLayers::IDToName(c.id), c.name);
        EXPECT_EQ(SortingLayers::GetLayerValueFromID(c.id), c.value);
        EXPECT_EQ(SortingLayers::GetLayerValueFromName(c.name), c.value);
    }
    // Checked before the unknown lookups below, which write to the log.
    EXPECT_TRUE(logLines.empty());

    EXPECT_EQ(SortingLayers::NameToID("Nowhere"), SortingLayers::DefaultID);
    EXPECT_TRUE(Logged("SortingLayers::NameToID: unknown sorting layer \"Nowhere\", Default used"));
    EXPECT_EQ(SortingLayers::IDToName(99), "Default");
    // Unknown ids and names take Default's value, which is 1 here and not 0, because Back stands
    // before it.
    EXPECT_EQ(SortingLayers::GetLayerValueFromID(99), 1);
    EXPECT_EQ(SortingLayers::GetLayerValueFromName("Nowhere"), 1);
}

TEST_F(SpriteTest, SortingLayerFilesAreCleanedUp) {
    struct Case {
        const char* name;
        std::string text;
        bool loaded;
        std::vector<std::string> layers;
    };
    // In the second case the later A repeats a name, B repeats id 1, Default carries id 3, Zero
    // claims Default's id 0 and the last name is empty. Only the first A survives, and Default is
    // then put in front.
    const std::vector<Case> cases = {
        {"Default added in front", R"({"layers": [{"name": "A", "id": 1}]})", true, {"Default", "A"}},
        {"repeats and a false Default left out",
         R"({"layers": [{"name": "A", "id": 1}, {"name": "A", "id": 2}, {"name": "B", "id": 1},
                        {"name": "Default", "id": 3}, {"name": "Zero", "id": 0}, {"name": "", "id": 4}]})",
         true,
         {"Default", "A"}},
        {"not a layer list", "[1, 2]", false, {"Default"}},
        {"not JSON", "{", false, {"Default"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed load does not keep the earlier list: the third case follows one that left
        // Default and A, and must end with Default alone.
        EXPECT_EQ(SortingLayers::Load(Write("layers.json", c.text)), c.loaded);
        EXPECT_EQ(LayerNames(), c.layers);
    }
    EXPECT_FALSE(SortingLayers::Load((fs::path(_dir) / "missing.json").string()));
    EXPECT_EQ(LayerNames(), (std::vector<std::string>{"Default"}));
}

// Loads no file of its own, so it reads the layers present after the base setup. It holds only if
// lists loaded by other tests do not carry over.
TEST_F(SpriteTest, ShippedSortingLayersHoldDefaultAndTheWorldLayers) {
    auto names = LayerNames();
    for (const char* name : {"Default", "Facility", "Character", "DropItem", "Effect"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());
    }
    // Only the relative order is fixed, so other layers may be added between these two.
    EXPECT_LT(SortingLayers::GetLayerValueFromName("Facility"), SortingLayers::GetLayerValueFromName("DropItem"));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(SpriteTest, RendererKeepsItsDrawingState) {
    // The ids run against the file order: Character has id 20 but value 1, Effect has id 10 but
    // value 2. Mixing up id and value therefore shows.
    ASSERT_TRUE(SortingLayers::Load(Write("layers.json", R"({"layers": [
        {"name": "Default", "id": 0}, {"name": "Character", "id": 20}, {"name": "Effect", "id": 10}]})")));
    GameObject* go = GameObject::Create("visitor");
    auto* renderer = go->AddComponent<SpriteRenderer>();
    EXPECT_EQ(renderer->color(), Color::White());
    EXPECT_FALSE(renderer->HasSprite());
    EXPECT_EQ(renderer->sortingLayerName(), "Default");

    renderer->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    // Replaces the alpha alone; the three colour channels set just before must stay.
    renderer->SetAlpha(0.25f);
    EXPECT_EQ(renderer->color(), Color(0.2f, 0.4f, 0.6f, 0.25f));

    renderer->SetSortingLayerName("Character");
    EXPECT_EQ(renderer->sortingLayerID(), 20);
    EXPECT_EQ(renderer->sortingLayerValue(), 1);
    // An unknown name moves the renderer to Default and does not leave it on Character.
    renderer->SetSortingLayerName("Missing");
    EXPECT_EQ(renderer->sortingLayerName(), "Default");
    EXPECT_TRUE(Logged("unknown sorting layer \"Missing\""));
    // The id route has its own warning, which names the game object so the faulty renderer can be
    // found.
    renderer->SetSortingLayerID(12345);
    EXPECT_EQ(renderer->sortingLayerID(), SortingLayers::DefaultID);
    EXPECT_TRUE(Logged("SpriteRenderer::SetSortingLayerID: unknown sorting layer id 12345 on visitor"));

    // A float that was never set reads as zero.
    EXPECT_EQ(renderer->GetFloat("_GhostBlend"), 0.0f);
    renderer->SetFloat("_GhostBlend", 0.5f);
    renderer->EnableKeyword("PIXELATE_ON");
    renderer->EnableKeyword("CLIPPING_ON");
    renderer->DisableKeyword("CLIPPING_ON");
    // Disabling a keyword that was never enabled must not add an entry, so PIXELATE_ON is the only
    // one counted below.
    renderer->DisableKeyword("NEVER_ON");
    EXPECT_EQ(renderer->GetFloat("_GhostBlend"), 0.5f);
    EXPECT_TRUE(renderer->IsKeywordEnabled("PIXELATE_ON"));
    EXPECT_FALSE(renderer->IsKeywordEnabled("CLIPPING_ON"));
    EXPECT_EQ(renderer->Keywords().size(), 1u);
}

TEST_F(SpriteTest, DrawOrderIsLayerValueThenOrderInLayer) {
    ASSERT_TRUE(SortingLayers::Load(Write("layers.json", R"({"layers": [
        {"name": "Default", "id": 0}, {"name": "Character", "id": 20}, {"name": "Effect", "id": 10}]})")));
    GameObject* go = GameObject::Create("sprites");
    auto* a = go->AddComponent<SpriteRenderer>();
    auto* b = go->AddComponent<SpriteRenderer>();
    struct Case {
        const char* name;
        const char* layerA;
        int orderA;
        const char* layerB;
        int orderB;
        bool aFirst;
        bool bFirst;
    };
    // In the first case Effect has value 2 and Character 1, so Character draws first although its
    // order is 100 against -5. Comparing ids, 10 against 20, would give the opposite.
    const std::vector<Case> cases = {
        {"later layer wins over a higher order", "Effect", -5, "Character", 100, false, true},
        {"same layer by order", "Character", 1, "Character", 0, false, true},
        {"equal draws neither before", "Character", 0, "Character", 0, false, false},
        {"Default under Character", "Default", 9, "Character", 0, true, false},
    };
    // Both renderers are reused, so each case sets all four inputs. Asking in both directions
    // shows the comparison is strict: equal renderers must give false twice, as a sort requires.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        a->SetSortingLayerName(c.layerA);
        a->SetSortingOrder(c.orderA);
        b->SetSortingLayerName(c.layerB);
        b->SetSortingOrder(c.orderB);
        EXPECT_EQ(SpriteRenderer::DrawsBefore(*a, *b), c.aFirst);
        EXPECT_EQ(SpriteRenderer::DrawsBefore(*b, *a), c.bFirst);
    }
}

TEST_F(SpriteTest, LibraryDocumentsKeepTheFirstOfRepeatedEntries) {
    // The second Idle block is merged into the first, so Late joins Entry and Blink, while the
    // repeated Entry with v/dup is dropped.
    auto asset = SpriteLibraryAsset::FromJsonText(R"({"name": "visitor", "categories": [
        {"name": "Idle", "labels": [{"name": "Entry", "sprite": "v/idle0"}, {"name": "Entry", "sprite": "v/dup"},
                                    {"name": "Blink", "sprite": "v/idle1"}]},
        {"name": "Empty", "labels": []},
        {"name": "Idle", "labels": [{"name": "Late", "sprite": "v/late"}]}]})",
                                                  "test");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->name, "visitor");
    struct Case {
        const char* category;
        const char* label;
        const char* sprite;
    };
    // A missing label and a missing category both give an empty string.
    const std::vector<Case> cases = {{"Idle", "Entry", "v/idle0"},
                                     {"Idle", "Blink", "v/idle1"},
                                     {"Idle", "Late", "v/late"},
                                     {"Idle", "Missing", ""},
                                     {"Missing", "Entry", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.category) + "/" + c.label);
        EXPECT_EQ(asset->GetSprite(c.category, c.label), c.sprite);
    }
    // A category without labels is still listed, and the repeated Idle appears once, at its first
    // position.
    EXPECT_EQ(asset->GetCategoryNames(), (std::vector<std::string>{"Idle", "Empty"}));
    EXPECT_EQ(asset->GetCategoryLabelNames("Idle"), (std::vector<std::string>{"Entry", "Blink", "Late"}));
    EXPECT_TRUE(Logged("repeats Idle/Entry; the first is kept"));

    EXPECT_FALSE(SpriteLibraryAsset::FromJsonText("[]", "broken"));
    EXPECT_TRUE(Logged("SpriteLibraryAsset::FromJsonText: broken is not a sprite library"));
    EXPECT_FALSE(SpriteLibraryAsset::LoadFile((fs::path(_dir) / "none.json").string()));
}

TEST_F(SpriteTest, ResolverWritesTheLibrarySpriteIntoItsRenderer) {
    auto work = std::make_shared<SpriteLibraryAsset>();
    work->AddOrReplace("Idle", "Entry", "staff/idle");
    work->AddOrReplace("Work", "Entry", "staff/work");
    auto dressed = std::make_shared<SpriteLibraryAsset>();
    // Has the same category and label as work but another sprite, so swapping assets changes the
    // result without touching the resolver.
    dressed->AddOrReplace("Idle", "Entry", "dress/idle");

    GameObject* root = GameObject::Create("staff");
    auto* library = root->AddComponent<SpriteLibrary>();
    // The body is a child of the library's object, so the resolver has to search upwards to find
    // it.
    GameObject* body = GameObject::Create("body", root);
    auto* renderer = body->AddComponent<SpriteRenderer>();
    auto* resolver = body->AddComponent<SpriteResolver>();

    EXPECT_FALSE(resolver->SetCategoryAndLabel("Idle", "Entry")); // no asset yet
    EXPECT_EQ(renderer->sprite(), "");
    // The choice made before there was an asset was remembered, so assigning one fills the
    // renderer without another call.
    library->SetSpriteLibraryAsset(work);
    EXPECT_EQ(renderer->sprite(), "staff/idle");

    struct Case {
        const char* category;
        const char* label;
        bool found;
        const char* sprite;
    };
    // A failed lookup still stores the requested pair and empties the renderer, so staff/work does
    // not linger after Work/Missing.
    const std::vector<Case> cases = {
        {"Work", "Entry", true, "staff/work"},
        {"Work", "Missing", false, ""},
        {"Idle", "Entry", true, "staff/idle"},
        {"", "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.category) + "/" + c.label);
        EXPECT_EQ(resolver->SetCategoryAndLabel(c.category, c.label), c.found);
        EXPECT_EQ(resolver->GetCategory(), c.category);
        EXPECT_EQ(resolver->GetLabel(), c.label);
        EXPECT_EQ(renderer->sprite(), c.sprite);
    }

    // A new asset re-picks the current entry; a resolver without a category leaves a directly set sprite alone.
    resolver->SetCategoryAndLabel("Idle", "Entry");
    library->SetSpriteLibraryAsset(dressed);
    EXPECT_EQ(renderer->sprite(), "dress/idle");
    library->SetSpriteLibraryAsset(work);
    EXPECT_EQ(renderer->sprite(), "staff/idle");
    // Removing the asset clears the sprite too, since the resolver still has a category to look
    // up.
    library->SetSpriteLibraryAsset(nullptr);
    EXPECT_EQ(renderer->sprite(), "");

    // The category is cleared first, because clearing it also empties the renderer and would wipe
    // a sprite set earlier.
    resolver->SetCategoryAndLabel("", "");
    renderer->SetSprite("direct");
    library->SetSpriteLibraryAsset(work);
    // Switching the object off and on gives the resolver another chance to overwrite the sprite;
    // it must not take it.
    body->SetActive(false);
    body->SetActive(true);
    EXPECT_EQ(renderer->sprite(), "direct");
}

TEST_F(SpriteTest, NearestLibraryWinsAndOthersDoNotTouchTheResolver) {
    auto outerAsset = std::make_shared<SpriteLibraryAsset>();
    outerAsset->AddOrReplace("Idle", "Entry", "outer");
    auto innerAsset = std::make_shared<SpriteLibraryAsset>();
    innerAsset->AddOrReplace("Idle", "Entry", "inner");

    GameObject* root = GameObject::Create("facility");
    auto* outer = root->AddComponent<SpriteLibrary>();
    GameObject* part = GameObject::Create("part", root);
    auto* inner = part->AddComponent<SpriteLibrary>();
    auto* renderer = part->AddComponent<SpriteRenderer>();
    auto* resolver = part->AddComponent<SpriteResolver>();
    inner->SetSpriteLibraryAsset(innerAsset);
    resolver->SetCategoryAndLabel("Idle", "Entry");
    // The outer asset is set last on purpose: if a library wrote to resolvers that belong to a
    // nearer one, the sprite would now read outer.
    outer->SetSpriteLibraryAsset(outerAsset);
    EXPECT_EQ(resolver->FindLibrary(), inner);
    EXPECT_EQ(renderer->sprite(), "inner");
}

} // namespace
