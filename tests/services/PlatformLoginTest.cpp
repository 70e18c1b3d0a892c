/*
 * Checks the login that makes a player's account, a user id with a secret credential, and keeps it
 * in the device's preferences. A second PlatformLogin over the same preferences stands for the
 * next run of the game, and a new set of preferences for another device. The tests follow an
 * account from its creation through restart, withdrawal, unreadable records, provider sign-in and
 * the linking of a guest. Outcomes arrive through callbacks, which have to run before the login
 * call returns. Several tests also search the log for the credential, which must not appear there.
 */
#include "services/PlatformLogin.h"

#include "engine/EngineTestFixture.h"
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace Services {
namespace {

// Runs on preferences held in memory, so a test touches the disk only if it opens a file itself.
class PlatformLoginTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::UseMemory();
    }

    // Logs in and gives what the callback heard (none when it was not called).
    static std::optional<bool> LoginOnce(PlatformLogin& login) {
        // The callback writes to these locals by reference, which works because it runs before
        // Login returns. The counter catches a callback that is skipped as well as one that runs
        // twice.
        std::optional<bool> heard;
        int calls = 0;
        login.Login([&heard, &calls](bool success) {
            heard = success;
            ++calls;
        });
        EXPECT_EQ(calls, 1);
        return heard;
    }

    void ExpectNeverLogged(const std::string& secret) const {
        // An empty text is found in every line, so a missing credential has to fail here as such
        // and not as a leak.
        ASSERT_FALSE(secret.empty());
        for (const auto& line : logLines)
            EXPECT_EQ(line.find(secret), std::string::npos) << "logged: " << line;
    }
};

TEST_F(PlatformLoginTest, AFirstLoginMakesARandomAccount) {
    PlatformLogin login;
    EXPECT_FALSE(login.IsLoggedIn());
    EXPECT_EQ(LoginOnce(login), true);
    EXPECT_TRUE(login.IsLoggedIn());
    // The form of a random (version 4) UUID in lower case: the third group starts with 4 and the
    // fourth with 8, 9, a or b. regex_match wants the whole text to fit, so nothing may stand
    // before or after it.
    EXPECT_TRUE(std::regex_match(login.UserId(), std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-"
                                                            "[0-9a-f]{12}")))
        << login.UserId();
    EXPECT_TRUE(std::regex_match(login.Credential(), std::regex("[0-9a-f]{64}")));
    ExpectNeverLogged(login.Credential());

    // Another device (its own preferences) gets another account.
    engine::PlayerPrefs::UseMemory();
    PlatformLogin other;
    ASSERT_EQ(LoginOnce(other), true);
    EXPECT_NE(other.UserId(), login.UserId());
    EXPECT_NE(other.Credential(), login.Credential());
}

TEST_F(PlatformLoginTest, TheAccountIsKeptUnderItsOwnKeyOnly) {
    PlatformLogin login;
    ASSERT_EQ(LoginOnce(login), true);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(PlatformLogin::PrefsKey));
    // A login must not create any of these keys, so the credential cannot end up among the data
    // kept under them.
    for (const char* storage : {"Preferences", "User", "Currency", "World", "Facility", "Staff", "AreaProduct",
                                "Visitor", "Animal", "Consumables", "DeliveryOrder", "Contents", "Store", "Social"})
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(storage)) << storage;
}

TEST_F(PlatformLoginTest, TheAccountSurvivesARestart) {
    // The process id in the name keeps test runs that overlap from sharing a file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("platform-login-" + std::to_string(getpid()) + ".db");
    // A file left by an earlier run with the same process id would already hold an account.
    std::filesystem::remove(file);
    ASSERT_TRUE(engine::PlayerPrefs::Open(file.string()).ok);
    PlatformLogin first;
    ASSERT_EQ(LoginOnce(first), true);
    // Asserted, since the second login is meant to find what was written to the file.
    ASSERT_TRUE(engine::PlayerPrefs::Close());

    // The next run: a fresh process state reading the same file.
    engine::Runtime::ResetAll();
    ASSERT_TRUE(engine::PlayerPrefs::Open(file.string()).ok);
    PlatformLogin second;
    ASSERT_EQ(LoginOnce(second), true);
    EXPECT_EQ(second.UserId(), first.UserId());
    EXPECT_EQ(second.Credential(), first.Credential());
    ExpectNeverLogged(first.Credential());
    engine::PlayerPrefs::Close();
    std::filesystem::remove(file);
}

TEST_F(PlatformLoginTest, WithdrawalForgetsTheAccount) {
    PlatformLogin login;
    ASSERT_EQ(LoginOnce(login), true);
    // Copied now, because both getters answer an empty text after Withdraw.
    const std::string oldId = login.UserId();
    const std::string oldCredential = login.Credential();

    login.Withdraw();
    EXPECT_FALSE(login.IsLoggedIn());
    EXPECT_EQ(login.UserId(), "");
    EXPECT_EQ(login.Credential(), "");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlatformLogin::PrefsKey));

    // With the record gone, the next login makes a new account and does not bring the old one
    // back.
    PlatformLogin again;
    ASSERT_EQ(LoginOnce(again), true);
    EXPECT_NE(again.UserId(), oldId);
    EXPECT_NE(again.Credential(), oldCredential);
}

TEST_F(PlatformLoginTest, AnUnreadableRecordIsReplacedWithoutQuotingIt) {
    // Each record holds the marker "c0ffee" where a reader's error line would quote it.
    const std::string id = "0a1b2c3d-0000-4000-8000-00000000c0de";
    // 58 letters and the 6 of the marker make 64, so this credential has a valid form and can
    // still be searched for.
    const std::string good = std::string(58, 'a') + "c0ffee";
    struct Case {
        std::string name;
        std::string kept;
    };
    // The upper-case credential has the right length and fails by its case alone. The last case is
    // valid JSON, but an array where an object is needed.
    const std::vector<Case> cases = {
        {"truncated", R"({"userId":")" + id + R"(","credential":"c0ffee)"},
        {"not JSON", "c0ffee c0ffee"},
        {"short credential", R"({"userId":")" + id + R"(","credential":"c0ffee"})"},
        {"upper-case credential", R"({"userId":")" + id + R"(","credential":")" + std::string(58, 'A') + "C0FFEE\"}"},
        {"credential not a text", R"({"userId":")" + id + R"(","credential":12})"},
        {"bad user id", R"({"userId":"c0ffee","credential":")" + good + "\"}"},
        {"no user id", R"({"credential":")" + good + "\"}"},
        {"array", R"(["c0ffee"])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the lines of the previous case, so the "unreadable" found below belongs to this
        // record.
        logLines.clear();
        engine::PlayerPrefs::SetString(PlatformLogin::PrefsKey, c.kept);
        PlatformLogin login;
        ASSERT_EQ(LoginOnce(login), true);
        // Two of the records hold this valid credential beside a bad or missing user id. It must
        // not be carried over: the record is replaced as a whole.
        EXPECT_NE(login.Credential(), good);
        EXPECT_TRUE(Logged("unreadable"));
        ExpectNeverLogged("c0ffee");
        // The search minds upper and lower case, so the marker is looked for in both forms.
        ExpectNeverLogged("C0FFEE");
        // The replacement is what the next login finds.
        PlatformLogin next;
        ASSERT_EQ(LoginOnce(next), true);
        EXPECT_EQ(next.Credential(), login.Credential());
    }

    // The counterpart to the cases: the same layout with a valid id and credential is taken as it
    // stands, so the refusals above come from the defects alone.
    engine::PlayerPrefs::SetString(PlatformLogin::PrefsKey,
                                   R"({"userId":")" + id + R"(","credential":")" + good + "\"}");
    PlatformLogin kept;
    ASSERT_EQ(LoginOnce(kept), true);
    EXPECT_EQ(kept.UserId(), id);
    EXPECT_EQ(kept.Credential(), good);
}

TEST_F(PlatformLoginTest, AMissingCallbackIsSkipped) {
    PlatformLogin login;
    // Calling an empty std::function throws, so Login has to test the callback first and still
    // complete the login.
    login.Login({});
    EXPECT_TRUE(login.IsLoggedIn());
}

} // namespace
// The fixture sits in the unnamed namespace closed above, but its name stays visible in the rest
// of the file.
TEST_F(PlatformLoginTest, TheLocalProvidersSignInKeepTheirAccountAndFailWithACode) {
    using Result = PlatformLogin::Result;
    // Does for providers what LoginOnce does for the plain login: one call of the callback, before
    // LoginProvider returns, on failure as much as on success.
    auto signIn = [](PlatformLogin& login, std::string_view provider) {
        Result heard;
        int calls = 0;
        login.LoginProvider(provider, [&heard, &calls](const Result& result) {
            heard = result;
            ++calls;
        });
        EXPECT_EQ(calls, 1);
        return heard;
    };

    PlatformLogin login;
    EXPECT_FALSE(login.HasKeptAccount());
    const Result unknown = signIn(login, "SomeoneElse");
    EXPECT_FALSE(unknown.success);
    EXPECT_EQ(unknown.errorCode, PlatformLogin::UnknownProvider);
    EXPECT_FALSE(unknown.errorMessage.empty());
    EXPECT_FALSE(login.HasKeptAccount()) << "a refused sign-in keeps nothing";

    const Result first = signIn(login, PlatformLogin::ProviderPetal);
    ASSERT_TRUE(first.success);
    EXPECT_FALSE(first.isGuest);
    EXPECT_EQ(first.userId, login.UserId());
    ExpectNeverLogged(login.Credential());

    // The next run finds the account: without asking, or through the same provider; another provider is refused
    // and the kept account stays.
    PlatformLogin next;
    ASSERT_TRUE(next.HasKeptAccount());
    Result kept;
    next.LoginWithKept([&kept](const Result& result) { kept = result; });
    EXPECT_TRUE(kept.success);
    EXPECT_EQ(kept.userId, first.userId);
    EXPECT_EQ(signIn(next, PlatformLogin::ProviderPetal).userId, first.userId);
    // The kept account belongs to the other provider, so this sign-in is refused and does not
    // replace it.
    const Result other = signIn(next, PlatformLogin::ProviderTown);
    EXPECT_FALSE(other.success);
    EXPECT_EQ(other.errorCode, PlatformLogin::OtherProviderAccount);
    EXPECT_EQ(next.UserId(), first.userId);

    // Without a kept account the attempt without the panel fails.
    next.Withdraw();
    Result none;
    next.LoginWithKept([&none](const Result& result) { none = result; });
    EXPECT_FALSE(none.success);
    EXPECT_EQ(none.errorCode, PlatformLogin::NotSignedIn);
}

TEST_F(PlatformLoginTest, AGuestLinkedToAProviderKeepsItsUserIdAndCredential) {
    using Result = PlatformLogin::Result;
    PlatformLogin login;
    Result guest;
    login.LoginProvider(PlatformLogin::ProviderGuest, [&guest](const Result& result) { guest = result; });
    ASSERT_TRUE(guest.success);
    EXPECT_TRUE(guest.isGuest);
    // Taken before the link, to compare with what a later run reads back.
    const std::string credential = login.Credential();

    Result linked;
    // Linking changes what the account is tied to and not the account: isGuest turns false while
    // the user id stays, so whatever is stored under that id remains the player's.
    login.LinkProvider(PlatformLogin::ProviderTown, [&linked](const Result& result) { linked = result; });
    ASSERT_TRUE(linked.success);
    EXPECT_FALSE(linked.isGuest);
    EXPECT_EQ(linked.userId, guest.userId);

    PlatformLogin again;
    Result kept;
    again.LoginWithKept([&kept](const Result& result) { kept = result; });
    EXPECT_EQ(kept.userId, guest.userId);
    EXPECT_FALSE(kept.isGuest) << "the link is kept";
    EXPECT_EQ(again.Credential(), credential);
    Result relink;
    // An account takes one provider. It is linked to ProviderTown already, so a second link is
    // refused.
    again.LinkProvider(PlatformLogin::ProviderPetal, [&relink](const Result& result) { relink = result; });
    EXPECT_EQ(relink.errorCode, PlatformLogin::AlreadyLinked);
    Result toGuest;
    // A guest sign-in exists, but guest is nothing to link to. The account is linked by now, so
    // the code also shows that the provider is checked before the existing link.
    again.LinkProvider(PlatformLogin::ProviderGuest, [&toGuest](const Result& result) { toGuest = result; });
    EXPECT_EQ(toGuest.errorCode, PlatformLogin::UnknownProvider);
}

} // namespace Services
