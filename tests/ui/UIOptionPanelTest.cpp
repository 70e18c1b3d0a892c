/*
 * Drives the options panel with mouse clicks in a running game and checks both what it shows and
 * what reaches the preferences storage. Each panel test enters through the main panel's dropdown,
 * then works on children of the panel's body. Coupons take a longer path: the typed code goes to
 * the publisher's SDK, an answer comes back in a later frame, and a known key is turned into a
 * grant that opens the reward popup. Redeemed codes and the selected language live outside the
 * panel, so the fixture resets them around each test.
 */
#include "ui/MainPanelFixture.h"

#include "game/ui/account/UIAccountWithdrawPopup.h"
#include "game/ui/option/UIInputCoupon.h"
#include "game/ui/option/UILanguageSelector.h"
#include "game/ui/option/UIOptionPanel.h"
#include "game/ui/reward/UIRewardPopup.h"
#include "services/PublisherSdk.h"

#include "engine/localization/Localization.h"
#include "vantor/Localization/LocalizationUtility.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using Mixer = PreferencesStorage::MixerGroup;

// Starts play before each test, so the hub and its option panel exist by the time the helpers
// below dereference them.
class UIOptionPanelTest : public MainPanelTest {
protected:
    static constexpr const char* kBody = "PlayCanvas/Option/Frame/Body";

    void SetUp() override {
        MainPanelTest::SetUp();
        // A fatal failure inside a helper only returns from that helper. The wrapper stops the
        // setup here as well, before later steps touch a scene that did not start.
        ASSERT_NO_FATAL_FAILURE(StartPlay());
        // The SDK object is shared and remembers what was redeemed. Without the reset, a code used
        // by an earlier test would be answered as already redeemed.
        Services::PublisherSdk::Get().ResetRedeemedCoupons();
    }
    void TearDown() override {
        // The language tests change the engine's global locale, so it goes back to English while
        // the scene still exists.
        engine::Localization::SetSelectedLocale("en");
        MainPanelTest::TearDown();
    }

    static UIOptionPanel& Option() { return *Hub().option.Get(); }
    static std::string In(const std::string& child) { return std::string(kBody) + "/" + child; }
    static PreferencesStorage& Preferences() { return Storages().Preferences(); }

    // Reaches the options from the main panel's dropdown with the mouse.
    void OpenByClicks() {
        ASSERT_TRUE(Click(Path("DropdownMenu/Button")));
        // The option entry sits in the dropdown's content, so the menu's transition runs out
        // before the entry is clicked.
        RunTransition();
        ASSERT_TRUE(Click(Path("DropdownMenu/Content/Option")));
        RunTransition();
        ASSERT_TRUE(Option().isActiveAndEnabled());
    }
};

// The sliders are heard at once, stored when the panel closes, and shown again on the next opening.
TEST_F(UIOptionPanelTest, VolumesApplyLiveAndAreStoredOnClose) {
    ASSERT_NO_FATAL_FAILURE(OpenByClicks());
    EXPECT_FLOAT_EQ(Option().bgmSlider.Get()->value(), Preferences().GetVolume(Mixer::BGM));
    Option().bgmSlider.Get()->SetValue(0.8f);
    Option().sfxSlider.Get()->SetValue(0.2f);
    EXPECT_FLOAT_EQ(Preferences().GetVolume(Mixer::BGM), 0.8f) << "heard while the slider moves";
    EXPECT_FLOAT_EQ(Preferences().GetVolume(Mixer::SFXMaster), 0.2f);
    ASSERT_TRUE(Click("PlayCanvas/Option/Frame/Close"));
    RunTransition();
    EXPECT_FALSE(Option().isActiveAndEnabled());

    // Moves the slider without raising its change event, so the stored 0.8 is untouched. If the
    // next opening did not load the stored value, the slider would show 0; had it been left at
    // 0.8, the check would prove nothing.
    Option().bgmSlider.Get()->SetValueWithoutNotify(0.0f);
    Hub().OpenOption({});
    RunTransition();
    EXPECT_FLOAT_EQ(Option().bgmSlider.Get()->value(), 0.8f);
    EXPECT_FLOAT_EQ(Option().sfxSlider.Get()->value(), 0.2f);
}

// The push switches store their state; the panel opens showing what is stored.
TEST_F(UIOptionPanelTest, PushSwitchesStoreTheirState) {
    ASSERT_NO_FATAL_FAILURE(OpenByClicks());
    // The first click must give false, so this also pins down that both switches start on. The
    // second click brings them back.
    for (const bool on : {false, true}) {
        ASSERT_TRUE(Click(In("Push")));
        EXPECT_EQ(Preferences().GetUsePush(), on);
        ASSERT_TRUE(Click(In("LocalPush")));
        EXPECT_EQ(Preferences().GetUseLocalPush(), on);
    }
}

// A new language redraws every shown text of the options at once and is stored; choosing the stored one again
// changes nothing.
TEST_F(UIOptionPanelTest, ChoosingALanguageRedrawsTheShownTexts) {
    ASSERT_NO_FATAL_FAILURE(OpenByClicks());
    // The title is looked up once and kept through all the language changes, so its text has to be
    // rewritten in place.
    engine::Text* title = FindPath("PlayCanvas/Option/Frame/Title")->GetComponentInChildren<engine::Text>();
    ASSERT_NE(title, nullptr);
    // English comes last and is therefore the stored language when the repeated choice is tested
    // after the loop.
    for (const char* code : {"ko", "id-ID", "zh-Hans", "en"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(Click(In("Language")));
        ASSERT_TRUE(Option().languageSelector.Get()->IsOpen());
        ASSERT_TRUE(Click(In(std::string("LanguageSelector/Card/Language ") + code)));
        EXPECT_FALSE(Option().languageSelector.Get()->IsOpen());
        EXPECT_EQ(Vantor::Localization::LocalizationUtility::GetCurrentLanguageCode(), code);
        EXPECT_EQ(Preferences().GetLanguageCode(), code);
        for (const auto& [path, key] :
             std::vector<std::pair<std::string, const char*>>{{In("BGMLabel"), "Option/BGM"},
                                                              {In("Coupon/Label"), "Option/Coupon"},
                                                              {In("Withdraw/Label"), "Option/Withdraw"},
                                                              {"PlayCanvas/Option/Frame/Close/Label", "Popup/Close"}}) {
            // A missing object becomes a null text, so the assertion can name the path where a
            // direct call would crash.
            engine::Text* text =
                FindPath(path) != nullptr ? FindPath(path)->GetComponentInChildren<engine::Text>() : nullptr;
            ASSERT_NE(text, nullptr) << path;
            EXPECT_EQ(text->text(), engine::Localization::GetLocalizedString("UI", key)) << path;
        }
        EXPECT_EQ(title->text(), engine::Localization::GetLocalizedString("UI", "Option/Title"));
    }
    // The loop has already logged a click on each language, so the lines are dropped to count only
    // the next one.
    logLines.clear();
    ASSERT_TRUE(Click(In("Language")));
    ASSERT_TRUE(Click(In("LanguageSelector/Card/Language en")));
    EXPECT_FALSE(Option().languageSelector.Get()->IsOpen()) << "the stored language closes the selector";
    EXPECT_EQ(LinesWith({"UILanguageSelector::OnClickLanguage - en"}).size(), 1u);
    EXPECT_TRUE(LinesWith({"UpdatePreference"}).empty()) << "no server session, no request";
}

// The test codes of the publisher's stand-in: what each grants, and what the player sees.
TEST_F(UIOptionPanelTest, CouponAnswers) {
    struct Case {
        const char* code;
        Managed::Code grantCode;
        int grantId;
        std::int64_t amount;
        bool rewardShown;
        bool inputEmptied;
    };
    // The cases run in order against one redemption history, so their order matters: the first
    // PETALCOIN is paid and the same code two rows later is refused. The second row shows that
    // surrounding blanks and letter case are ignored.
    const std::vector<Case> cases = {
        {"PETALCOIN", Managed::Code::Currency, 1, 1000, true, true},
        {" petalticket ", Managed::Code::Consumables, 301, 3, true, true},
        {"PETALCOIN", Managed::Code::None, 0, 0, false, false},   // already redeemed
        {"WRONGCODE", Managed::Code::None, 0, 0, false, false},   // invalid
        {"PETALMYSTERY", Managed::Code::None, 0, 0, false, true}, // a key the game does not know
        {"   ", Managed::Code::None, 0, 0, false, false},         // blank: nothing asked
    };
    ASSERT_NO_FATAL_FAILURE(OpenByClicks());
    ASSERT_TRUE(Click(In("Coupon")));
    UIInputCoupon& coupon = *Option().inputCoupon.Get();
    ASSERT_TRUE(coupon.IsOpen());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Balances add up over the cases, so each case compares with the amounts held just before
        // it. The first gains 1000 coins and no tickets, the second 3 tickets and no coins.
        const std::int64_t coins = Coins();
        const std::int64_t tickets = Storages().Consumables().GetAmount(301);
        coupon.inputCoupon.Get()->SetText(c.code);
        ASSERT_TRUE(Click(In("CouponInput/Card/Redeem")));
        // The answer comes some frames after the click, so reading the balances at once would miss
        // the grant.
        engine::Runtime::RunFrames(3);
        const std::int64_t gainedCoins = Coins() - coins;
        const std::int64_t gainedTickets = Storages().Consumables().GetAmount(301) - tickets;
        EXPECT_EQ(gainedCoins, c.grantCode == Managed::Code::Currency ? c.amount : 0);
        EXPECT_EQ(gainedTickets, c.grantCode == Managed::Code::Consumables ? c.amount : 0);
        EXPECT_EQ(Hub().rewardPopup.Get()->isActiveAndEnabled(), c.rewardShown);
        // Emptying follows the publisher's answer and not the grant: PETALMYSTERY gives nothing
        // yet clears the field, while a refused or blank entry stays for correction.
        EXPECT_EQ(coupon.inputCoupon.Get()->text().empty(), c.inputEmptied);
        RunTransition();
        // Whatever the answer opened is closed until only the options remain; otherwise it would
        // cover the redeem button for the next case.
        while (Hub().NumberOpenPanels() > 1) {
            // What the answer opened lies over the options, where a click reaches it.
            engine::GameObject* top = &Hub().Opened().back().Get()->gameObject();
            const engine::Vector2 centre = ScreenCentre(*top->GetComponent<engine::RectTransform>());
            // The topmost hit at the popup's centre must be the popup or something inside it,
            // which proves the drawing order as well as the open state.
            EXPECT_TRUE(Within(engine::UIRaycaster::RaycastTop(centre), top))
                << top->Name() << " is drawn under the options";
            Hub().Opened().back().Get()->Close();
            RunTransition();
        }
    }
}

// Two attempts in a row: only the handler of the second hears the answers.
TEST_F(UIOptionPanelTest, OnlyTheLastAttemptHearsTheRedeemAnswers) {
    std::vector<std::string> first, second;
    Services::PublisherSdk& sdk = Services::PublisherSdk::Get();
    sdk.SetRedeemResultHandler([&](std::int64_t, const std::string&, const std::string& m,
                                   const std::vector<std::string>&) { first.push_back(m); });
    // No frame runs between this request and the change of handler, so its answer is still pending
    // when the second handler takes the place of the first.
    sdk.RedeemCoupon("PETALGEM");
    sdk.SetRedeemResultHandler([&](std::int64_t, const std::string&, const std::string& m,
                                   const std::vector<std::string>&) { second.push_back(m); });
    sdk.RedeemCoupon("PETALGEM");
    engine::Runtime::RunFrames(2);
    EXPECT_TRUE(first.empty());
    // The second handler hears both answers in request order: the first request redeems the code,
    // which makes the second one a repeat.
    EXPECT_EQ(second, (std::vector<std::string>{"success", "already redeemed"}));
}

// Grants only for the known keys, with an amount above 0 and at most the largest one grant may carry.
TEST(UIInputCouponGrantTest, GrantsOnlyKnownKeysWithinTheLimit) {
    struct Case {
        const char* key;
        std::int64_t amount;
        bool granted;
    };
    // The limit is inclusive: 1000 is granted and 1001 is refused outright, not cut down to the
    // limit.
    for (const Case& c : std::vector<Case>{{"hoxaxb", 1, true},
                                           {"hoxaxyd", 1000, true},
                                           {"hoxaxb", 1001, false},
                                           {"hoxaxb", 0, false},
                                           {"hoxaxb", -5, false},
                                           {"unknown", 10, false},
                                           {"", 10, false}}) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.amount));
        EXPECT_EQ(UIInputCoupon::GrantOf(c.key, c.amount, 1000).has_value(), c.granted);
    }
    // The key alone decides both the kind of item and its id; the amount is only checked against
    // the limit.
    const auto consumable = UIInputCoupon::GrantOf("hoxazqtuigq", 2, 1000);
    ASSERT_TRUE(consumable.has_value());
    EXPECT_EQ(consumable->code, Managed::Code::Consumables);
    EXPECT_EQ(consumable->id, 312);
}

// The withdraw button opens the withdrawal popup over the options.
TEST_F(UIOptionPanelTest, TheWithdrawButtonOpensTheWithdrawalPopup) {
    ASSERT_NO_FATAL_FAILURE(OpenByClicks());
    ASSERT_TRUE(Click(In("Withdraw")));
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/AccountWithdraw/Frame/Body/StartWithdraw"));
    // Two open panels mean the popup was stacked on the options and did not replace them.
    EXPECT_EQ(Hub().NumberOpenPanels(), 2);
}

} // namespace
