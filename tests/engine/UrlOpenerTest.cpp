#include "engine/EngineTestFixture.h"

#include "engine/web/IUrlOpener.h"
#include "engine/web/NullUrlOpener.h"
#include "engine/web/UrlOpener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class RecordingOpener : public engine::IUrlOpener {
public:
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return accept;
    }
    std::vector<std::string> opened;
    bool accept = true;
};

class UrlOpenerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::UrlOpener::SetOpener(opener);
    }
    void TearDown() override {
        engine::UrlOpener::SetOpener(nullptr);
        EngineTest::TearDown();
    }
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
};

// Only whole web addresses reach the system; everything else, which could start a program or read a file, is
// refused with a warning and never handed on.
TEST_F(UrlOpenerTest, OnlyPlainHttpAndHttpsAddressesReachTheSystem) {
    struct Case {
        const char* url;
        bool opens;
    };
    for (const Case& c :
         {Case{"https://games.example/petaltown?channel=menu_1", true}, Case{"http://example.org/", true},
          Case{"HTTPS://Example.org/Page", true}, Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
          Case{"steam://run/1", false}, Case{"mailto:someone@example.org", false}, Case{"https://", false},
          Case{"https:///path", false}, Case{"https://example.org/a b", false},
          Case{"https://example.org/\n--flag", false}, Case{"--help", false}, Case{"", false}}) {
        SCOPED_TRACE(c.url);
        opener->opened.clear();
        logLines.clear();
        EXPECT_EQ(engine::UrlOpener::Open(c.url), c.opens);
        EXPECT_EQ(opener->opened.size(), c.opens ? 1u : 0u);
        EXPECT_EQ(Logged("refused to open"), !c.opens);
    }
}

TEST_F(UrlOpenerTest, AnOpenTheSystemRefusesIsLoggedAndReportedAsFailed) {
    opener->accept = false;
    EXPECT_FALSE(engine::UrlOpener::Open("https://example.org/"));
    EXPECT_EQ(opener->opened.size(), 1u);
    EXPECT_TRUE(Logged("could not open https://example.org/"));
}

TEST_F(UrlOpenerTest, WithoutAnOpenerTheAddressOnlyGoesToTheLog) {
    engine::UrlOpener::SetOpener(nullptr);
    auto* null = dynamic_cast<engine::NullUrlOpener*>(&engine::UrlOpener::Current());
    ASSERT_NE(null, nullptr);
    EXPECT_TRUE(engine::UrlOpener::Open("https://example.org/page"));
    EXPECT_EQ(null->Opened(), std::vector<std::string>{"https://example.org/page"});
    EXPECT_TRUE(Logged("not opened: https://example.org/page"));
}

} // namespace
