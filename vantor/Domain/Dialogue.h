/*
 * Defines the codes that name dialogue scripts and the plain records that describe one phase of a
 * script. A Phase holds its four parts by value, so copying one copies its strings and lines too.
 * Each record compares member by member and hands its field list to ENGINE_RECORD. A field added
 * later joins the comparison by itself, but has to be added to that list by hand.
 */
#pragma once

#include "engine/core/Vector2.h"
#include "engine/json/JsonRecord.h"
#include "vantor/Localization/LocalizationData.h"

#include <cstdint>
#include <string>
#include <vector>

// The dialogue scripts' codes and the records of one phase of a script: the picture, the background, the speech box
// and the buttons shown while it lasts.
namespace Dialogue {

// These numbers are not those of ViewType, so a cast between the two picks the wrong entry:
// OpenSquare is 10 here and 212 there. The link between a script and its pictures has to be made
// by name, and even the names differ in places, as with FirstAppearMusician and AppearMusician_01.
enum class Code : std::int32_t {
    None = 0,
    Intro = 1,
    AppearDisrupter = 2,
    AppearThief = 3,
    SocialIntroduction = 4,
    FirstBuyForestFacility = 5,
    FirstVisitFlowerWorkshop = 6,
    FirstBuyFarmFacility = 7,
    FirstDropGarbage = 8,
    FirstAppearGini = 9,
    OpenSquare = 10,
    OpenForest = 11,
    OpenDesert = 12,
    OpenFarm = 13,
    OpenAquarium = 14,
    FirstAppearMusician = 15,
    FirstBuyForestBowl = 16,
    FirstBuyFlowerShopFrontDesk = 17,
    FirstAppearCoinDropper = 18,
    // The stand's number plus 16 gives the code: stand 3 is 19 and stand 6 is 22.
    FirstBuyFlowerShopFS_salestand3 = 19,
    FirstBuyFlowerShopFS_salestand4 = 20,
    FirstBuyFlowerShopFS_salestand5 = 21,
    FirstBuyFlowerShopFS_salestand6 = 22,
    FirstVisitSquare = 23,
    FirstVisitForest = 24,
    FirstVisitDesert = 25,
    FirstVisitFarm = 26,
    FirstVisitAquarium = 27,
    OpenHarvestUI = 28,
    OpenFactoryUI = 29,
    OpenDeliveryUI = 30,
};

enum class Category : std::int32_t {
    None = 0,
    Event = 1,
    VisitorStory = 2,
    StaffStory = 3,
};

// The picture of a phase: 1xx are the introduction's, 2xx the events'.
enum class ViewType : std::int32_t {
    None = 0,
    Basic = 1,
    IntroManualCall = 101,
    Intro01 = 102,
    Intro02 = 103,
    IntroClickItemMenu = 104,
    IntroBuyFacility = 105,
    IntroVisitor = 106,
    IntroDropCoin = 107,
    IntroClickProduct = 108,
    // Sits beside the picture of the first forest purchase, but has no script code of its own; the
    // same goes for ExplainFarmFacility.
    IntroBuyProduct = 109,
    IntroGuideQuest = 110,
    AppearDisrupter = 201,
    AppearThief = 202,
    SocialIntroduction = 203,
    FirstBuyForestFacility = 204,
    ExplainFacilityMove = 205,
    FirstVisitFlowerWorkshop_01 = 206,
    FirstVisitFlowerWorkshop_02 = 207,
    FirstBuyFarmFacility = 208,
    ExplainFarmFacility = 209,
    FirstDropGarbage = 210,
    FirstAppearGini = 211,
    // The five area openings keep the order of their script codes, 202 higher: OpenFarm is 13
    // there and 215 here.
    OpenSquare = 212,
    OpenForest = 213,
    OpenDesert = 214,
    OpenFarm = 215,
    OpenAquarium = 216,
    FirstBuyForestBowl_01 = 217,
    FirstBuyForestBowl_02 = 218,
    FirstBuyFlowerShopFrontDesk_01 = 219,
    FirstBuyFlowerShopFrontDesk_02 = 220,
    // The coin dropper comes before the musician here, while the script codes have them the other
    // way round.
    AppearCoinDropper_01 = 221,
    AppearCoinDropper_02 = 222,
    AppearMusician_01 = 223,
    AppearMusician_02 = 224,
    // From here on each script has two pictures, _01 and _02, with consecutive numbers: stand 3
    // takes 225 and 226, stand 4 takes 227 and 228.
    FirstBuyFlowerShopFS_salestand3_01 = 225,
    FirstBuyFlowerShopFS_salestand3_02 = 226,
    FirstBuyFlowerShopFS_salestand4_01 = 227,
    FirstBuyFlowerShopFS_salestand4_02 = 228,
    FirstBuyFlowerShopFS_salestand5_01 = 229,
    FirstBuyFlowerShopFS_salestand5_02 = 230,
    FirstBuyFlowerShopFS_salestand6_01 = 231,
    FirstBuyFlowerShopFS_salestand6_02 = 232,
    FirstVisitSquare_01 = 233,
    FirstVisitSquare_02 = 234,
    FirstVisitForest_01 = 235,
    FirstVisitForest_02 = 236,
    FirstVisitDesert_01 = 237,
    FirstVisitDesert_02 = 238,
    FirstVisitFarm_01 = 239,
    FirstVisitFarm_02 = 240,
    FirstVisitAquarium_01 = 241,
    FirstVisitAquarium_02 = 242,
    OpenHarvestUI_01 = 243,
    OpenHarvestUI_02 = 244,
    OpenFactoryUI_01 = 245,
    OpenFactoryUI_02 = 246,
    OpenDeliveryUI_01 = 247,
    OpenDeliveryUI_02 = 248,
};

// Shares its numbers with DialogType, but both are scoped enums, so neither converts to the other
// without a cast.
enum class BackgroundType : std::int32_t {
    None = 0,
    Basic = 1,
};

enum class DialogType : std::int32_t {
    None = 0,
    Basic = 1,
};

// Has no None entry: a zero value means Top, which is why DialogData names its own default.
enum class DialogPosition : std::int32_t {
    Top = 0,
    Middle = 1,
    Bottom = 2,
};

// A colour as red, green, blue and alpha between 0 and 1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // Needed because the constructor below would otherwise suppress the default one; the result is
    // black with alpha 0, fully transparent.
    Color() = default;
    // Values are stored as given, with no clamping to the 0 to 1 range.
    Color(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}

    // Compares the floats exactly, so two colours that differ only by rounding are unequal.
    bool operator==(const Color&) const = default;
    ENGINE_RECORD(Color, r, g, b, a)
};

struct ViewData {
    ViewType type = ViewType::None;
    std::string spriteReference;
    engine::Vector2 imageSize;

    bool operator==(const ViewData&) const = default;
    ENGINE_RECORD(ViewData, type, spriteReference, imageSize)
};

// The screen behind the dialogue; it hides the world in opaque black until a phase says otherwise.
struct BackgroundData {
    BackgroundType type = BackgroundType::None;
    bool clickable = false;
    // Alpha is spelled out because a default Color would be transparent.
    Color backGroundColor{0.0f, 0.0f, 0.0f, 1.0f};

    bool operator==(const BackgroundData&) const = default;
    ENGINE_RECORD(BackgroundData, type, clickable, backGroundColor)
};

// The speech box: who speaks, where the box stands (at the bottom by default) and the lines in order.
struct DialogData {
    DialogType type = DialogType::None;
    DialogPosition position = DialogPosition::Bottom;
    bool clickable = false;
    std::string character;
    std::vector<Vantor::Localization::LocalizationData> localContents;

    bool operator==(const DialogData&) const = default;
    ENGINE_RECORD(DialogData, type, position, clickable, character, localContents)
};

// Together with the `clickable` flags of the background and the speech box, these are the phase's
// four input switches, and all of them start off.
struct ButtonData {
    bool isNextButtonOn = false;
    bool isSkipButtonOn = false;

    bool operator==(const ButtonData&) const = default;
    ENGINE_RECORD(ButtonData, isNextButtonOn, isSkipButtonOn)
};

struct Phase {
    ViewData view;
    BackgroundData background;
    DialogData dialog;
    ButtonData button;

    bool operator==(const Phase&) const = default;
    ENGINE_RECORD(Phase, view, background, dialog, button)
};

} // namespace Dialogue
