/*
 * Resolves the object templates named by the catalogue, the game tables and the preload settings,
 * and checks that they can be built into objects with the components the game works with. A
 * template only names its builder, so the fixture first builds the app, initializes the assets and
 * registers the builders. Each test then walks its own source of keys; all but the first also
 * instantiate the templates and inspect the result. Because the shipped data drives the loops, a
 * new table row is tested without a change here, unless it brings a visitor kind or staff code
 * that the expectations don't list.
 */
#include "scenes/WorldTestSupport.h"

#include "game/data/settings/PreloadContainer.h"
#include "game/data/settings/SettingsAsset.h"
#include "game/objects/SpriteComponentSet.h"
#include "game/objects/SpriteObject.h"
#include "game/objects/TransformObject.h"
#include "game/objects/WorldObjectBuilders.h"
#include "game/objects/behavior/BehaviorContainer.h"
#include "game/objects/behavior/MoveToTarget.h"
#include "game/objects/staff/AquariumInformationStaff.h"
#include "game/objects/staff/CleaningStaff.h"
#include "game/objects/staff/CollectionStaff.h"
#include "game/objects/staff/DeliveryStaff.h"
#include "game/objects/staff/FishingStaff.h"
#include "game/objects/staff/FlowerWorkbenchStaff.h"
#include "game/objects/staff/OrderProcessingStaff.h"
#include "game/objects/staff/PromoteStaff.h"
#include "game/objects/staff/SecurityStaff.h"
#include "game/objects/visitor/ADMusician.h"
#include "game/objects/visitor/ADSalesman.h"
#include "game/objects/visitor/AquariumVisitor.h"
#include "game/objects/visitor/CoinDropper.h"
#include "game/objects/visitor/Disrupter.h"
#include "game/objects/visitor/FlowerBuyer.h"
#include "game/objects/visitor/Thief.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/world/WorldLayoutBuilder.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/sprite/SpriteLibrary.h"
#include "engine/time/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The interface's templates (the store's package cells) are built by the interface layer, which registers its own
// builders when it starts.
const std::set<std::string> kInterfaceBuilders{"StorePackage"};

class WorldObjectTemplatesTest : public EngineTest {
protected:
    // The base setup comes first because the rest relies on the engine it prepares. A fatal
    // failure of the asset check leaves SetUp before the builders are registered, and the test
    // framework then skips the test body.
    void SetUp() override {
        EngineTest::SetUp();
        app.Build();
        ASSERT_TRUE(engine::Assets::Initialize());
        WorldLayoutBuilder::Register();
        WorldObjectBuilders::Register();
    }

    // Held by the fixture so that the tables reached through app.manager stay available for the
    // whole test.
    WorldTestApp app;
};

TEST_F(WorldObjectTemplatesTest, EveryObjectTemplateOfTheCatalogueNamesARegisteredBuilder) {
    int templates = 0;
    for (const engine::AssetEntry& entry : engine::Assets::Catalogue().entries) {
        if (entry.kind != "ObjectTemplate")
            continue;
        // Adds the key to every failure reported in this pass of the loop, which would otherwise
        // not say which entry it concerns.
        SCOPED_TRACE(entry.key);
        const auto objectTemplate = engine::ObjectTemplates::FromCatalogue(entry.key);
        ASSERT_TRUE(objectTemplate.has_value());
        // Counted before the interface builders are skipped, so the final check asks only whether
        // the catalogue holds templates at all. Without that check an empty catalogue would pass.
        ++templates;
        if (kInterfaceBuilders.contains(objectTemplate->builder))
            continue;
        EXPECT_TRUE(engine::ObjectTemplates::HasBuilder(objectTemplate->builder)) << objectTemplate->builder;
    }
    EXPECT_GT(templates, 0);
}

// Each visitor row's template builds the class of the row's kind, so no kind of the shipped table walks as a plain
// visitor that does nothing on its own.
TEST_F(WorldObjectTemplatesTest, EveryVisitorRowBuildsTheClassOfItsKind) {
    using Check = std::function<bool(engine::GameObject&)>;
    // The pointer argument only carries the type T into the lambda and is never dereferenced,
    // which is why the calls below can pass a typed null. The returned check asks the built object
    // for a component of that class.
    auto is = []<class T>(T*) -> Check { return [](engine::GameObject& o) { return o.GetComponent<T>() != nullptr; }; };
    const std::map<Visitor::Kind, Check> classOf{
        {Visitor::Kind::FlowerBuyer, is(static_cast<FlowerBuyer*>(nullptr))},
        {Visitor::Kind::Disrupter, is(static_cast<Disrupter*>(nullptr))},
        {Visitor::Kind::Thief, is(static_cast<Thief*>(nullptr))},
        {Visitor::Kind::AquariumVisitor, is(static_cast<AquariumVisitor*>(nullptr))},
        {Visitor::Kind::ADSalesman, is(static_cast<ADSalesman*>(nullptr))},
        {Visitor::Kind::ADMusician, is(static_cast<ADMusician*>(nullptr))},
        {Visitor::Kind::CoinDropper, is(static_cast<CoinDropper*>(nullptr))},
    };
    // Collects the kinds met in the table, with repeated rows of one kind counting once.
    std::set<Visitor::Kind> seen;
    for (const auto& row : app.manager->Tables()->Visitor().GetList()) {
        SCOPED_TRACE(row->assetReference);
        const auto objectTemplate = LoadedObjectManager::TemplateOf(row->assetReference);
        ASSERT_NE(objectTemplate, nullptr);
        engine::GameObject* object = engine::ObjectTemplates::Instantiate(*objectTemplate);
        ASSERT_NE(object, nullptr);
        const auto check = classOf.find(row->kind);
        // A kind missing from the map stops the test here, because the iterator is dereferenced on
        // the next line. It also means that seen can only hold kinds that are in the map.
        ASSERT_NE(check, classOf.end()) << "no class for kind " << static_cast<int>(row->kind);
        EXPECT_TRUE(check->second(*object));
        seen.insert(row->kind);
    }
    // As seen is a subset of the map's keys, equal sizes mean equal sets. The map has seven kinds,
    // so a table with many rows but only six different kinds fails.
    EXPECT_EQ(seen.size(), classOf.size()) << "the shipped table has a row of every kind";
}

// Each staff row's template builds the class of its staff code with the parts that class works with: the walk and
// its work behaviour in the container, the hidden break marker, a courier's and an angler's balloon and switched-off
// touch collider, and the wander points of the members that wander.
TEST_F(WorldObjectTemplatesTest, EveryStaffRowBuildsTheClassOfItsCodeWithItsWorkAndParts) {
    using Type = CharacterBehavior::Type;
    // What a staff code is expected to build. A null isClass marks a code without an expected
    // class, and a work of None means that there is no work behaviour to look for.
    struct Kind {
        bool (*isClass)(const StaffObject&);
        Type work;
    };
    // Maps a code to its expectation, by name for single codes and by number for ranges whose
    // members share a class. For example, 203 falls in 201 to 206 and gives FlowerWorkbenchStaff
    // with TrimFlowers, while 602 gives DeliveryStaff with None. A code that matches no branch
    // reaches the last return, whose null isClass fails the test, so a new staff code needs a
    // branch here.
    auto kindOf = [](Staff::Code code) -> Kind {
        const int value = static_cast<int>(code);
        auto is = []<class T>(T*) {
            // The unary plus turns the captureless lambda into a plain function pointer, the type
            // that isClass has. The dynamic_cast also accepts classes derived from T.
            return +[](const StaffObject& s) { return dynamic_cast<const T*>(&s) != nullptr; };
        };
        if (code == Staff::Code::Cleaning)
            return {is(static_cast<CleaningStaff*>(nullptr)), Type::CleanUp};
        if (code == Staff::Code::PaymentCollection)
            return {is(static_cast<CollectionStaff*>(nullptr)), Type::CollectPayment};
        if (code == Staff::Code::Promotion)
            return {is(static_cast<PromoteStaff*>(nullptr)), Type::Promote};
        if (code == Staff::Code::OrderProcessing)
            return {is(static_cast<OrderProcessingStaff*>(nullptr)), Type::ProcessOrder};
        if (code == Staff::Code::Security)
            return {is(static_cast<SecurityStaff*>(nullptr)), Type::KickOut};
        if (value >= 201 && value <= 206)
            return {is(static_cast<FlowerWorkbenchStaff*>(nullptr)), Type::TrimFlowers};
        if (value >= 601 && value <= 602)
            return {is(static_cast<DeliveryStaff*>(nullptr)), Type::None};
        if (code == Staff::Code::AQ_Information)
            return {is(static_cast<AquariumInformationStaff*>(nullptr)), Type::None};
        if (value >= 702 && value <= 704)
            return {is(static_cast<FishingStaff*>(nullptr)), Type::None};
        return {nullptr, Type::None};
    };

    int rows = 0;
    for (const auto& row : app.manager->Tables()->Staff().GetList()) {
        SCOPED_TRACE(row->template_);
        const Kind kind = kindOf(row->staffCode);
        ASSERT_NE(kind.isClass, nullptr) << "no class for staff code " << static_cast<int>(row->staffCode);
        const auto objectTemplate = LoadedObjectManager::TemplateOf(row->template_);
        ASSERT_NE(objectTemplate, nullptr);
        // The log size is taken just before the build and compared just after it, so any line the
        // builder logs fails the row, even if the object itself comes out complete.
        const std::size_t before = logLines.size();
        engine::GameObject* object = engine::ObjectTemplates::Instantiate(*objectTemplate);
        ASSERT_NE(object, nullptr);
        // The last log line is printed as a hint. The test for an empty log is needed because
        // back() on an empty vector is undefined.
        EXPECT_EQ(logLines.size(), before) << (logLines.empty() ? "" : logLines.back());
        auto* staff = object->GetComponent<StaffObject>();
        ASSERT_NE(staff, nullptr);
        EXPECT_TRUE(kind.isClass(*staff));
        ASSERT_NE(staff->behaviors, nullptr);
        EXPECT_NE(staff->behaviors->GetBehavior<MoveToTarget>(), nullptr);
        // Couriers, anglers and the aquarium information staff have None here, so for them only
        // the walk is required.
        if (kind.work != Type::None) {
            EXPECT_NE(staff->behaviors->GetBehavior(kind.work), nullptr);
        }
        ASSERT_NE(staff->goBreakTime, nullptr);
        // The marker must exist but start inactive, so that a newly built member does not appear
        // to be on a break.
        EXPECT_FALSE(staff->goBreakTime->activeSelf());
        // Only the kinds the player taps carry a collider, so a tap's overlap query finds no other member.
        const bool touchable =
            dynamic_cast<DeliveryStaff*>(staff) != nullptr || dynamic_cast<FishingStaff*>(staff) != nullptr;
        // The count is exact, so a second collider on a courier fails just as a single one on a
        // cleaner does.
        EXPECT_EQ(object->GetComponents<engine::Collider2D>().size(), touchable ? 1u : 0u);
        if (auto* courier = dynamic_cast<DeliveryStaff*>(staff)) {
            EXPECT_NE(courier->balloon, nullptr);
            // The assertion guards the dereference on the next line. The collider is expected to
            // be present but disabled, so a new courier does not react to touch until it is
            // enabled.
            ASSERT_NE(courier->touchCollider, nullptr);
            EXPECT_FALSE(courier->touchCollider->enabled());
            // Bouquet is the starting category of a built courier, whichever of the two courier
            // codes the row has.
            EXPECT_EQ(courier->_category, DeliveryOrder::Category::Bouquet);
        }
        if (auto* angler = dynamic_cast<FishingStaff*>(staff)) {
            EXPECT_NE(angler->balloon, nullptr);
            ASSERT_NE(angler->touchCollider, nullptr);
            EXPECT_FALSE(angler->touchCollider->enabled());
            EXPECT_NE(angler->trFocusCamera, nullptr);
        }
        if (auto* guard = dynamic_cast<SecurityStaff*>(staff)) {
            EXPECT_NE(guard->balloon, nullptr);
        }
        if (row->staffCode == Staff::Code::Cleaning || row->staffCode == Staff::Code::Security) {
            EXPECT_FALSE(dynamic_cast<MovableStaff*>(staff)->moveAroundPlacements.empty());
        }
        ++rows;
    }
    // Without this, an empty staff table would skip the loop and pass.
    EXPECT_GT(rows, 0);
}

// Every pool the play scene fills: the staff, visitor, animal and drop-item rows and the preload entries.
TEST_F(WorldObjectTemplatesTest, EveryPooledTemplateBuildsItsWorldObjectWithTheLooksAndPartsItNames) {
    // A set, so a template shared by several rows or by a row and a preload entry is built only
    // once.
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
    // The exact count catches a settings file that loads empty or in part, which the loop below
    // would pass over silently. Adding a preload entry means changing this number.
    ASSERT_EQ(preload.list.size(), 5u);
    for (const PreloadContainer::Data& entry : preload.list)
        keys.insert(entry.objectTemplate);

    // Keeps the built sprites for the check after the loop, since their looks are given frames to
    // load once everything has been built. The objects must therefore stay alive until then.
    std::vector<SpriteObject*> drawn;
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        const auto objectTemplate = LoadedObjectManager::TemplateOf(key);
        ASSERT_NE(objectTemplate, nullptr);
        EXPECT_TRUE(engine::ObjectTemplates::HasBuilder(objectTemplate->builder));
        const std::size_t before = logLines.size();
        engine::GameObject* object = engine::ObjectTemplates::Instantiate(*objectTemplate);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(logLines.size(), before) << (logLines.empty() ? "" : logLines.back());
        ASSERT_NE(object->GetComponent<TransformObject>(), nullptr);
        auto* sprite = object->GetComponent<SpriteObject>();
        // The two sides must agree: a kind for which IsShownKind is true has no SpriteObject, and
        // any other kind must have one. A shown kind with a sprite gives false == true and fails,
        // as does another kind without one.
        EXPECT_EQ(sprite == nullptr, WorldObjectBuilders::IsShownKind(objectTemplate->builder));
        if (sprite == nullptr)
            continue;
        // At least one sprite set is required, as MainSpriteSet is dereferenced for each of these
        // objects further down.
        EXPECT_GE(sprite->SpriteSetCount(), 1);
        drawn.push_back(sprite);
        // The characters walk through portals, so they carry the walk.
        const std::string& builder = objectTemplate->builder;
        if (builder == "Staff" || builder == "Visitor") {
            auto* container = object->GetComponent<BehaviorContainer>();
            ASSERT_NE(container, nullptr);
            EXPECT_NE(container->GetBehavior<MoveToTarget>(), nullptr);
            EXPECT_NE(sprite->pathFinder, nullptr);
            EXPECT_NE(sprite->AnimStateController(), nullptr);
            // The tag has to equal the builder's name, so renaming either the builder or the tag
            // alone breaks this check.
            EXPECT_EQ(object->tag(), builder);
        }
    }

    // The looks they name load.
    engine::Runtime::RunFrames(3);
    for (SpriteObject* sprite : drawn) {
        SpriteComponentSet* set = sprite->MainSpriteSet();
        // A set without a valid handle has no asset to wait for and is passed over. For the others
        // the library must hold its asset after the three frames.
        if (set->AssetHandle().IsValid()) {
            EXPECT_NE(set->Library()->spriteLibraryAsset(), nullptr) << sprite->gameObject().Name();
        }
    }
    // Checked last, after the frames have run, so that failures logged during loading are
    // included, also those of assets that the loop above does not look at.
    EXPECT_FALSE(Logged("failed to load"));
}

} // namespace
