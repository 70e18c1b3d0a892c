/*
 * Checks the facilities of the shipped world: the class and look in each slot, what a touch opens,
 * moving and flipping, and release through the layout menu. The storage is the source of truth.
 * Collecting or setting a facility there makes the slot in the world reload, and the tests then
 * look at the facility object. Moving goes from a hold through drags to a lift, which stores the
 * place and opens the layout menu. The release tests open that menu directly and differ in whether
 * the facility is busy.
 */
#include "objects/FacilityWorldFixture.h"

#include "game/objects/SpriteComponentSet.h"
#include "game/objects/environment/IHolder.h"
#include "game/objects/environment/Seat.h"
#include "game/objects/facility/AreaMoveMenuObject.h"
#include "game/objects/facility/FSSaleStand.h"
#include "game/objects/facility/FWWorkbench.h"
#include "game/objects/facility/FactoryObject.h"
#include "game/objects/facility/IReleaseCheckedFacility.h"
#include "game/objects/facility/InventoryObject.h"
#include "game/objects/facility/LayoutMenu.h"
#include "game/objects/facility/OverheadMark.h"
#include "game/objects/facility/PlazaShopObject.h"
#include "game/objects/facility/StatueObject.h"
#include "game/objects/farm/FoodBowlObject.h"
#include "game/objects/farm/HarvestObject.h"
#include "game/scenes/world/area/PositionableZone.h"
#include "game/tables/AreaMoveFacilityTableUnit.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "engine/log/Format.h"
#include "engine/sprite/SpriteLibrary.h"
#include "vantor/Input/InputController.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace {

using FacilityObjectCode = FacilityLayout::Code;
using engine::Vector2;

// The layout slots and facility rows of the shipped tables used here.
constexpr int kCrateStand = 300101;  // sale stand, slot 101, owned by a new player
constexpr int kBucketStand = 300103; // sale stand, slot 102
constexpr int kSignpost = 300134;    // signpost to the plaza, slot 117, owned by a new player
constexpr int kLemonade = 300135;    // movable, slot 118, at (3, -3) with two visitor seats
constexpr int kAcornBowl = 310106;   // food bowl, slot 404
constexpr int kBerryBowl = 310107;   // food bowl, slot 405
constexpr int kTilledPlot = 300401;  // harvester, slot 601

// The sprite library a set shows; empty when it shows none.
std::string Look(const SpriteComponentSet* set) {
    if (!set)
        return "<no sprite set>";
    // A set without a library and a library without an asset both count as showing nothing.
    const engine::SpriteLibrary* library = set->Library();
    return library && library->spriteLibraryAsset() ? library->spriteLibraryAsset()->name : std::string();
}
// Looks at the first sprite set. A facility with no set at all gives a text of its own, so it
// cannot pass a check that expects an empty look.
std::string MainLook(const FacilityObject& facility) {
    return Look(facility.spriteSets.empty() ? nullptr : facility.spriteSets.front());
}

// Sits in a seat and notes each position it is told of, so a test can count the notices and
// compare them with the seat's place.
class SeatHolder : public IHolder {
public:
    int HolderID() const override { return 77; }
    void OnSeatMove(Vector2 position) override { moves.push_back(position); }
    std::vector<Vector2> moves;
};

class FacilityObjectTest : public FacilityWorldTest {};

TEST_F(FacilityObjectTest, TheShippedShopLoadsItsOwnedSlotsWithTheirRowsLooksAndClasses) {
    auto* stand = FacilityAs<FSSaleStand>(FacilityObjectCode::FS_SaleStand1);
    ASSERT_NE(stand, nullptr);
    ASSERT_TRUE(stand->IsValid());
    EXPECT_EQ(stand->TableUnit()->id, kCrateStand);
    EXPECT_EQ(MainLook(*stand), "area/flowershop/facility/crate_stand");
    EXPECT_EQ(stand->Position(), (Vector2{-3.0f, 4.0f})) << "a fixed facility keeps its slot's place";
    EXPECT_EQ(stand->CurrentState(), FSSaleStand::State::Idle);

    auto* signpost = FacilityAs<AreaMoveMenuObject>(FacilityObjectCode::FS_RoadSign);
    ASSERT_NE(signpost, nullptr);
    ASSERT_TRUE(signpost->IsValid());
    EXPECT_EQ(signpost->TableUnit()->id, kSignpost);
    EXPECT_EQ(MainLook(*signpost), "area/flowershop/facility/square_signpost");
    EXPECT_TRUE(signpost->IsTouchableState());

    // The slot's object exists although no facility is placed in it. It is merely not valid, so
    // callers must ask IsValid before they rely on its row.
    FacilityObject* empty = FacilityAt(FacilityObjectCode::FS_SaleStand2);
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->IsValid());
    EXPECT_EQ(MainLook(*empty), "");
    EXPECT_EQ(empty->LocalName(), "Unknown");
    EXPECT_TRUE(empty->GetSeats(Seat::OwnerType::All).empty()) << "an unloaded facility offers no seat";

    auto* workbench = FacilityAs<FWWorkbench>(FacilityObjectCode::FW_Workbench);
    ASSERT_NE(workbench, nullptr);
    ASSERT_EQ(workbench->staffSeats.size(), 6u);
    // Each place at the workbench pairs a seat for the staff member with one for the flower, and
    // the two must not be swapped.
    for (const FWWorkbench::StaffSeat& seat : workbench->staffSeats) {
        ASSERT_NE(seat.staff, nullptr);
        ASSERT_NE(seat.flower, nullptr);
        EXPECT_TRUE(seat.staff->IsRightSeat(Seat::OwnerType::Staff));
        EXPECT_TRUE(seat.flower->IsRightSeat(Seat::OwnerType::Flower));
    }
    // The third workbench code leads to index 2. The addresses are compared, so the result must be
    // the element in the list itself and not a copy. A staff code without a place here gives null.
    EXPECT_EQ(workbench->GetStaffSeat(Staff::Code::FW_Workbench3), &workbench->staffSeats[2]);
    EXPECT_EQ(workbench->GetStaffSeat(Staff::Code::Cleaning), nullptr);
}

// The kind of every facility row that can stand in a slot decides the class the slot's object must have.
TEST_F(FacilityObjectTest, EverySlotHoldsTheClassThatItsFacilitiesKindsNeed) {
    for (Area* area : world->areas) {
        for (FacilityLayoutObject* slot : area->facilityLayouts) {
            const int code = static_cast<int>(slot->LayoutCode());
            FacilityObject* facility = slot->Facility();
            // The layout row lists the facilities that may stand in the slot, so the check also
            // covers those the player does not own yet.
            const auto layout = app.manager->Tables()->FacilityLayout().GetUnit(area->AreaCode(), slot->LayoutCode());
            ASSERT_NE(layout, nullptr) << code;
            for (const auto& row : layout->facilities) {
                switch (row->kind) {
                case Facility::Kind::AreaMove:
                    EXPECT_NE(dynamic_cast<AreaMoveMenuObject*>(facility), nullptr) << code;
                    break;
                case Facility::Kind::Inventory:
                    // This is an assert because the next line uses the cast's result without
                    // looking at it again.
                    ASSERT_NE(dynamic_cast<InventoryObject*>(facility), nullptr) << code;
                    EXPECT_EQ(dynamic_cast<InventoryObject*>(facility)->category, UIInventoryPopup::Category::Harvest);
                    break;
                case Facility::Kind::Factory:
                    ASSERT_NE(dynamic_cast<FactoryObject*>(facility), nullptr) << code;
                    EXPECT_EQ(dynamic_cast<FactoryObject*>(facility)->category, ItemMaking::Category::Bouquet);
                    break;
                default:
                    break;
                }
            }
            // The sale stands are checked by their slot codes, since the switch has no case for
            // their kind.
            if (code >= 101 && code <= 106) {
                EXPECT_NE(dynamic_cast<FSSaleStand*>(facility), nullptr) << code;
            }
        }
    }
    // These three have no case in the switch either, so they are looked up by their slots.
    EXPECT_NE(FacilityAs<FWWorkbench>(FacilityObjectCode::FW_Workbench), nullptr);
    EXPECT_NE(FacilityAs<PlazaShopObject>(FacilityObjectCode::PL_Shop), nullptr);
    EXPECT_NE(FacilityAs<StatueObject>(FacilityObjectCode::PL_Statue), nullptr);
}

// Each simple facility's touch opens its panel through the interface.
TEST_F(FacilityObjectTest, TheSimpleFacilitiesOpenTheirPanelsAndTheSignpostAsksBeforeTheJump) {
    const struct {
        FacilityObjectCode code;
        int id;
        const char* panel;
    } cases[] = {{FacilityObjectCode::FA_Inventory, 300409, "InventoryPanel"},
                 {FacilityObjectCode::FA_Factory, 300412, "FactoryPanel"},
                 {FacilityObjectCode::PL_Shop, 300307, "PlazaShopPopup"},
                 {FacilityObjectCode::PL_Statue, 300308, "GamblePanel"}};
    for (const auto& c : cases) {
        // Collecting also places the facility, and the slot has reloaded when the call returns, so
        // the object can be touched straight away.
        ASSERT_TRUE(Facilities().CollectFacility(c.code, c.id, Managed::CollectHow::Test));
        FacilityObject* facility = FacilityAt(c.code);
        ASSERT_TRUE(facility->IsTouchableState()) << c.panel;
        facility->OnInputTap({});
        EXPECT_TRUE(ui->IsOpen(c.panel)) << c.panel;
    }

    FacilityObject* signpost = FacilityAt(FacilityObjectCode::FS_RoadSign);
    signpost->OnInputTap({});
    ASSERT_TRUE(ui->IsOpen("Confirm"));
    const auto* row = dynamic_cast<const AreaMoveFacilityTableUnit*>(signpost->TableUnit().get());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->targetArea, Managed::AreaCode::Plaza);
    const std::string plaza =
        app.manager->Tables()->Area().GetUnit(Managed::AreaCode::Plaza)->localName.GetLocalizedString();
    // The question is the row's own text with the target area's name put in, which is why the
    // expected text is built from both table rows.
    EXPECT_EQ(ui->OpenPanels().back().detail, engine::Format(row->localAsk.GetLocalizedString(), plaza));
    // Closing the panel with a result stands for the player's answer. The first answer is no, so
    // the same signpost can be asked again from the same area.
    ASSERT_TRUE(ui->Close("Confirm", Vantor::UI::UIConfirmPanel::Results{false}));
    EXPECT_EQ(world->CurrentArea(), Managed::AreaCode::FlowerShop) << "no means staying";
    signpost->OnInputTap({});
    ASSERT_TRUE(ui->Close("Confirm", Vantor::UI::UIConfirmPanel::Results{true}));
    EXPECT_EQ(world->CurrentArea(), Managed::AreaCode::Plaza);
}

TEST_F(FacilityObjectTest, ASlotReloadsWheneverTheStorageReportsAChangeOfIt) {
    FacilityObject* facility = FacilityAt(FacilityObjectCode::FS_SaleStand2);
    ASSERT_TRUE(
        Facilities().CollectFacility(FacilityObjectCode::FS_SaleStand2, kBucketStand, Managed::CollectHow::Test));
    // Validity holds as soon as the purchase returns, but the look is read only after Settle.
    // Clearing the look on release further down needs no such wait.
    ASSERT_TRUE(facility->IsValid()) << "bought and placed";
    Settle();
    EXPECT_EQ(MainLook(*facility), "area/flowershop/facility/bucket_stand");
    EXPECT_EQ(facility->GetSeats(Seat::OwnerType::Visitor).size(), 1u);

    ASSERT_TRUE(Facilities().SetFacility(FacilityObjectCode::FS_SaleStand2, 0));
    EXPECT_FALSE(facility->IsValid()) << "released";
    EXPECT_EQ(MainLook(*facility), "");

    // Emptying the slot does not take the facility from the player, so it can be set again without
    // being collected a second time.
    ASSERT_TRUE(Facilities().SetFacility(FacilityObjectCode::FS_SaleStand2, kBucketStand));
    EXPECT_TRUE(facility->IsValid()) << "placed again";
}

TEST_F(FacilityObjectTest, OnlyAMovableSlotTakesTheStoredPlaceAndFlip) {
    ASSERT_TRUE(
        Facilities().CollectFacility(FacilityObjectCode::FS_FoodAndBeverage, kLemonade, Managed::CollectHow::Test));
    FacilityObject* lemonade = FacilityAt(FacilityObjectCode::FS_FoodAndBeverage);
    ASSERT_TRUE(lemonade->IsPositionable());
    EXPECT_EQ(lemonade->Position(), (Vector2{3.0f, -3.0f}));
    EXPECT_FALSE(lemonade->IsFlipped());

    Facilities().SetLayoutPosition(FacilityObjectCode::FS_FoodAndBeverage, {1.0f, -4.0f});
    EXPECT_TRUE(Facilities().SetLayoutFlip(FacilityObjectCode::FS_FoodAndBeverage));
    // Loading is what applies the stored place and flip, so the slot is reloaded before the
    // checks.
    world->ReloadFacility(static_cast<int>(FacilityObjectCode::FS_FoodAndBeverage));
    EXPECT_EQ(lemonade->Position(), (Vector2{1.0f, -4.0f}));
    EXPECT_TRUE(lemonade->IsFlipped());

    // The shop's first stand is fixed: neither the stored flip nor a stored place moves it.
    FacilityObject* stand = FacilityAt(FacilityObjectCode::FS_SaleStand1);
    // Both values are stored for the fixed stand too, so the checks below show that the load
    // ignores them and not that they were missing.
    Facilities().SetLayoutPosition(FacilityObjectCode::FS_SaleStand1, {0.0f, -5.0f});
    EXPECT_TRUE(Facilities().SetLayoutFlip(FacilityObjectCode::FS_SaleStand1));
    world->ReloadFacility(static_cast<int>(FacilityObjectCode::FS_SaleStand1));
    EXPECT_FALSE(stand->IsFlipped());
    EXPECT_EQ(stand->Position(), (Vector2{-3.0f, 4.0f}));
    stand->OnInputHold({});
    EXPECT_FALSE(stand->IsOnPositioning()) << "a fixed facility cannot be held into the move mode";
}

// Builds a slot with two sprite sets for a facility whose row has a look for one. The second must
// end up empty.
TEST_F(FacilityObjectTest, AFacilityWithMoreSpriteSetsThanItsRowHasLooksClearsTheRest) {
    WorldLayoutRecords::FacilitySlot record;
    record.layoutCode = static_cast<int>(FacilityObjectCode::FS_SaleStand2);
    record.facility = "FSSaleStand";
    record.spriteSets = 2;
    FacilityLayoutObject* slot = nullptr;
    {
        // The batch closes at the end of this block, so the slot is fully built before Load is
        // called on it.
        engine::SpawnBatch batch;
        slot = WorldLayoutBuilder::BuildSlot(record, nullptr);
    }
    ASSERT_TRUE(
        Facilities().CollectFacility(FacilityObjectCode::FS_SaleStand2, kBucketStand, Managed::CollectHow::Test));
    ASSERT_TRUE(slot->Load());
    Settle();
    ASSERT_EQ(slot->Facility()->spriteSets.size(), 2u);
    EXPECT_EQ(Look(slot->Facility()->spriteSets[0]), "area/flowershop/facility/bucket_stand");
    EXPECT_EQ(Look(slot->Facility()->spriteSets[1]), "");
}

TEST_F(FacilityObjectTest, AMoveIsTakenOnlyWhenAllFourCornersStayInsideTheZone) {
    ASSERT_TRUE(
        Facilities().CollectFacility(FacilityObjectCode::FS_FoodAndBeverage, kLemonade, Managed::CollectHow::Test));
    FacilityObject* lemonade = FacilityAt(FacilityObjectCode::FS_FoodAndBeverage);
    ASSERT_NE(lemonade->GetPositionableZone(), nullptr);
    // The shop's zone: x from -4.5 (included) to 4.5 (excluded), y from -7 to 1; a facility spans half a unit to
    // each side of its foot and one unit up.
    const struct {
        Vector2 foot;
        bool inside;
    } cases[] = {
        {{3.9f, -3.0f}, true},  {{4.0f, -3.0f}, false}, {{-4.0f, -3.0f}, true}, {{-4.01f, -3.0f}, false},
        {{0.0f, -0.01f}, true}, {{0.0f, 0.0f}, false},  {{0.0f, -7.0f}, true},  {{0.0f, -7.01f}, false},
    };
    // In x, a foot at 3.9 reaches to 4.4 and fits, while 4.0 reaches the excluded 4.5. At -4.0 the
    // left side lies on the included -4.5. In y, a foot at -0.01 has its top at 0.99 and fits,
    // while 0.0 puts it on the excluded 1. The lower edge of -7 is itself allowed.
    for (const auto& c : cases)
        EXPECT_EQ(lemonade->IsInsidePositionableZone(c.foot), c.inside) << c.foot.x << ", " << c.foot.y;
}

TEST_F(FacilityObjectTest, HoldDragAndLiftMoveAFacilityStoreItsPlaceAndShowTheLayoutMenu) {
    ASSERT_TRUE(
        Facilities().CollectFacility(FacilityObjectCode::FS_FoodAndBeverage, kLemonade, Managed::CollectHow::Test));
    FacilityObject* lemonade = FacilityAt(FacilityObjectCode::FS_FoodAndBeverage);
    SeatHolder holder;
    Seat* seat = lemonade->GetEmptySeat(Seat::OwnerType::Visitor);
    ASSERT_NE(seat, nullptr);
    // A reserved seat has a holder that must learn of a move, otherwise a visitor would stay
    // behind when its seat goes.
    seat->Reserve(&holder);

    // The hold is placed on the facility's foot, so the point a later drag ends on is also where
    // the foot should come to stand.
    lemonade->OnInputHold(Screen({3.0f, -3.0f}));
    ASSERT_TRUE(lemonade->IsOnPositioning());
    OverheadMark* mark = lemonade->CurrentMovableMark();
    ASSERT_NE(mark, nullptr);
    // The mark floats one unit above the foot: -3 + 1 = -2. After the drag to -4 it is expected at
    // -3.
    EXPECT_EQ(mark->Position(), (Vector2{3.0f, -2.0f}));

    lemonade->OnInputDrag(Screen({3.0f, -3.0f}), Screen({2.0f, -4.0f}));
    EXPECT_NEAR(lemonade->Position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(lemonade->Position().y, -4.0f, 1e-3f);
    EXPECT_NEAR(mark->Position().y, -3.0f, 1e-3f) << "the mark follows";
    ASSERT_EQ(holder.moves.size(), 1u) << "the seat's holder hears of the move";
    EXPECT_EQ(holder.moves[0], seat->Position());

    // A foot at y = 0 would put the top on the excluded edge of the zone, so the whole step is
    // dropped: the facility stays and the holder hears nothing.
    lemonade->OnInputDrag(Screen({2.0f, -4.0f}), Screen({2.0f, 0.0f}));
    EXPECT_NEAR(lemonade->Position().y, -4.0f, 1e-3f) << "a drag out of the zone is ignored";
    EXPECT_EQ(holder.moves.size(), 1u);

    // The lift ends the move. It gives the mark back, leaves the new place in the storage and
    // brings up the layout menu.
    lemonade->OnInputReleased();
    EXPECT_FALSE(lemonade->IsOnPositioning());
    EXPECT_EQ(lemonade->CurrentMovableMark(), nullptr);
    EXPECT_FALSE(mark->gameObject().activeSelf()) << "the mark went back to its pool";
    const FacilityStorage::LayoutData* stored = Facilities().GetLayout(FacilityObjectCode::FS_FoodAndBeverage);
    ASSERT_NE(stored, nullptr);
    EXPECT_NEAR(stored->position.x, 2.0f, 1e-3f);
    EXPECT_NEAR(stored->position.y, -4.0f, 1e-3f);
    LayoutMenu* menu = lemonade->CurrentLayoutMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->FacilityLayoutCode(), static_cast<int>(FacilityObjectCode::FS_FoodAndBeverage));

    // A new hold closes the menu of the last move before the next move starts.
    lemonade->OnInputHold({});
    EXPECT_FALSE(menu->IsShown());
    EXPECT_TRUE(lemonade->IsOnPositioning());
    lemonade->OnInputReleased();
    EXPECT_NE(lemonade->CurrentLayoutMenu(), nullptr) << "a lift without a drag still shows the menu";
}

TEST_F(FacilityObjectTest, TheLayoutMenuFlipsTheFacilityAndATouchElsewhereClosesIt) {
    ASSERT_TRUE(
        Facilities().CollectFacility(FacilityObjectCode::FS_FoodAndBeverage, kLemonade, Managed::CollectHow::Test));
    FacilityObject* lemonade = FacilityAt(FacilityObjectCode::FS_FoodAndBeverage);
    // A hold and a lift without a drag are enough to get the menu, and the facility keeps its
    // place.
    lemonade->OnInputHold({});
    lemonade->OnInputReleased();
    LayoutMenu* menu = lemonade->CurrentLayoutMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->btnFlip.Get(), nullptr);
    ASSERT_TRUE(menu->btnFlip->Click());
    EXPECT_TRUE(lemonade->IsFlipped());
    // The flip must reach the storage as well as the object, or the next load would undo it.
    EXPECT_TRUE(Facilities().GetLayout(FacilityObjectCode::FS_FoodAndBeverage)->flip);
    EXPECT_FALSE(menu->IsShown());

    lemonade->OnInputHold({});
    lemonade->OnInputReleased();
    // The flip closed the first menu, so the pointer is fetched again after the new lift.
    menu = lemonade->CurrentLayoutMenu();
    ASSERT_NE(menu, nullptr);
    // Raises the input controller's event for a lifted finger directly, as a touch away from the
    // menu would.
    InputController::OnPrimaryContactEnd.Invoke({5.0f, 5.0f});
    EXPECT_FALSE(menu->IsShown());
    EXPECT_TRUE(Facilities().GetLayout(FacilityObjectCode::FS_FoodAndBeverage)->settedID == kLemonade)
        << "nothing else changed";
}

// Tests the menu's release button. An idle facility is released at once, while a busy one has to
// be confirmed first.
class LayoutMenuReleaseTest : public FacilityWorldTest {
protected:
    // Buys the facility `id` into the slot of `code`; a busy one is given a running countdown or harvest in its
    // stored record before it starts again from it. Then opens the layout menu of that slot.
    template <class T> T* Place(FacilityObjectCode code, int id, bool empty) {
        // EXPECT is used throughout because the ASSERT macros return without a value and do not
        // compile in a function that returns a pointer.
        EXPECT_TRUE(Facilities().CollectFacility(code, id, Managed::CollectHow::Test));
        T* facility = FacilityAs<T>(code);
        EXPECT_NE(facility, nullptr);
        if (!empty) {
            // Picks the stored record by the facility's class: a bowl gets a countdown, and any
            // other T is treated as a harvester and gets a running harvest.
            if constexpr (std::is_same_v<T, FoodBowlObject>)
                Facilities().SetFoodBowlData(code, 0, 100);
            else
                Facilities().SetHarvesterData(code, 200401, static_cast<int>(HarvestObject::Flow::Step_2), 30);
            // The facility was already set up by the purchase, so it is initialized again to take
            // up the record written just now.
            facility->Initialize(0.0f);
        }
        Settle();
        EXPECT_TRUE(facility->IsValid());
        // Opens the menu directly, without the hold and lift a player needs, so the release tests
        // do not depend on the move mode.
        menu = objects->SpawnLayoutMenu(static_cast<int>(code), {0.0f, 0.0f, 0.0f});
        EXPECT_NE(menu, nullptr);
        return facility;
    }
    // The facility id stored for the slot, which is 0 when nothing is placed there.
    int Setted(FacilityObjectCode code) { return Facilities().GetLayout(code)->settedID; }

    // The menu of the latest Place call. Another call replaces it, so it belongs to the facility
    // placed last.
    LayoutMenu* menu = nullptr;
};

TEST_F(LayoutMenuReleaseTest, AnEmptyBowlOrHarvesterIsReleasedAtOnce) {
    FoodBowlObject* bowl = Place<FoodBowlObject>(FacilityObjectCode::FO_Bowl1, kAcornBowl, true);
    // Nothing is running, so the slot is empty as soon as the click returns and no question comes
    // up.
    menu->OnClickRelease();
    EXPECT_EQ(Setted(FacilityObjectCode::FO_Bowl1), 0);
    EXPECT_FALSE(bowl->IsValid());
    EXPECT_FALSE(ui->IsOpen("Confirm"));
    EXPECT_FALSE(menu->IsShown());

    HarvestObject* harvester = Place<HarvestObject>(FacilityObjectCode::FA_Harvester1, kTilledPlot, true);
    menu->OnClickRelease();
    EXPECT_EQ(Setted(FacilityObjectCode::FA_Harvester1), 0);
    EXPECT_FALSE(harvester->IsValid());
    EXPECT_FALSE(ui->IsOpen("Confirm"));
}

TEST_F(LayoutMenuReleaseTest, ABusyBowlOrHarvesterAsksFirstAndCancellingKeepsIt) {
    const struct {
        FacilityObjectCode code;
        int id;
        bool confirm;
    } answers[] = {{FacilityObjectCode::FO_Bowl1, kAcornBowl, false}, {FacilityObjectCode::FO_Bowl2, kBerryBowl, true}};
    for (const auto& answer : answers) {
        FoodBowlObject* bowl = Place<FoodBowlObject>(answer.code, answer.id, false);
        menu->OnClickRelease();
        EXPECT_FALSE(menu->IsShown()) << "the menu closes while the question is asked";
        EXPECT_EQ(Setted(answer.code), answer.id);
        ASSERT_TRUE(ui->IsOpen("Confirm"));
        EXPECT_EQ(ui->OpenPanels().back().detail, app.manager->Tables()->LocalData().ReleaseBowl(bowl->LocalName()));
        ASSERT_TRUE(ui->Close("Confirm", Vantor::UI::UIConfirmPanel::Results{answer.confirm}));
        EXPECT_EQ(Setted(answer.code), answer.confirm ? 0 : answer.id) << answer.confirm;
        EXPECT_EQ(bowl->IsValid(), !answer.confirm);
    }

    HarvestObject* harvester = Place<HarvestObject>(FacilityObjectCode::FA_Harvester1, kTilledPlot, false);
    menu->OnClickRelease();
    ASSERT_TRUE(ui->IsOpen("Confirm"));
    EXPECT_EQ(ui->OpenPanels().back().detail,
              app.manager->Tables()->LocalData().ReleaseHarvester(harvester->LocalName()));
    ASSERT_TRUE(ui->Close("Confirm", Vantor::UI::UIConfirmPanel::Results{true}));
    EXPECT_EQ(Setted(FacilityObjectCode::FA_Harvester1), 0);
}

} // namespace
