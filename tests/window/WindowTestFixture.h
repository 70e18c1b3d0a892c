#pragma once

#include "engine/EngineTestFixture.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/WindowSession.h"
#include "engine/sprite/Color.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// A window drawn in memory (SDL's offscreen driver) with the frame loop hooked up, and a folder of its own for
// files. No sound device: the dummy audio driver stands in wherever a test opens one.
class WindowTest : public EngineTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EngineTest::SetUp();
        engine::PlayerPrefs::UseMemory();
        std::string pattern = (std::filesystem::temp_directory_path() / "petaltown-window-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }

    void TearDown() override {
        if (session)
            session->Stop();
        session.reset();
        std::error_code error;
        std::filesystem::remove_all(dir, error);
        EngineTest::TearDown();
    }

    // Opens the window (540 x 1080 points) without sound.
    void OpenWindow() {
        session = std::make_unique<engine::WindowSession>();
        engine::WindowSessionOptions options;
        options.audio = false;
        ASSERT_TRUE(session->Start(options));
        ASSERT_TRUE(session->GetWindow().IsOffscreen());
    }

    // Steps the frame loop `frames` times and reads back the last frame.
    engine::PixelImage Capture(int frames = 1) {
        engine::Runtime::RunFrames(frames);
        const std::string path = (dir / "frame.png").string();
        EXPECT_TRUE(session->SaveScreenshot(path));
        auto image = engine::Screenshot::Read(path);
        EXPECT_TRUE(image.has_value());
        return image ? *image : engine::PixelImage{};
    }

    static int Red(uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
    static int Green(uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
    static int Blue(uint32_t p) { return static_cast<int>(p & 0xFF); }
    // Whether a pixel has the colour, within a step or two of rounding per channel.
    static bool Near(uint32_t p, engine::Color c, int tolerance = 3) {
        auto channel = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
        return std::abs(Red(p) - channel(c.r)) <= tolerance && std::abs(Green(p) - channel(c.g)) <= tolerance &&
               std::abs(Blue(p) - channel(c.b)) <= tolerance;
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::WindowSession> session;
};
