/*
 * Proves that the asset keys named by the shipped content exist in the catalogue, load as the kind
 * of asset their field calls for, and that the bundles, clips and effects behind them are sound.
 * ContentKeys parses the JSON files and Collect walks them, with WantOfField choosing the kind for
 * each text. The fixture switches to an empty data folder and registers the loaders before it
 * initialises Assets. LoadAll then starts the loads, runs frames until they finish and returns the
 * failures as texts, while the remaining tests walk the catalogue entries and bundles directly.
 */
#include "engine/EngineTestFixture.h"

#include "engine/animation/AnimationAssetLoaders.h"
#include "engine/animation/AnimatorControllerAsset.h"
#include "engine/assets/Assets.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/ObjectTemplates.h"
#include "engine/assets/Sha256.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavHeader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/json/JsonValue.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteAssetLoaders.h"
#include "engine/sprite/SpriteLibraryAsset.h"
#include "engine/time/Runtime.h"
#include "vantor/Effect/EffectObject.h"
#include "vantor/Effect/EffectTemplates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What an asset key of the content must load as.
enum class Want { Sprite, SpriteLibrary, Template, Clip, SpriteOrTemplate, Any };

// Binary mode keeps the bytes unchanged, which matters for the bundles read through here. A file
// that cannot be opened gives an empty string, not an error.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every asset key the shipped tables and settings name, with the file and field that names it and what it must be.
struct KeyUse {
    std::string key;
    std::string where;
    Want want;
};

// The checks run from special to general, and the first match wins. An assetReference in
// FacilityTable.json is a sprite library, while the same field in another file falls through to
// the template check, so these two checks must keep their order.
Want WantOfField(const std::string& file, const std::string& field) {
    static const std::set<std::string> sprites = {"icon",  "Icon",         "sprite",       "levelUpSprite",
                                                  "image", "labelSprites", "orderBalloon", "spriteReference"};
    static const std::set<std::string> libraries = {"spriteLibraryAsset", "dressReference"};
    static const std::set<std::string> templates = {"template", "packageTemplate", "objectTemplate"};
    // All texts of UserIconTable.json that reach this point count as sprites, whatever their field
    // is called.
    if (sprites.contains(field) || file == "UserIconTable.json")
        return Want::Sprite;
    if (libraries.contains(field) || (field == "assetReference" && file == "FacilityTable.json"))
        return Want::SpriteLibrary;
    if (templates.contains(field) || field == "assetReference")
        return Want::Template;
    if (field == "music")
        return Want::Clip;
    // The dialogue names its speakers by the key of their character, which for staff and visitors is a template.
    if (field == "character")
        return Want::SpriteOrTemplate;
    // Any means that the field is not known to name assets; Collect then goes by the shape of the
    // text, and LoadAll starts no load for it.
    return Want::Any;
}

// Texts that are no asset keys: localisation keys, banned words, addresses, and the controls a tutorial step
// points at (named by the interface, or object paths).
bool IsNoAssetField(const std::string& file, const std::string& field) {
    // Collect asks this before it looks for a slash. Otherwise a web address in a URL field, which
    // contains slashes, would be taken for an asset key.
    return field == "key" || file == "BannedWordTable.json" || field.find("URL") != std::string::npos ||
           field.find("EMail") != std::string::npos || (file == "DialogueViews.json" && field == "target");
}

void Collect(const engine::JsonValue& node, const std::string& file, const std::string& field,
             std::vector<KeyUse>& out) {
    // An object passes each member's own key down as the field name, while array items inherit the
    // field of their array. So labelSprites with two texts gives two uses, both wanted as sprites.
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it)
            Collect(it.value(), file, it.key(), out);
    } else if (node.is_array()) {
        for (const auto& item : node)
            Collect(item, file, field, out);
    } else if (node.is_string()) {
        const auto& text = node.get_ref<const std::string&>();
        if (text.empty() || IsNoAssetField(file, field))
            return;
        const Want want = WantOfField(file, field);
        // A field not known to name assets still counts when its text is shaped like a key.
        if (want != Want::Any || text.find('/') != std::string::npos)
            out.push_back({text, file + " " + field, want});
    }
}

// The folders are not searched recursively, so a JSON file in a subfolder of tables or settings
// adds no keys.
std::vector<KeyUse> ContentKeys() {
    std::vector<KeyUse> uses;
    for (const char* folder : {"tables", "settings"})
        for (const auto& item : fs::directory_iterator(engine::Paths::Content(folder)))
            if (item.path().extension() == ".json")
                Collect(engine::JsonValue::parse(ReadAll(item.path())), item.path().filename().string(), "", uses);
    return uses;
}

class ShippedCatalogueTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // mkdtemp writes the final name into this buffer, so it must be a writable array and not a
        // pointer to a literal. Each test gets a folder of its own.
        char pattern[] = "/tmp/petaltown-catalogue-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _dataDir = pattern;
        // The previous folder is kept because the setting is global to the engine, and TearDown
        // has to put it back for later tests.
        _oldDataDir = engine::Paths::DataDir();
        engine::Paths::SetDataDir(_dataDir);
        // The loaders and the effect builder are registered first, so that they are in place
        // before Assets is initialised and any test asks for an asset.
        engine::RegisterSpriteAssetLoaders();
        engine::RegisterAnimationAssetLoaders();
        EffectTemplates::RegisterBuilder();
        ASSERT_TRUE(engine::Assets::Initialize());
    }
    void TearDown() override {
        engine::Paths::SetDataDir(_oldDataDir);
        // The error code overload does not throw, so a folder that cannot be removed does not fail
        // the test.
        std::error_code ec;
        fs::remove_all(_dataDir, ec);
        EngineTest::TearDown();
    }

    // Loads every key as its type and reports the keys that fail. Every load answers within a bounded number of
    // frames.
    std::vector<std::string> LoadAll(const std::map<std::string, Want>& wanted) {
        // Handles of different asset types have different C++ types. Wrapping them in two lists of
        // functions lets one loop wait for all of them and another collect their errors.
        std::vector<std::function<std::string()>> checks;
        std::vector<std::function<bool()>> done;
        for (const auto& [key, want] : wanted) {
            // The pointer argument serves only to select T, which is why null pointers are passed
            // below. The two closures hold their own copies of the handle and so can be called
            // after this loop has ended.
            auto add = [&]<class T>(T*) {
                auto handle = engine::Assets::LoadAssetAsync<T>(key);
                done.push_back([handle] { return handle.IsDone(); });
                checks.push_back(
                    [handle, key = key] { return handle.Result() ? std::string() : key + ": " + handle.Error(); });
            };
            // A key that may be a sprite or a template is decided by the kind of its catalogue
            // entry. A key without an entry counts as no template and is tried as a sprite.
            const engine::AssetEntry* entry = engine::Assets::Find(key);
            const bool isTemplate = entry && entry->kind == "ObjectTemplate";
            switch (want) {
            case Want::Sprite:
                add(static_cast<engine::Sprite*>(nullptr));
                break;
            case Want::SpriteLibrary:
                add(static_cast<engine::SpriteLibraryAsset*>(nullptr));
                break;
            case Want::Clip:
                add(static_cast<engine::AudioClip*>(nullptr));
                break;
            case Want::Template:
                add(static_cast<engine::ObjectTemplate*>(nullptr));
                break;
            case Want::SpriteOrTemplate:
                if (isTemplate)
                    add(static_cast<engine::ObjectTemplate*>(nullptr));
                else
                    add(static_cast<engine::Sprite*>(nullptr));
                break;
            // No load is started, so for such a key the caller's look-up in the catalogue is the
            // whole test.
            case Want::Any:
                break;
            }
        }
        // All loads have been started before the first frame runs, so they progress side by side
        // instead of costing a run of frames per key.
        engine::Runtime::RunUntil(
            [&] {
                for (const auto& isDone : done)
                    if (!isDone())
                        return false;
                return true;
            },
            600);
        // A check returns an empty text for a loaded asset, and otherwise the key with the error
        // of its handle.
        std::vector<std::string> failed;
        for (const auto& check : checks)
            if (std::string problem = check(); !problem.empty())
                failed.push_back(problem);
        return failed;
    }

private:
    std::string _dataDir;
    std::string _oldDataDir;
};

TEST_F(ShippedCatalogueTest, EveryAssetKeyTheContentNamesLoadsAsWhatItsFieldNeeds) {
    const std::vector<KeyUse> uses = ContentKeys();
    ASSERT_FALSE(uses.empty());
    std::map<std::string, Want> wanted;
    for (const KeyUse& use : uses) {
        // An expectation, not an assertion, so one run lists all the missing keys together with
        // the file and field that name them.
        EXPECT_NE(engine::Assets::Find(use.key), nullptr) << use.key << " (named by " << use.where << ")";
        auto [it, inserted] = wanted.emplace(use.key, use.want);
        // emplace keeps the first kind noted for a key. A clash is reported when both kinds are
        // definite and differ, for example a key used once as an icon and once as a template. Any
        // and SpriteOrTemplate are left out of this comparison.
        if (!inserted && it->second != use.want && use.want != Want::Any && it->second != Want::Any &&
            it->second != Want::SpriteOrTemplate && use.want != Want::SpriteOrTemplate)
            ADD_FAILURE() << use.key << " is needed as two kinds of asset (" << use.where << ")";
    }
    // Comparing with an empty list makes gtest print the failed keys and their errors, where a
    // check for emptiness would print just false.
    EXPECT_EQ(LoadAll(wanted), std::vector<std::string>{});
}

// Covers references between catalogue entries, which the content files do not mention: the sprites
// inside a library, and the library and animator of an object template.
TEST_F(ShippedCatalogueTest, KeysNamedInsideTheCatalogueResolveToo) {
    std::map<std::string, Want> wanted;
    for (const engine::AssetEntry& entry : engine::Assets::Catalogue().entries) {
        if (entry.kind == "SpriteLibrary") {
            wanted.emplace(entry.key, Want::SpriteLibrary);
            // The library document of an entry without a file is its params.
            if (entry.file.empty() && entry.params.contains("categories"))
                for (const auto& category : entry.params["categories"])
                    for (const auto& label : category["labels"])
                        wanted.emplace(label["sprite"].get<std::string>(), Want::Sprite);
        }
        // A template keeps its builder's settings one level down, under a second params key inside
        // the entry's own params.
        if (entry.kind == "ObjectTemplate" && entry.params.contains("params")) {
            const engine::JsonValue& params = entry.params["params"];
            if (params.contains("spriteLibrary"))
                wanted.emplace(params["spriteLibrary"].get<std::string>(), Want::SpriteLibrary);
            // The controller is looked up and its kind is checked, but it is not added to the keys
            // to load. The assertion guards the access to its kind.
            if (params.contains("animator")) {
                const std::string animator = params["animator"].get<std::string>();
                const engine::AssetEntry* controller = engine::Assets::Find(animator);
                ASSERT_NE(controller, nullptr) << animator;
                EXPECT_EQ(controller->kind, "AnimatorController") << animator;
            }
        }
    }
    EXPECT_EQ(LoadAll(wanted), std::vector<std::string>{});
}

// Labels are compared in one direction: each label in the settings must be carried by some entry,
// but an entry may carry a label that the settings do not list.
TEST_F(ShippedCatalogueTest, EveryEntryCarriesADownloadLabelAndEverySettingsLabelExists) {
    std::set<std::string> carried;
    for (const engine::AssetEntry& entry : engine::Assets::Catalogue().entries) {
        EXPECT_FALSE(entry.labels.empty()) << entry.key;
        carried.insert(entry.labels.begin(), entry.labels.end());
    }
    const auto settings = engine::JsonValue::parse(ReadAll(engine::Paths::Content("settings/DownloadSettings.json")));
    for (const auto& label : settings["downloadLabels"])
        EXPECT_TRUE(carried.contains(label.get<std::string>())) << label;
}

TEST_F(ShippedCatalogueTest, EveryBundleOnTheHostHasTheCataloguesSizeAndHash) {
    const auto& bundles = engine::Assets::Catalogue().bundles;
    // With no bundles the loop would pass without having checked anything.
    ASSERT_FALSE(bundles.empty());
    for (const engine::AssetBundleInfo& bundle : bundles) {
        SCOPED_TRACE(bundle.name);
        const fs::path path = fs::path(engine::Assets::HostDir()) / bundle.name;
        // This is an assertion because file_size throws when the file is missing.
        ASSERT_TRUE(fs::is_regular_file(path));
        EXPECT_EQ(static_cast<int64_t>(fs::file_size(path)), bundle.size);
        EXPECT_EQ(engine::Sha256::OfFile(path.string()).value_or(""), bundle.sha256);
    }
}

TEST_F(ShippedCatalogueTest, EveryClipIsAShortMonoWave) {
    int clips = 0;
    for (const engine::AssetEntry& entry : engine::Assets::Catalogue().entries) {
        if (entry.kind != "AudioClip")
            continue;
        SCOPED_TRACE(entry.key);
        ++clips;
        engine::WavHeader header;
        std::string error;
        // A clip without a bundle is read straight from the content folder. A bundled clip is
        // unpacked in memory, and its header is parsed from the packed bytes.
        if (entry.bundle.empty()) {
            ASSERT_TRUE(engine::WavHeader::ReadFile(engine::Paths::Content(entry.file), header, error)) << error;
        } else {
            const std::string packed = ReadAll(fs::path(engine::Assets::HostDir()) / entry.bundle);
            std::vector<engine::BundleArchive::File> files;
            ASSERT_TRUE(engine::BundleArchive::Unpack(packed, files, error)) << error;
            // This points into files, so that list must stay alive and unchanged until the header
            // has been read.
            const engine::BundleArchive::File* found = nullptr;
            for (const auto& file : files)
                if (file.first == entry.file)
                    found = &file;
            ASSERT_NE(found, nullptr) << "not in bundle " << entry.bundle;
            std::istringstream in(found->second);
            ASSERT_TRUE(engine::WavHeader::Read(in, found->second.size(), header, error)) << error;
        }
        // The accepted format is one channel at 22050 samples per second, with a length above zero
        // and below one second.
        EXPECT_EQ(header.channels, 1);
        EXPECT_EQ(header.sampleRate, 22050u);
        EXPECT_GT(header.LengthSeconds(), 0.0);
        EXPECT_LT(header.LengthSeconds(), 1.0);
    }
    // Fails when no entry has the kind AudioClip, for instance after the kind is renamed, since
    // the loop above would then skip everything.
    EXPECT_GT(clips, 0);
}

TEST_F(ShippedCatalogueTest, TheEffectTemplatesBuildEffectsThatEndAsAuthored) {
    struct Case {
        const char* key;
        bool endsByItself;
    };
    // FxFocus is the one effect here that must still be running when the time is up; the others
    // have to call back within it.
    const std::vector<Case> cases = {{"FxSpawn", true}, {"FxTouch", true}, {"FxFocus", false}, {"Disappear", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const engine::AssetEntry* entry = engine::Assets::Find(c.key);
        ASSERT_NE(entry, nullptr);
        // The entry's params are turned back into text because Parse takes JSON text together with
        // the key.
        auto objectTemplate = engine::ObjectTemplates::Parse(entry->params.dump(), c.key);
        ASSERT_TRUE(objectTemplate.has_value());
        engine::GameObject* made = engine::ObjectTemplates::Instantiate(*objectTemplate);
        ASSERT_NE(made, nullptr);
        auto* effect = made->GetComponent<EffectObject>();
        ASSERT_NE(effect, nullptr);
        EXPECT_NE(effect->RootParticleSystem(), nullptr);
        bool finished = false;
        // The callback refers to the local flag. The object is therefore destroyed, and one more
        // step is run, before the flag goes out of scope at the end of the round.
        effect->Play([&finished] { finished = true; });
        engine::Runtime::RunFor(engine::Runtime::Seconds(5.0));
        EXPECT_EQ(finished, c.endsByItself);
        engine::Object::Destroy(made);
        engine::Runtime::Step();
    }
}

} // namespace
