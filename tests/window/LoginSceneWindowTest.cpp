#include "WindowTestFixture.h"
#include "scenes/LoginSceneDriver.h"

#include "game/data/StorageContainer.h"

#include "engine/sdl/SyntheticEvents.h"
#include "engine/sdl/WindowSession.h"

#include <memory>
#include <string>

namespace {

using State = LoginSceneMain::State;
using engine::SyntheticEvents;

// The login scene in the window, driven only by the window's own events: clicks on the panels and text typed
// through the input bridge, as a player at the keyboard would.
class LoginSceneWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        OpenWindow();
        driver = std::make_unique<LoginSceneDriver>();
    }
    void TearDown() override {
        driver.reset();
        WindowTest::TearDown();
    }

    // A click at a point of the 1080 x 2160 reference canvas, given from its centre (the window is half as large).
    void ClickAt(float x, float y) {
        const float wx = 270.0f + x * 0.5f;
        const float wy = 540.0f - y * 0.5f;
        SyntheticEvents::MouseButton(session->GetWindow(), wx, wy, true);
        driver->Frame();
        SyntheticEvents::MouseButton(session->GetWindow(), wx, wy, false);
        driver->Frame();
        driver->Frame();
    }

    std::unique_ptr<LoginSceneDriver> driver;
};

TEST_F(LoginSceneWindowTest, APlayerClicksAProviderTypesANicknameAndPlays) {
    driver->LoadOffline();
    ASSERT_TRUE(driver->RunUntilState(State::AuthLogin));
    ASSERT_TRUE(driver->RunUntilOpen(&driver->Providers()));
    // The first provider's button: the panel's box sits 420 below the centre, the button 120 above the box's.
    ClickAt(0.0f, -300.0f);
    ASSERT_TRUE(driver->RunUntilState(State::MakeNickname));
    ASSERT_TRUE(driver->RunUntilOpen(&driver->Nickname()));

    ClickAt(0.0f, 60.0f); // the input field
    ASSERT_TRUE(driver->Nickname().inputNickname.Get()->isFocused());
    SyntheticEvents::TextInput(session->GetWindow(), "Petal");
    SyntheticEvents::TextEditing(session->GetWindow(), "\xE3\x84\xB2");
    driver->Frame();
    EXPECT_EQ(driver->Nickname().inputNickname.Get()->text(), "Petal");
    SyntheticEvents::TextInput(session->GetWindow(), "\xEA\xBD\x83");
    SyntheticEvents::EnterKey(session->GetWindow());
    driver->Frame();
    EXPECT_EQ(driver->Nickname().inputNickname.Get()->text(), "Petal\xEA\xBD\x83");
    ASSERT_TRUE(driver->Nickname().btn.Get()->IsInteractable()) << "the ended edit is valid";

    ClickAt(0.0f, -300.0f); // the confirm button
    ASSERT_TRUE(driver->RunUntilPlayScene());
    EXPECT_EQ(LoginSceneDriver::Data().Storages()->User().Nickname(), "Petal\xEA\xBD\x83");
}

} // namespace
