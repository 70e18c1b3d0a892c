/*
 * Pins down the formats the asset code reads and writes: digests, bundles, the catalogue and
 * references inside records. The tests call the engine on values held in memory, so no frames are
 * stepped. The two refusal tests walk tables of spoiled inputs and want both a false result and a
 * reported reason.
 */
#include "engine/EngineTestFixture.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/Sha256.h"
#include "engine/json/Json.h"

#include <string>
#include <vector>

namespace {

using engine::BundleArchive;

// The digest comes back as 64 lower-case hex digits, the form the catalogue test below needs for a
// bundle's hash.
TEST(AssetFormatsTest, Sha256MatchesKnownDigests) {
    EXPECT_EQ(engine::Sha256::OfText(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(engine::Sha256::OfText("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(AssetFormatsTest, BundlesKeepEveryByteOfTheirFiles) {
    // The binary file gives its length of 8, since a string built from the literal alone would
    // stop at the leading zero byte. Its bytes imitate the format, with blank lines and a "12 x"
    // that looks like a count and a path, so Unpack must go by the count and not look for line
    // ends.
    std::vector<BundleArchive::File> files = {
        {"a.txt", "plain"},
        {"deep/er/b.bin", std::string("\0\n\n12 x\n", 8)},
        {"empty.txt", ""},
    };
    std::vector<BundleArchive::File> back;
    std::string error;
    ASSERT_TRUE(BundleArchive::Unpack(BundleArchive::Pack(files), back, error)) << error;
    EXPECT_EQ(back, files);
}

TEST(AssetFormatsTest, MalformedOrEscapingBundlesAreRefused) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::string header = "petaltown-bundle 1\n";
    // A file is its byte count, a space, its path, a line end, its bytes and one more line end.
    // After "1 a" the byte x is taken and a line end must follow, so "xy" fails at y; "10 a" asks
    // for ten bytes where two remain. In "a/../../b" the first ".." cancels a and the second
    // climbs above the root.
    const std::vector<Case> cases = {
        {"no header", "1 a\nx\n"},
        {"parent path", header + "1 ../a\nx\n"},
        {"absolute path", header + "1 /etc/a\nx\n"},
        {"inner parent", header + "1 a/../../b\nx\n"},
        {"empty part", header + "1 a//b\nx\n"},
        {"backslash", header + "1 a\\b\nx\n"},
        {"count beyond the end", header + "10 a\nx\n"},
        {"missing separator after the bytes", header + "1 a\nxy"},
        {"count not a number", header + "one a\nx\n"},
        {"same path twice", header + "1 a\nx\n1 a\ny\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BundleArchive::File> out;
        std::string error;
        EXPECT_FALSE(BundleArchive::Unpack(c.bytes, out, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(AssetFormatsTest, CatalogueChecksNamesPathsKeysAndHashes) {
    const std::string goodHash = engine::Sha256::OfText("x");
    // Builds a new catalogue on each call, so what one case spoils cannot reach the next. Entry 0
    // lives in the bundle and entry 1 is a loose file with an empty bundle name.
    auto valid = [&] {
        engine::AssetCatalogue c;
        c.bundles.push_back({"world.bundle", 10, goodHash});
        c.entries.push_back(engine::AssetEntry{"a", "Text", "world.bundle", "a.txt", {"world"}, nullptr});
        c.entries.push_back(engine::AssetEntry{"b", "Text", "", "texts/b.txt", {}, nullptr});
        return c;
    };
    struct Case {
        const char* name;
        void (*spoil)(engine::AssetCatalogue&);
    };
    // The upper-case hash still has 64 hex digits, so only its letter case is wrong; the short one
    // has 63.
    const std::vector<Case> cases = {
        {"entry names an unknown bundle", [](engine::AssetCatalogue& c) { c.entries[0].bundle = "other.bundle"; }},
        {"entry file climbs out", [](engine::AssetCatalogue& c) { c.entries[1].file = "../secret"; }},
        {"entry file absolute", [](engine::AssetCatalogue& c) { c.entries[1].file = "/etc/passwd"; }},
        {"key twice", [](engine::AssetCatalogue& c) { c.entries[1].key = "a"; }},
        {"key empty", [](engine::AssetCatalogue& c) { c.entries[1].key = ""; }},
        {"kind empty", [](engine::AssetCatalogue& c) { c.entries[1].kind = ""; }},
        {"bundle name with a folder", [](engine::AssetCatalogue& c) { c.bundles[0].name = "x/world.bundle"; }},
        {"bundle hash upper case", [](engine::AssetCatalogue& c) { c.bundles[0].sha256[0] = 'A'; }},
        {"bundle hash short", [](engine::AssetCatalogue& c) { c.bundles[0].sha256.pop_back(); }},
        {"bundle size negative", [](engine::AssetCatalogue& c) { c.bundles[0].size = -1; }},
        {"bundle listed twice", [](engine::AssetCatalogue& c) { c.bundles.push_back(c.bundles[0]); }},
    };
    std::vector<std::string> problems;
    // The unspoiled catalogue must pass first, or the refusals below could come from the base and
    // not from the change.
    EXPECT_TRUE(engine::AssetCatalogue::Validate(valid(), problems));
    EXPECT_TRUE(problems.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::AssetCatalogue catalogue = valid();
        c.spoil(catalogue);
        std::vector<std::string> found;
        EXPECT_FALSE(engine::AssetCatalogue::Validate(catalogue, found));
        EXPECT_FALSE(found.empty());
    }
}

TEST(AssetFormatsTest, CatalogueFileLayout) {
    engine::AssetCatalogue c;
    c.version = 3;
    c.bundles.push_back({"w.bundle", 12, std::string(64, 'a')});
    c.entries.push_back(engine::AssetEntry{"k", "Sprite", "w.bundle", "k.png", {"world"}, {{"pivot", 0.5}}});
    // Compared as one exact string, so field order, nesting and the lack of spaces all count. The
    // id is not set above and comes out as its default, "main".
    EXPECT_EQ(engine::Json::ToJson(c),
              R"({"id":"main","version":3,"bundles":[{"name":"w.bundle","size":12,"sha256":")" + std::string(64, 'a') +
                  R"("}],"entries":[{"key":"k","kind":"Sprite","bundle":"w.bundle","file":"k.png",)"
                  R"("labels":["world"],"params":{"pivot":0.5}}]})");
}

struct HoldsReference {
    engine::AssetReference clip;
    std::vector<engine::AssetReference> more;
    ENGINE_RECORD(HoldsReference, clip, more)
};

TEST(AssetFormatsTest, AnAssetReferenceIsItsKeyTextInRecords) {
    HoldsReference record;
    record.clip = engine::AssetReference("bgm_01");
    // The default-made reference has an empty key and must still keep its place in the list.
    record.more = {engine::AssetReference("a"), engine::AssetReference()};
    EXPECT_EQ(engine::Json::ToJson(record), R"({"clip":"bgm_01","more":["a",""]})");

    auto back = engine::Json::FromJson<HoldsReference>(R"({"clip":"bgm_02","more":["x"]})", engine::JsonMode::Strict);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value.clip.key, "bgm_02");
    EXPECT_TRUE(back.value.clip.RuntimeKeyIsValid());
    ASSERT_EQ(back.value.more.size(), 1u);
    EXPECT_EQ(back.value.more[0].key, "x");

    EXPECT_FALSE(engine::Json::FromJson<HoldsReference>(R"({"clip":7})", engine::JsonMode::Strict).ok());
}

} // namespace
