#include "scenes/WorldTestSupport.h"

#include "game/data/settings/PreloadContainer.h"
#include "game/data/settings/SettingsAsset.h"
#include "game/objects/TransformObject.h"
#include "game/objects/WorldObjectBuilders.h"
#include "game/scenes/LoadedObjectManager.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplates.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

class WorldObjectTemplatesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app.Build();
        ASSERT_TRUE(engine::Assets::Initialize());
        WorldObjectBuilders::Register();
    }

    WorldTestApp app;
};

// Every pool the play scene fills: the staff, visitor, animal and drop-item rows and the preload entries.
TEST_F(WorldObjectTemplatesTest, EveryPooledTemplateNamesARegisteredBuilderAndBuildsAWorldObject) {
    std::set<std::string> keys;
    TableContainer* tables = app.manager->Tables();
    for (const auto& row : tables->Staff().GetList())
        keys.insert(row->template_);
    for (const auto& row : tables->Visitor().GetList())
        keys.insert(row->assetReference);
    for (const auto& row : tables->Animal().GetList())
        keys.insert(row->assetReference);
    for (const auto& row : tables->DropItem().GetList())
        keys.insert(row->assetReference);
    const PreloadContainer preload = SettingsAsset::Load<PreloadContainer>().second;
    ASSERT_EQ(preload.list.size(), 5u);
    for (const PreloadContainer::Data& entry : preload.list)
        keys.insert(entry.objectTemplate);

    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        const auto objectTemplate = LoadedObjectManager::TemplateOf(key);
        ASSERT_NE(objectTemplate, nullptr);
        EXPECT_TRUE(engine::ObjectTemplates::HasBuilder(objectTemplate->builder));
        engine::GameObject* object = engine::ObjectTemplates::Instantiate(*objectTemplate);
        ASSERT_NE(object, nullptr);
        EXPECT_NE(object->GetComponent<TransformObject>(), nullptr);
    }
}

} // namespace
