#include "engine/EngineTestFixture.h"

#include "engine/assets/Assets.h"
#include "engine/core/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

// The art map (content/art/art.json) against the shipped catalogue: every sprite has a picture drawn by
// scripts/make-art, every glyph it names is in the emoji font, rows of one kind look apart, and the drawing gives
// the same bytes on every run.
namespace {

namespace fs = std::filesystem;

struct CommandRun {
    int status = -1;
    std::string output;
};

// Runs a command with its standard error joined to its output.
CommandRun RunCommand(const std::string& command) {
    CommandRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return run;
    std::array<char, 4096> buffer{};
    size_t got = 0;
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string MakeArt() {
    return std::string(PETALTOWN_ART_PYTHON) + " " + PETALTOWN_SOURCE_DIR + "/scripts/make-art";
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The pictures under a folder, by their path relative to it.
std::vector<std::string> PicturesUnder(const fs::path& root) {
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".png")
            out.push_back(fs::relative(entry.path(), root).string());
    std::sort(out.begin(), out.end());
    return out;
}

class ArtMapTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(engine::Assets::LoadCatalogue(engine::Paths::Content("engine/catalogue.json")));
    }
};

TEST_F(ArtMapTest, EverySpriteOfTheCatalogueIsDrawnByTheMap) {
    int drawn = 0;
    for (const engine::AssetEntry& entry : engine::Assets::Catalogue().entries) {
        if (entry.kind == "PlaceholderSprite")
            ADD_FAILURE() << entry.key
                          << ": the art map (content/art/art.json) has no way to draw it; add a rule or a subject "
                             "and run scripts/make-catalogue";
        if (entry.kind != "ArtSprite")
            continue;
        ++drawn;
        EXPECT_EQ(entry.file, entry.key + ".png") << entry.key;
        EXPECT_TRUE(entry.params.contains("size") && entry.params.contains("pivot")) << entry.key;
    }
    EXPECT_GT(drawn, 1000);
}

TEST_F(ArtMapTest, EveryGlyphIsInTheFontAndNoTwoRowsOfOneKindLookAlike) {
    const CommandRun check = RunCommand(MakeArt() + " --check");
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output, "");
}

// The build draws the art once; a second drawing into a folder of its own must give the same bytes, picture by
// picture (with no art built yet, two drawings are compared).
TEST_F(ArtMapTest, TheDrawingIsTheSameOnEveryRun) {
    std::string pattern = (fs::temp_directory_path() / "petaltown-art-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path fresh = pattern;
    fs::path built = engine::Paths::ArtDir();
    if (!fs::is_regular_file(built / ".stamp")) {
        built = fresh / "first";
        const CommandRun first = RunCommand(MakeArt() + " --out " + built.string());
        ASSERT_EQ(first.status, 0) << first.output;
    }
    const CommandRun again = RunCommand(MakeArt() + " --out " + (fresh / "again").string());
    ASSERT_EQ(again.status, 0) << again.output;

    const std::vector<std::string> expected = PicturesUnder(built);
    const std::vector<std::string> drawn = PicturesUnder(fresh / "again");
    EXPECT_EQ(drawn, expected);
    int differing = 0;
    for (const std::string& picture : drawn)
        if (ReadAll(built / picture) != ReadAll(fresh / "again" / picture) && ++differing <= 5)
            ADD_FAILURE() << picture << " differs between two drawings";
    EXPECT_EQ(differing, 0);
    std::error_code error;
    fs::remove_all(fresh, error);
}

// The map is read strictly: a field or section the drawing does not know is an error that names it and the place,
// never quietly skipped. Each case makes one such slip in a copy of the shipped map.
TEST_F(ArtMapTest, AnUnknownFieldOrSectionIsRejectedNamingIt) {
    struct Slip {
        const char* what;
        std::string from, to, named;
    };
    const std::vector<Slip> slips = {
        {"a top-level section", "{\n  \"font\"", "{\n  \"costumes\": {},\n  \"font\"",
         "art.json: unknown field costumes"},
        {"a look's field", "\"grandma_martha\": { ", "\"grandma_martha\": { \"colour\": \"#FF0000\", ",
         "art.json: visitors/grandma_martha has an unknown field colour"},
        {"a rule's field", "\"recipe\": \"character\",", "\"recipe\": \"character\", \"colour\": 1,",
         "has an unknown field colour"},
        {"a rule's section", "\"subject\": \"visitors/{name}\"", "\"subject\": \"costumes/{name}\"",
         "names an unknown section costumes"},
        {"a rule's recipe", "\"recipe\": \"character\"", "\"recipe\": \"sketch\"", "has an unknown recipe sketch"},
    };
    const std::string shipped = ReadAll(fs::path(PETALTOWN_SOURCE_DIR) / "content/art/art.json");
    ASSERT_FALSE(shipped.empty());
    std::string pattern = (fs::temp_directory_path() / "petaltown-artmap-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const std::string load = std::string(PETALTOWN_ART_PYTHON) + " -c \"import sys; sys.path.insert(0, '" +
                             PETALTOWN_SOURCE_DIR + "/scripts'); import artmap; artmap.load(sys.argv[1])\" ";

    std::ofstream(folder / "shipped.json", std::ios::binary) << shipped;
    const CommandRun clean = RunCommand(load + (folder / "shipped.json").string());
    EXPECT_EQ(clean.status, 0) << "the shipped map loads: " << clean.output;
    for (const Slip& slip : slips) {
        SCOPED_TRACE(slip.what);
        std::string changed = shipped;
        const size_t at = changed.find(slip.from);
        ASSERT_NE(at, std::string::npos) << slip.from;
        changed.replace(at, slip.from.size(), slip.to);
        const fs::path file = folder / "slip.json";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << changed;
        const CommandRun run = RunCommand(load + file.string());
        EXPECT_NE(run.status, 0) << run.output;
        EXPECT_NE(run.output.find(slip.named), std::string::npos) << run.output;
    }
    std::error_code error;
    fs::remove_all(folder, error);
}

} // namespace
