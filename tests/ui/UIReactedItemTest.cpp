/*
 * Checks how a counter draws a change of amount: its text jolts away and settles back while the
 * number counts from the value last drawn to the new one. SetUp starts it at 1000 and records
 * where the text rests. The tests then advance the engine runtime by steps or seconds and read the
 * text, value and running flags in between. In SetAmountWithReaction the second argument asks for
 * the jolt and the third for the count.
 */
#include "ui/UIWidgetTestFixture.h"

#include "game/ui/UIPanelKit.h"
#include "game/ui/UIReactedItem.h"

#include <cmath>
#include <set>
#include <string>

namespace {

class UIReactedItemTest : public UIWidgetTest {
protected:
    void SetUp() override {
        UIWidgetTest::SetUp();
        counter = UIPanelKit::CreateCounter(canvas, "Counter", {360.0f, 110.0f}, {0.0f, 400.0f}, true).item;
        ASSERT_TRUE(counter->SetItem(Managed::Code::Currency, kCoin, 1000));
        // Recorded once the item is set and before any reaction, as AtRest measures against it.
        rest = TextPosition();
    }

    engine::Vector3 TextPosition() const { return counter->txtAmount->gameObject().transform().LocalPosition(); }
    // Allows 0.01 on x and y, and leaves z out.
    bool AtRest() const {
        const engine::Vector3 at = TextPosition();
        return std::fabs(at.x - rest.x) < 0.01f && std::fabs(at.y - rest.y) < 0.01f;
    }

    UIReactedItem* counter = nullptr;
    engine::Vector3 rest;
};

TEST_F(UIReactedItemTest, AReactionJoltsTheTextAndCountsToTheNewValueInASecond) {
    // A set, so frames that draw the same text count once.
    std::set<std::string> shown;
    float furthest = 0.0f;
    counter->SetAmountWithReaction(2500, true, true);
    EXPECT_TRUE(counter->IsJolting());
    EXPECT_TRUE(counter->IsCounting());
    // These steps have to end inside the one-second count, and the 0.3 seconds run further down
    // have to carry it past the end.
    for (int frame = 0; frame < 50; ++frame) {
        engine::Runtime::Step();
        shown.insert(counter->txtAmount->text());
        // The absolute offset is kept, so a jolt up or down counts alike.
        furthest = std::max(furthest, std::fabs(TextPosition().y - rest.y));
    }
    EXPECT_GT(furthest, 1.0f) << "the text jolts along the reaction vector";
    EXPECT_GT(shown.size(), 10u) << "the amount counts through the values between";
    EXPECT_NE(counter->txtAmount->text(), "2,500") << "not there before the second is over";
    // Grouping commas are removed first, because stoll stops at the first one and would read
    // "2,431" as 2.
    EXPECT_EQ(counter->CurrentValue(), std::stoll([&] {
                  std::string digits;
                  for (char c : counter->txtAmount->text())
                      if (c != ',')
                          digits += c;
                  return digits;
              }()))
        << "the value last drawn follows the count";

    engine::Runtime::RunFor(engine::Runtime::Seconds{0.3});
    EXPECT_EQ(counter->txtAmount->text(), "2,500");
    EXPECT_EQ(counter->CurrentValue(), 2500);
    EXPECT_FALSE(counter->IsCounting());
    EXPECT_FALSE(counter->IsJolting());
    EXPECT_TRUE(AtRest()) << "the jolt settles where the text was";
}

TEST_F(UIReactedItemTest, ZeroReactionTimesDrawAtOnceAndCountsCanGoDown) {
    counter->numberReactionTime = 0.0f;
    counter->transformReactionTime = 0.0f;
    counter->SetAmountWithReaction(1234567, true, true);
    EXPECT_EQ(counter->txtAmount->text(), "1,234,567");
    EXPECT_FALSE(counter->IsJolting());

    // The count has its second back, so the immediate draw that follows is due to the false third
    // argument, not to a zero time.
    counter->numberReactionTime = 1.0f;
    counter->SetAmountWithReaction(200, false, false);
    EXPECT_EQ(counter->txtAmount->text(), "200") << "no number reaction asked for";

    // Counts down from 200: after 0.5 seconds the value lies strictly between, and after 1.1
    // seconds it has reached 0.
    counter->SetAmountWithReaction(0, false, true);
    engine::Runtime::RunFor(engine::Runtime::Seconds{0.5});
    const std::int64_t midway = counter->CurrentValue();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 200);
    engine::Runtime::RunFor(engine::Runtime::Seconds{0.6});
    EXPECT_EQ(counter->txtAmount->text(), "0");
}

TEST_F(UIReactedItemTest, ANewReactionRestartsTheCountFromTheValueLastDrawn) {
    counter->SetAmountWithReaction(2000, false, true);
    engine::Runtime::RunFor(engine::Runtime::Seconds{0.5});
    const std::int64_t drawn = counter->CurrentValue();
    ASSERT_GT(drawn, 1000);
    ASSERT_LT(drawn, 2000);

    // Replaces a count that is still on its way from 1000 to 2000.
    counter->SetAmountWithReaction(5000, false, true);
    engine::Runtime::Step();
    EXPECT_GE(counter->CurrentValue(), drawn) << "the count goes on from where it was, not from the start";
    EXPECT_LT(counter->CurrentValue(), 2000);
    // By now 1.1 seconds have passed since the first count began but only 0.6 since the second. A
    // count that kept the old start time would already show 5,000.
    engine::Runtime::RunFor(engine::Runtime::Seconds{0.6});
    EXPECT_LT(counter->CurrentValue(), 5000) << "the new count lasts its full second";
    engine::Runtime::RunFor(engine::Runtime::Seconds{0.5});
    EXPECT_EQ(counter->txtAmount->text(), "5,000");
}

TEST_F(UIReactedItemTest, SettingAnItemStopsTheCountAndPutsTheTextBack) {
    counter->SetAmountWithReaction(9000, true, true);
    // Short enough to stop in the middle of both reactions, with the text visibly away from its
    // place.
    engine::Runtime::RunFor(engine::Runtime::Seconds{0.2});
    ASSERT_TRUE(counter->IsCounting());
    ASSERT_FALSE(AtRest());

    ASSERT_TRUE(counter->SetItem(Managed::Code::Currency, kGem, 77));
    EXPECT_FALSE(counter->IsCounting());
    EXPECT_FALSE(counter->IsJolting());
    EXPECT_TRUE(AtRest());
    // Longer than a whole count, so one left running would have drawn over the 77.
    engine::Runtime::RunFor(engine::Runtime::Seconds{1.5});
    EXPECT_EQ(counter->txtAmount->text(), "77") << "the stopped count draws nothing more";
    EXPECT_EQ(counter->CurrentValue(), 77);

    // Stopping the count alone keeps the value last drawn.
    counter->SetAmountWithReaction(500, false, true);
    engine::Runtime::RunFor(engine::Runtime::Seconds{0.5});
    const std::string drawn = counter->txtAmount->text();
    counter->StopNumberTweener();
    engine::Runtime::RunFor(engine::Runtime::Seconds{1.0});
    EXPECT_EQ(counter->txtAmount->text(), drawn);
}

} // namespace
