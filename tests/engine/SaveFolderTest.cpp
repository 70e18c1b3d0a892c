// The save folder as a player meets it: each way the data folder or preferences.db can be found, and what opening
// the preferences does with it. A permission problem stops with a message naming the path and the reason and
// changes nothing; only damaged contents are moved aside.
#include "engine/EngineTestFixture.h"

#include "engine/core/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

enum class Expect {
    Opens,     // a store on the file; the key written before is read back when there was one
    KeptAside, // the old file is kept as preferences.db.corrupt-... and a fresh one is started
    Stops      // no file is opened; the report names the path and the reason; nothing on disk changed
};

struct SaveCase {
    const char* name;
    // Builds the situation under `root` and gives the data folder to open.
    std::function<fs::path(const fs::path& root)> prepare;
    Expect expect;
    // What the message must say: a path relative to the root, and the system's reason.
    std::string mentionsPath;
    std::string mentionsReason;
    // The case is made with permission bits, which do not stop a user such as root.
    bool needsPermissionBits = false;
};

void PrintTo(const SaveCase& c, std::ostream* out) {
    *out << c.name;
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a bad sector or a stray write leaves: not a database at all.
const std::string kDamaged(8192, '\x5a');
constexpr const char* kKey = "Currency";
constexpr const char* kValue = "{\"coins\":1234}";

// A real save holding the player's progress, in a data folder made for it.
fs::path ValidSave(const fs::path& root) {
    const fs::path dir = root / "petaltown";
    fs::create_directories(dir);
    auto opened = SqlitePrefsStore::Open((dir / PlayerPrefs::DefaultFileName).string());
    EXPECT_TRUE(opened.store);
    if (opened.store) {
        PrefsStore::Changes changes;
        changes.writes[kKey] = PrefValue(std::string(kValue));
        EXPECT_TRUE(opened.store->Apply(changes).ok);
    }
    return dir;
}

void Chmod(const fs::path& path, fs::perms perms) {
    fs::permissions(path, perms, fs::perm_options::replace);
}

// Every name under the root with its mode and bytes, to show that a stopped open changed nothing.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) != 0)
            continue;
        std::string entry = std::to_string(info.st_mode);
        if (S_ISREG(info.st_mode))
            entry += ":" + ReadBytes(it->path());
        files[fs::relative(it->path(), root).string()] = entry;
    }
    return files;
}

// Whether permission bits stop this process: a read-only folder must refuse a new file.
bool PermissionBitsApply(const fs::path& root) {
    const fs::path probe = root / "probe";
    fs::create_directory(probe);
    Chmod(probe, fs::perms::owner_read | fs::perms::owner_exec);
    const int fd = ::open((probe / "file").c_str(), O_CREAT | O_WRONLY, 0600);
    if (fd >= 0)
        ::close(fd);
    Chmod(probe, fs::perms::owner_all);
    fs::remove_all(probe);
    return fd < 0;
}

const fs::perms kReadOnlyFile = fs::perms::owner_read;
const fs::perms kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec;

const std::vector<SaveCase> kCases = {
    {"a missing folder is created", [](const fs::path& root) { return root / "new" / "petaltown"; }, Expect::Opens, "",
     ""},
    {"a valid save opens", ValidSave, Expect::Opens, "", ""},
    {"damaged contents are kept aside",
     [](const fs::path& root) {
         const fs::path dir = root / "petaltown";
         fs::create_directories(dir);
         WriteBytes(dir / "preferences.db", kDamaged);
         return dir;
     },
     Expect::KeptAside, "petaltown/preferences.db", ""},
    {"the data folder is a file",
     [](const fs::path& root) {
         WriteBytes(root / "petaltown", "not a folder");
         return root / "petaltown";
     },
     Expect::Stops, "petaltown", "is not a folder"},
    {"a parent of the data folder is a file",
     [](const fs::path& root) {
         WriteBytes(root / "data", "a file");
         return root / "data" / "petaltown";
     },
     Expect::Stops, "data/petaltown", "could not be created: not a directory"},
    {"a read-only save",
     [](const fs::path& root) {
         const fs::path dir = ValidSave(root);
         Chmod(dir / "preferences.db", kReadOnlyFile);
         return dir;
     },
     Expect::Stops, "petaltown/preferences.db", "cannot be written: permission denied", true},
    {"an unreadable save",
     [](const fs::path& root) {
         const fs::path dir = ValidSave(root);
         Chmod(dir / "preferences.db", fs::perms::owner_write);
         return dir;
     },
     Expect::Stops, "petaltown/preferences.db", "cannot be read: permission denied", true},
    {"a read-only journal beside the save",
     [](const fs::path& root) {
         const fs::path dir = ValidSave(root);
         WriteBytes(dir / "preferences.db-wal", "");
         Chmod(dir / "preferences.db-wal", kReadOnlyFile);
         return dir;
     },
     Expect::Stops, "petaltown/preferences.db-wal", "cannot be written: permission denied", true},
    {"a read-only data folder",
     [](const fs::path& root) {
         const fs::path dir = ValidSave(root);
         Chmod(dir, kReadOnlyFolder);
         return dir;
     },
     Expect::Stops, "petaltown", "cannot be written: permission denied", true},
    {"damaged contents in a read-only folder are left alone",
     [](const fs::path& root) {
         const fs::path dir = root / "petaltown";
         fs::create_directories(dir);
         WriteBytes(dir / "preferences.db", kDamaged);
         Chmod(dir, kReadOnlyFolder);
         return dir;
     },
     Expect::Stops, "petaltown", "cannot be written: permission denied", true},
    {"a data folder that may not be created",
     [](const fs::path& root) {
         fs::create_directory(root / "locked");
         Chmod(root / "locked", kReadOnlyFolder);
         return root / "locked" / "petaltown";
     },
     Expect::Stops, "locked/petaltown", "could not be created: permission denied", true},
};

class SaveFolderTest : public EngineTest, public ::testing::WithParamInterface<SaveCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _savedDataDir = Paths::DataDir();
        std::string pattern = (fs::temp_directory_path() / "petaltown-save-folder-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        PlayerPrefs::Close();
        Paths::SetDataDir(_savedDataDir);
        // Give every folder back its owner's rights so the whole tree can be removed.
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
        EngineTest::TearDown();
    }

    // The error lines logged, without their level.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        const std::string prefix = "error: ";
        for (const std::string& line : logLines)
            if (line.rfind(prefix, 0) == 0)
                errors.push_back(line.substr(prefix.size()));
        return errors;
    }

    fs::path root;

private:
    std::string _savedDataDir;
};

TEST_P(SaveFolderTest, OpeningTheSaveFolder) {
    const SaveCase& c = GetParam();
    if (c.needsPermissionBits && !PermissionBitsApply(root))
        GTEST_SKIP() << "permission bits do not stop this user (root, or a file system without them), so \"" << c.name
                     << "\" cannot be set up here";
    const fs::path dataDir = c.prepare(root);
    ASSERT_FALSE(HasFailure());
    const std::map<std::string, std::string> before = Snapshot(root);
    const bool hadSave = fs::is_regular_file(dataDir / PlayerPrefs::DefaultFileName);
    const bool hadFolder = fs::exists(dataDir);
    logLines.clear();

    Paths::SetDataDir(dataDir.string());
    const PrefsOpenReport report = PlayerPrefs::OpenDefault();
    const std::vector<std::string> errors = Errors();

    for (const std::string& line : errors)
        EXPECT_EQ(line.find("in memory"), std::string::npos) << "no promise the game does not keep: " << line;
    switch (c.expect) {
    case Expect::Opens:
        EXPECT_TRUE(report.ok) << report.error;
        EXPECT_FALSE(report.recovered);
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(PlayerPrefs::GetString(kKey), hadSave ? kValue : "");
        if (!hadFolder) {
            EXPECT_EQ(fs::status(dataDir).permissions() & fs::perms::all, fs::perms::owner_all)
                << "a new data folder is its owner's only";
        }
        break;
    case Expect::KeptAside:
        EXPECT_TRUE(report.ok) << report.error;
        EXPECT_TRUE(report.recovered);
        EXPECT_FALSE(report.accessProblem);
        EXPECT_TRUE(fs::is_regular_file(report.keptAsidePath));
        EXPECT_TRUE(ReadBytes(report.keptAsidePath) == kDamaged) << "kept as it was found";
        EXPECT_NE(report.error.find((root / c.mentionsPath).string()), std::string::npos) << report.error;
        break;
    case Expect::Stops:
        EXPECT_FALSE(report.ok);
        EXPECT_TRUE(report.accessProblem);
        EXPECT_FALSE(report.recovered);
        EXPECT_TRUE(report.keptAsidePath.empty());
        EXPECT_NE(report.error.find((root / c.mentionsPath).string()), std::string::npos) << report.error;
        EXPECT_NE(report.error.find(c.mentionsReason), std::string::npos) << report.error;
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(report.error), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("nothing was changed"), std::string::npos) << errors[0];
        EXPECT_EQ(Snapshot(root), before) << "nothing on disk changed";
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveFolderTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SaveCase>& info) {
                             std::string name;
                             bool upper = true;
                             for (const char* p = info.param.name; *p; ++p) {
                                 if (std::isalnum(static_cast<unsigned char>(*p))) {
                                     name +=
                                         upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
                                     upper = false;
                                 } else {
                                     upper = true;
                                 }
                             }
                             return name;
                         });

} // namespace
} // namespace engine
