/*
 * Checks an asset singleton that is created on first use and driven through a proxy component in
 * the scene. The hooks of the test asset append their names to one shared list, so a test reads
 * both which hooks ran and in what order. The fixture empties that list and makes the fixed step
 * as long as a frame, which gives one FixedUpdate a frame. The tests then remove the proxy or
 * reset the process to see what is made anew.
 */
#include "engine/EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"
#include "engine/events/ProcessReset.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"
#include "vantor/Framework/BehaviourAsset.h"
#include "vantor/Framework/BehaviourProxy.h"
#include "vantor/Framework/SingletonAsset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vantor::Framework::BehaviourAsset;
using Vantor::Framework::BehaviourProxy;
using Vantor::Framework::SingletonAsset;

// Outlives the single test, so SetUp has to clear it or the exact comparisons would see calls of
// an earlier test.
std::vector<std::string> g_calls;

class TuningAsset : public SingletonAsset<TuningAsset> {
public:
    int value = 0;

    void Awake() override { g_calls.push_back("Awake"); }
    void Start() override { g_calls.push_back("Start"); }
    void Update() override { g_calls.push_back("Update"); }
    void FixedUpdate() override { g_calls.push_back("FixedUpdate"); }

protected:
    // Runs before Awake and once per instance; a replaced proxy brings Awake again but not this
    // hook.
    void OnCreated() override {
        g_calls.push_back("Created");
        value = 7;
    }
};

// The base's own hooks do nothing; an asset that overrides none of them is still driven without effect.
class QuietAsset : public SingletonAsset<QuietAsset> {};

class SingletonAssetTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
        // Equal to kQuarter; a quarter is exact in binary, so no rounding error can shift a fixed
        // step into another frame.
        engine::Time::SetFixedDeltaTime(0.25f);
    }
    static constexpr engine::Runtime::Seconds kQuarter{0.25};
};

TEST_F(SingletonAssetTest, OneInstanceCreatedOnFirstUseAndDrivenByItsProxy) {
    EXPECT_FALSE(TuningAsset::IsInstantiated());
    TuningAsset* asset = TuningAsset::Instance();
    ASSERT_NE(asset, nullptr);
    EXPECT_TRUE(TuningAsset::IsInstantiated());
    EXPECT_EQ(TuningAsset::Instance(), asset);
    EXPECT_EQ(asset->value, 7) << "the creation hook ran";
    // Start is still absent here: it comes with the first frame, ahead of FixedUpdate and Update.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Created", "Awake"}));
    BehaviourProxy* proxy = TuningAsset::Proxy();
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->Parent, asset);

    engine::Runtime::RunFrames(1, kQuarter);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Created", "Awake", "Start", "FixedUpdate", "Update"}));

    // The proxy is kept across scene loads.
    engine::SceneManager::Register("Next", [](engine::Scene&) {});
    ASSERT_TRUE(engine::SceneManager::LoadScene("Next"));
    engine::Runtime::RunFrames(1, kQuarter);
    EXPECT_EQ(TuningAsset::Proxy(), proxy);
    EXPECT_EQ(g_calls.back(), "Update");

    // A proxy destroyed by someone else is replaced at the next use; the instance stays the same.
    const engine::Handle<BehaviourProxy> oldProxy(proxy);
    // Destroying the object takes the proxy with it once the step has run. The handle made above
    // then reads null, where the raw pointer would dangle.
    engine::Object::Destroy(&proxy->gameObject());
    engine::Runtime::Step(kQuarter);
    ASSERT_EQ(oldProxy.Get(), nullptr);
    // Proxy() only reports and creates nothing; it is the Instance() call below that makes the new
    // proxy.
    EXPECT_EQ(TuningAsset::Proxy(), nullptr);
    g_calls.clear();
    EXPECT_EQ(TuningAsset::Instance(), asset);
    ASSERT_NE(TuningAsset::Proxy(), nullptr);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Awake"})) << "the new proxy forwards its own creation";
    engine::Runtime::RunFrames(1, kQuarter);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Awake", "Start", "FixedUpdate", "Update"}));
}

TEST_F(SingletonAssetTest, AProcessResetForgetsTheInstance) {
    QuietAsset* first = QuietAsset::Instance();
    ASSERT_NE(first, nullptr);
    engine::Runtime::RunFrames(2, kQuarter);
    engine::Runtime::ResetAll();
    EXPECT_FALSE(QuietAsset::IsInstantiated());
    EXPECT_EQ(QuietAsset::Proxy(), nullptr);

    // The asset is created once before the reset, so that "Created" in the list afterwards can
    // only come from a second creation.
    TuningAsset::Instance();
    engine::Runtime::ResetAll();
    g_calls.clear();
    TuningAsset::Instance();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Created", "Awake"})) << "a fresh instance after the reset";
}

} // namespace
