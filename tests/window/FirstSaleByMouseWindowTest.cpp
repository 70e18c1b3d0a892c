#include "ExpectGlyphs.h"
#include "ui/FirstSaleScript.h"

#include "game/dev/UIClicker.h"

#include "engine/sdl/Screenshot.h"
#include "engine/sdl/SyntheticEvents.h"
#include "engine/sdl/WindowSession.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The scripted first sale in the offscreen window: every click and touch is a device event put into the window's
// queue, mapped from the screen point to window points as the system reports them. With PETALTOWN_SHOTS_DIR set,
// the last frame is kept there as first_sale.png for a person to look at.
class FirstSaleByMouseWindowTest : public FirstSaleScript {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        FirstSaleScript::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "petaltown-window-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        session = std::make_unique<engine::WindowSession>();
        engine::WindowSessionOptions options;
        options.audio = false;
        ASSERT_TRUE(session->Start(options));
        ASSERT_TRUE(session->GetWindow().IsOffscreen());
    }
    void TearDown() override {
        if (session)
            session->Stop();
        session.reset();
        std::error_code error;
        std::filesystem::remove_all(dir, error);
        FirstSaleScript::TearDown();
    }

    ::testing::AssertionResult Press(std::string_view path) override {
        const UIClicker::Reach reach = UIClicker::Check(path);
        if (!reach)
            return ::testing::AssertionFailure() << reach.reason;
        Touch(reach.centre);
        return ::testing::AssertionSuccess();
    }
    // Down and up at the point, a frame after each, through the window's event queue.
    void Touch(engine::Vector2 point) override {
        const engine::Vector2 at = session->GetWindow().PointMapping().ScreenToWindow(point);
        const engine::Window& window = session->GetWindow();
        engine::SyntheticEvents::MouseMotion(window, at.x, at.y);
        engine::SyntheticEvents::MouseButton(window, at.x, at.y, true);
        engine::Runtime::Step();
        engine::SyntheticEvents::MouseButton(window, at.x, at.y, false);
        engine::Runtime::Step();
    }

    engine::PixelImage Capture() {
        engine::Runtime::Step();
        const std::string path = (dir / "frame.png").string();
        EXPECT_TRUE(session->SaveScreenshot(path));
        if (const char* shots = std::getenv("PETALTOWN_SHOTS_DIR"); shots != nullptr && *shots != '\0') {
            std::error_code error;
            std::filesystem::copy_file(path, std::filesystem::path(shots) / "first_sale.png",
                                       std::filesystem::copy_options::overwrite_existing, error);
        }
        auto image = engine::Screenshot::Read(path);
        EXPECT_TRUE(image.has_value());
        return image ? *image : engine::PixelImage{};
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::WindowSession> session;
};

TEST_F(FirstSaleByMouseWindowTest, AFreshStartReachesTheFirstSaleByClicksInTheWindowAndTheCounterDrawsTheNewTotal) {
    ASSERT_NO_FATAL_FAILURE(PlayToTheFirstSale());
    // The same run as the headless one, event for event.
    ASSERT_NO_FATAL_FAILURE(ExpectTheGoldenLog(false));

    const engine::PixelImage picture = Capture();
    ASSERT_GT(picture.width, 0);
    EXPECT_EQ(CoinText(), UIManagedItem::FormatAmount(Coins()));
    EXPECT_GT(Coins(), 100) << "the sale's coins are on top of what the hire left";
    ExpectGlyphs(picture, &CoinLabel());
}

} // namespace
