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

} // namespace
