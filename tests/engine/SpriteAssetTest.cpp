/*
 * Takes sprites and sprite libraries from a catalogue key to a finished handle, against a small
 * content folder written afresh for each test. The fixture points Paths at that folder, loads the
 * catalogue and registers the loaders; a test then starts a load and runs the runtime until the
 * handle is done. A loaded library gives the key of a sprite, which is fetched by the same route.
 * The last test shows that a missing image and a malformed library both end as Failed.
 */
#include "EngineTestFixture.h"

#include "engine/assets/Assets.h"
#include "engine/core/Paths.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteAssetLoaders.h"
#include "engine/sprite/SpriteLibraryAsset.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class SpriteAssetTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _oldContent = Paths::ContentDir();
        std::string pattern = (fs::temp_directory_path() / "petaltown-sprite-assets-XXXXXX").string();
        // mkdtemp fills in the X's inside pattern and returns that same buffer, so the path is
        // copied into _dir before pattern goes out of scope.
        _dir = mkdtemp(pattern.data());
        fs::create_directories(fs::path(_dir) / "sprites");
        // These bytes are no real image, yet the entry naming them must load: the tests rely on
        // the load not decoding pixels.
        Write("sprites/idle.png", "placeholder image");
        Write("sprites/visitor.json", R"({"name": "visitor", "categories": [
            {"name": "Idle", "labels": [{"name": "Entry", "sprite": "Sprites/Visitor/Idle"}]}]})");
        Write("sprites/broken.json", "[]");
        // Sprites/Visitor/Gone names a file that is not written above, and Libraries/Broken points
        // at a JSON array where the good library is an object.
        Write("catalogue.json", R"({"id": "main", "version": 1, "bundles": [], "entries": [
            {"key": "Sprites/Visitor/Idle", "kind": "Sprite", "bundle": "", "file": "sprites/idle.png", "labels": [],
             "params": {"pixelsPerUnit": 64, "pivot": [0.5, 0]}},
            {"key": "Sprites/Visitor/Gone", "kind": "Sprite", "bundle": "", "file": "sprites/gone.png", "labels": [],
             "params": {}},
            {"key": "Libraries/Visitor", "kind": "SpriteLibrary", "bundle": "", "file": "sprites/visitor.json",
             "labels": [], "params": {}},
            {"key": "Libraries/Broken", "kind": "SpriteLibrary", "bundle": "", "file": "sprites/broken.json",
             "labels": [], "params": {}}]})");
        // The catalogue's file names are relative to this folder, so it has to be set before an
        // entry is loaded.
        Paths::SetContentDir(_dir);
        ASSERT_TRUE(Assets::LoadCatalogue((fs::path(_dir) / "catalogue.json").string()));
        RegisterSpriteAssetLoaders();
    }
    void TearDown() override {
        // Paths outlives the fixture, so the old folder is put back for whichever test runs next.
        Paths::SetContentDir(_oldContent);
        EngineTest::TearDown();
        fs::remove_all(_dir);
    }
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(fs::path(_dir) / relative, std::ios::binary) << text;
    }
    template <typename T> AssetHandle<T> LoadAndWait(const std::string& key) {
        AssetHandle<T> handle = Assets::LoadAssetAsync<T>(key);
        // Even a small local file may not be finished on return; completion has to come from
        // running the runtime.
        EXPECT_FALSE(handle.IsDone());
        // The limit turns a load that never ends into a failed expectation. EXPECT is used since
        // ASSERT cannot return from a function with a result.
        EXPECT_TRUE(Runtime::RunUntil([&handle] { return handle.IsDone(); }, 10));
        return handle;
    }

    std::string _oldContent;
    std::string _dir;
};

TEST_F(SpriteAssetTest, LibrariesAndSpritesLoadThroughTheCatalogue) {
    auto library = LoadAndWait<SpriteLibraryAsset>("Libraries/Visitor");
    ASSERT_EQ(library.Status(), AsyncStatus::Succeeded);
    ASSERT_TRUE(library.Result());
    EXPECT_EQ(library.Result()->GetSprite("Idle", "Entry"), "Sprites/Visitor/Idle");

    // The library holds only the sprite's key, so the sprite itself needs a second load.
    auto sprite = LoadAndWait<Sprite>(library.Result()->GetSprite("Idle", "Entry"));
    ASSERT_EQ(sprite.Status(), AsyncStatus::Succeeded);
    EXPECT_EQ(sprite.Result()->key, "Sprites/Visitor/Idle");
    EXPECT_EQ(sprite.Result()->pixelsPerUnit, 64.0f);
    EXPECT_EQ(sprite.Result()->pivot, Vector2(0.5f, 0.0f));
    EXPECT_TRUE(fs::path(sprite.Result()->file).filename() == "idle.png");
}

TEST_F(SpriteAssetTest, MissingImagesAndBrokenLibrariesFailTheirLoads) {
    struct Case {
        const char* key;
        bool library;
    };
    for (const Case& c : {Case{"Sprites/Visitor/Gone", false}, Case{"Libraries/Broken", true}}) {
        SCOPED_TRACE(c.key);
        // The two handle types differ, so the choice is made between their statuses.
        AsyncStatus status =
            c.library ? LoadAndWait<SpriteLibraryAsset>(c.key).Status() : LoadAndWait<Sprite>(c.key).Status();
        EXPECT_EQ(status, AsyncStatus::Failed);
    }
    EXPECT_TRUE(Logged("Sprite::Load: Sprites/Visitor/Gone has no image"));
}

} // namespace
