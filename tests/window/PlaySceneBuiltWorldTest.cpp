#include "PixelBoxes.h"
#include "WindowTestFixture.h"
#include "ui/SaveWriter.h"

#include "game/data/AppDataManager.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/objects/animal/AnimalObject.h"
#include "game/objects/aquarium/AQFishTank.h"
#include "game/objects/aquarium/FishInTank.h"
#include "game/objects/drop/DropItemObject.h"
#include "game/objects/facility/FSSaleStand.h"
#include "game/objects/facility/FWWorkbench.h"
#include "game/objects/farm/FoodBowlObject.h"
#include "game/objects/farm/GrowingPlantObject.h"
#include "game/objects/farm/HarvestObject.h"
#include "game/objects/staff/AquariumInformationStaff.h"
#include "game/objects/staff/DeliveryStaff.h"
#include "game/objects/staff/FlowerWorkbenchStaff.h"
#include "game/objects/visitor/FlowerBuyer.h"
#include "game/scenes/PlaySceneBuilder.h"
#include "game/scenes/PlaySceneMain.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/Area.h"
#include "game/scenes/world/area/GateContainer.h"
#include "game/tables/AppDefines.h"
#include "game/tables/FacilityLayoutTable.h"
#include "game/tables/FacilityTable.h"

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace built_world_test {

using Seconds = engine::Runtime::Seconds;
using Managed::AreaCode;

constexpr Seconds kDelta{0.1};

// A player some days in: every area open, four flowers grown, the first facility of its slot in every slot (grouped
// decorations aside), the growing plants two steps on, a staff member of each working kind hired, the forest's four
// bowls and the desert's each holding an animal that was called, and three fish in the aquarium's tank.
SaveWriter BuiltWorld() {
    SaveWriter save;
    auto [read, sample] = StartupData::LoadAsset(StartupData::SampleBuildAssetName);
    EXPECT_TRUE(read);
    save.records = std::move(sample);
    StartupData& records = save.records;

    const std::vector<AreaCode> areas = {AreaCode::FlowerShop, AreaCode::FlowerWorkshop, AreaCode::Plaza,
                                         AreaCode::Farm,       AreaCode::Aquarium,       AreaCode::Forest,
                                         AreaCode::Desert};
    records.world.openedAreas.clear();
    for (AreaCode area : areas)
        records.world.openedAreas.emplace_back(area);

    FacilityTable facilities;
    FacilityLayoutTable layouts;
    EXPECT_TRUE(facilities.LoadTable());
    EXPECT_TRUE(layouts.LoadTable());
    layouts.LinkFacilities(facilities);
    records.facility.layouts.clear();
    records.facility.facilityIDs.clear();
    for (AreaCode area : areas) {
        const auto* slots = layouts.GetList(area);
        if (slots == nullptr)
            continue;
        for (const auto& slot : *slots) {
            if (slot->layoutGroup || slot->facilities.empty())
                continue;
            FacilityStorageRecords::LayoutData layout(slot->layoutCode, slot->facilities.front()->id, {}, false);
            layout.growth.growthStep = 2;
            records.facility.layouts.push_back(layout);
            records.facility.facilityIDs.push_back(slot->facilities.front()->id);
        }
    }

    // The forest's bowls, then the desert's.
    constexpr int kForestBowls[] = {404, 405, 406, 407, 504, 505, 506, 507};
    constexpr int kCalledAnimals[] = {701001, 701002, 701003, 701005, 701009, 701010, 701012, 701013};
    records.animal.animals.clear();
    for (size_t i = 0; i < std::size(kForestBowls); ++i) {
        records.animal.animals.emplace_back(kCalledAnimals[i]);
        for (auto& layout : records.facility.layouts)
            if (static_cast<int>(layout.code) == kForestBowls[i])
                layout.foodBowl.animalID = kCalledAnimals[i];
    }

    // Cleaner, cashier, promoter, florist, farm courier, aquarium guide and angler.
    records.staff.members.clear();
    for (int id : {401001, 401002, 401003, 401006, 401012, 401014, 401015})
        records.staff.members.emplace_back(id, 0, 0);

    // Four flowers grown for the stands.
    records.areaProduct.products.clear();
    for (int id = 200101; id <= 200104; ++id) {
        records.areaProduct.products.emplace_back(id);
        records.areaProduct.products.back().amount = 30;
    }

    records.world.fishInTank.clear();
    for (int i = 0; i < 3; ++i)
        records.world.fishInTank.emplace_back(i + 1, 200501 + i, 10);
    return save;
}

// A named thing of the view whose box must hold its glyphs' colours, in world units around its position.
struct Thing {
    std::string name;
    engine::Vector2 at;
    float left, right, below, above;
};

// The objects of a kind standing inside the area's 10 x 20 units.
template <class T> std::vector<T*> InArea(AreaCode area) {
    std::vector<T*> out;
    WorldManager* world = WorldManager::Instance();
    if (world == nullptr)
        return out;
    const engine::Vector2 centre = world->GetAreaCenter(area);
    for (T* object : engine::FindObjectsOfType<T>()) {
        const engine::Vector2 at = object->Position();
        if (std::fabs(at.x - centre.x) <= 5.0f && std::fabs(at.y - centre.y) <= 10.0f)
            out.push_back(object);
    }
    return out;
}

// Whether one of the object's animators plays that state (a character's body has one, its balloon another).
bool Plays(const engine::Component& object, std::string_view state) {
    for (const engine::Animator* animator : object.gameObject().GetComponentsInChildren<engine::Animator>())
        if (animator->HasController() && animator->GetCurrentStateName(0) == state)
            return true;
    return false;
}

float Distance(engine::Vector2 a, engine::Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Whether some buyer stands within `reach` of the point.
bool ABuyerNear(engine::Vector2 at, float reach) {
    for (FlowerBuyer* buyer : InArea<FlowerBuyer>(AreaCode::FlowerShop))
        if (Distance(buyer->Position(), at) <= reach)
            return true;
    return false;
}

// Buyers at two stands at least, and a coin just paid falling by its buyer (not yet lying to be tapped), after the
// run's first coin.
bool BuyersAtTheStandsAndOnePaying() {
    static std::set<uint32_t> coinsSeen;
    bool fallingByABuyer = false;
    bool anEarlierCoin = false;
    for (DropItemObject* drop : engine::FindObjectsOfType<DropItemObject>()) {
        if (drop->Kind() != DropItem::Kind::Payment)
            continue;
        const uint32_t id = drop->gameObject().GetInstanceID();
        anEarlierCoin = anEarlierCoin || (coinsSeen.size() > 1 || (coinsSeen.size() == 1 && !coinsSeen.count(id)));
        coinsSeen.insert(id);
        if (!drop->IsTouchableState() && ABuyerNear(drop->Position(), 1.5f))
            fallingByABuyer = true;
    }
    if (!fallingByABuyer || !anEarlierCoin)
        return false;
    int standsWithBuyers = 0;
    for (FSSaleStand* stand : InArea<FSSaleStand>(AreaCode::FlowerShop))
        if (ABuyerNear(stand->Position(), 1.3f))
            ++standsWithBuyers;
    return standsWithBuyers >= 2;
}

struct AreaCase {
    const char* name;
    AreaCode area;
    // What the shot waits for, in game time of at most three minutes.
    std::function<bool()> ready;
    // The things drawn in the shot, at least one each of `kinds`.
    std::function<std::vector<Thing>()> things;
    std::vector<std::string> kinds;
};

// gtest names a case by its name.
void PrintTo(const AreaCase& c, std::ostream* out) {
    *out << c.name;
}

template <class T>
void Add(std::vector<Thing>& out, const std::string& name, AreaCode area, float left, float right, float below,
         float above) {
    for (T* object : InArea<T>(area))
        out.push_back({name, object->Position(), left, right, below, above});
}

// The mats of the area's gates: its entrance, its exit and its portals to the next areas.
void AddGates(std::vector<Thing>& out, AreaCode area) {
    Area* a = WorldManager::Instance() ? WorldManager::Instance()->GetArea(area) : nullptr;
    if (a == nullptr)
        return;
    const GateContainer& gates = a->Gates();
    if (gates.trEntrance)
        out.push_back({"entrance", *gates.trEntrance, 0.5f, 0.5f, 0.25f, 0.25f});
    if (gates.trExit)
        out.push_back({"exit", *gates.trExit, 0.5f, 0.5f, 0.25f, 0.25f});
    for (const engine::Vector2& portal : gates.trPortals)
        out.push_back({"portal", portal, 0.3f, 0.3f, 0.3f, 0.3f});
}

const std::vector<AreaCase>& Cases() {
    static const std::vector<AreaCase> cases = {
        {"FlowerShop",
         AreaCode::FlowerShop,
         BuyersAtTheStandsAndOnePaying,
         [] {
             std::vector<Thing> out;
             Add<FlowerBuyer>(out, "buyer", AreaCode::FlowerShop, 0.3f, 0.3f, 0.0f, 1.0f);
             Add<FSSaleStand>(out, "stand", AreaCode::FlowerShop, 0.6f, 0.6f, 0.2f, 0.9f);
             for (DropItemObject* drop : InArea<DropItemObject>(AreaCode::FlowerShop))
                 if (drop->Kind() == DropItem::Kind::Payment && drop->IsTouchableState())
                     out.push_back({"coin", drop->Position(), 0.22f, 0.22f, 0.15f, 0.25f});
             AddGates(out, AreaCode::FlowerShop);
             return out;
         },
         {"buyer", "stand", "entrance", "exit", "portal"}},
        {"FlowerWorkshop",
         AreaCode::FlowerWorkshop,
         [] {
             for (FlowerWorkbenchStaff* florist : InArea<FlowerWorkbenchStaff>(AreaCode::FlowerWorkshop))
                 if (Plays(*florist, "Work"))
                     return true;
             return false;
         },
         [] {
             std::vector<Thing> out;
             Add<FlowerWorkbenchStaff>(out, "florist", AreaCode::FlowerWorkshop, 0.3f, 0.3f, 0.0f, 1.0f);
             Add<FWWorkbench>(out, "workbench", AreaCode::FlowerWorkshop, 0.6f, 0.6f, 0.2f, 0.8f);
             return out;
         },
         {"florist", "workbench"}},
        {"Farm",
         AreaCode::Farm,
         [] { return true; },
         [] {
             std::vector<Thing> out;
             Add<HarvestObject>(out, "harvester", AreaCode::Farm, 0.6f, 0.6f, 0.4f, 0.6f);
             Add<GrowingPlantObject>(out, "planter", AreaCode::Farm, 0.4f, 0.4f, 0.3f, 0.5f);
             Add<DeliveryStaff>(out, "courier", AreaCode::Farm, 0.3f, 0.3f, 0.0f, 1.0f);
             return out;
         },
         {"harvester", "planter", "courier"}},
        {"Aquarium",
         AreaCode::Aquarium,
         [] { return !InArea<FishInTank>(AreaCode::Aquarium).empty(); },
         [] {
             std::vector<Thing> out;
             Add<AQFishTank>(out, "tank", AreaCode::Aquarium, 0.8f, 0.8f, 0.5f, 0.8f);
             Add<FishInTank>(out, "fish", AreaCode::Aquarium, 0.2f, 0.2f, 0.15f, 0.15f);
             Add<AquariumInformationStaff>(out, "guide", AreaCode::Aquarium, 0.3f, 0.3f, 0.0f, 1.0f);
             return out;
         },
         {"tank", "fish", "guide"}},
        {"Forest",
         AreaCode::Forest,
         [] { return !InArea<AnimalObject>(AreaCode::Forest).empty(); },
         [] {
             std::vector<Thing> out;
             Add<FoodBowlObject>(out, "bowl", AreaCode::Forest, 0.3f, 0.3f, 0.2f, 0.3f);
             Add<AnimalObject>(out, "animal", AreaCode::Forest, 0.3f, 0.3f, 0.0f, 0.6f);
             AddGates(out, AreaCode::Forest);
             return out;
         },
         {"bowl", "animal", "portal"}},
        {"Plaza",
         AreaCode::Plaza,
         [] { return true; },
         [] {
             std::vector<Thing> out;
             AddGates(out, AreaCode::Plaza);
             return out;
         },
         {"portal"}},
        {"Desert",
         AreaCode::Desert,
         [] { return !InArea<AnimalObject>(AreaCode::Desert).empty(); },
         [] {
             std::vector<Thing> out;
             Add<FoodBowlObject>(out, "bowl", AreaCode::Desert, 0.3f, 0.3f, 0.2f, 0.3f);
             Add<AnimalObject>(out, "animal", AreaCode::Desert, 0.3f, 0.3f, 0.0f, 0.6f);
             AddGates(out, AreaCode::Desert);
             return out;
         },
         {"bowl", "animal", "portal"}},
    };
    return cases;
}

// The game on a built world in the offscreen window. Each case plays until its area shows what it is there to show
// (buyers at the stands and a paid coin falling, the florist at work, called animals, fish in the tank), points the
// camera at the area and checks that each named thing is a drawn picture: its box holds the many colours of its
// glyphs, not the one or two of a plate. With PETALTOWN_SHOTS_DIR set, the shot is kept there as built_<name>.png.
class PlaySceneBuiltWorldTest : public WindowTest, public ::testing::WithParamInterface<AreaCase> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        engine::Localization::Initialize();
        OpenWindow();
        ASSERT_TRUE(BuiltWorld().WriteTo(dir / "save"));
        const engine::PrefsOpenReport report =
            engine::PlayerPrefs::Open((dir / "save" / engine::PlayerPrefs::DefaultFileName).string());
        ASSERT_TRUE(report.ok) << report.error;
        AppDataManager::CreateFromContent([](AppSettingContainer& settings) { settings.system.sampleBuild = true; });
        PlaySceneBuilder::Register();
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppDefines::SCENE_PLAY));
        ASSERT_TRUE(engine::Runtime::RunUntil(
            [] { return PlaySceneMain::Instance() != nullptr && PlaySceneMain::Instance()->IsOnPlaying(); }, 600));
    }

    void TearDown() override {
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::UseMemory();
        WindowTest::TearDown();
    }

    void Keep(const std::string& name) {
        const char* shots = std::getenv("PETALTOWN_SHOTS_DIR");
        if (shots == nullptr || *shots == '\0')
            return;
        std::error_code error;
        std::filesystem::copy_file(dir / "frame.png", std::filesystem::path(shots) / name,
                                   std::filesystem::copy_options::overwrite_existing, error);
        EXPECT_FALSE(error) << error.message();
    }
};

TEST_P(PlaySceneBuiltWorldTest, TheAreaShowsItsFacilitiesStaffAndVisitorsAsPictures) {
    const AreaCase& c = GetParam();
    WorldManager* world = WorldManager::Instance();
    ASSERT_NE(world, nullptr);
    engine::Transform& camera = engine::Camera::Main()->gameObject().transform();
    const engine::Vector2 centre = world->GetAreaCenter(c.area);
    // The start's fade and its day card are over well within twenty seconds.
    engine::Runtime::RunFor(Seconds(20.0), kDelta);
    camera.SetPosition({centre.x, centre.y, camera.Position().z});
    ASSERT_TRUE(engine::Runtime::RunUntil(c.ready, 1800, kDelta)) << c.name << " never showed what it is shot for";
    camera.SetPosition({centre.x, centre.y, camera.Position().z});
    const engine::PixelImage shot = Capture(1);
    Keep(std::string("built_") + c.name + ".png");

    const std::vector<Thing> things = c.things();
    for (const std::string& kind : c.kinds)
        EXPECT_TRUE(std::any_of(things.begin(), things.end(), [&](const Thing& t) { return t.name == kind; }))
            << "no " << kind << " in the " << c.name;
    for (const Thing& thing : things) {
        const PixelBox box =
            WorldPixelBox(*engine::Camera::Main(), thing.at, thing.left, thing.right, thing.below, thing.above, shot);
        EXPECT_GE(ColoursIn(shot, box), 24) << "the " << thing.name << " at (" << thing.at.x << ", " << thing.at.y
                                            << ") is a picture, not a flat plate";
    }
    // Nothing the world drew on the way is a named plate: every key it asked for has a picture.
    for (const std::string& line : logLines)
        EXPECT_EQ(line.find("SpriteTextures::Find"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Areas, PlaySceneBuiltWorldTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

} // namespace built_world_test
