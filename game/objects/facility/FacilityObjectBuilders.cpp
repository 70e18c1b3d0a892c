/*
 * Builds the helper objects that facilities use: a product with a gauge, a mark and a two-button
 * menu. Registration ties each class name to its builder, and a builder first turns its JSON
 * params into a record with defaults, then creates the child objects and components, and finally
 * hands back the main component. The gauge and the menu share one way of making a world canvas,
 * which lets their sizes be given in world units.
 */
#include "game/objects/facility/FacilityObjectBuilders.h"

#include "game/objects/WorldObjectBuilders.h"
#include "game/objects/facility/FSProduct.h"
#include "game/objects/facility/LayoutMenu.h"
#include "game/objects/facility/OverheadMark.h"

#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/sprite/Color.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "vantor/UI/UIButtonEvent.h"
#include "vantor/UI/UIGuage.h"
#include "vantor/UI/WidgetFactory.h"

#include <string>
#include <string_view>

namespace {

// The values set here are the defaults, used whole when the template gives no params object.
struct FSProductParams {
    float parabolaTime = 0.6f;
    float parabolaHeight = 1.5f;
    float bounceTime = 0.2f;
    float bounceHeight = 0.2f;
    std::string gaugeSortingLayer = "DropItem";
    // The gauge's place above the flower and its size, in world units.
    engine::Vector2 gaugeOffset{0.0f, 0.7f};
    // Given in world units; WorldCanvas turns 0.8 by 0.12 into a rect of 80 by 12.
    engine::Vector2 gaugeSize{0.8f, 0.12f};

    ENGINE_RECORD(FSProductParams, parabolaTime, parabolaHeight, bounceTime, bounceHeight, gaugeSortingLayer,
                  gaugeOffset, gaugeSize)
};

struct MovableMarkParams {
    std::string sprite = "ui/facility/movable_mark";
    std::string sortingLayer = "Balloon";

    ENGINE_RECORD(MovableMarkParams, sprite, sortingLayer)
};

struct LayoutMenuParams {
    std::string flipSprite = "ui/facility/layout_flip";
    std::string releaseSprite = "ui/facility/layout_release";
    std::string sortingLayer = "Balloon";
    // Each button's size and the menu's place beside the facility, in world units.
    engine::Vector2 buttonSize{0.8f, 0.8f};
    engine::Vector2 offset{0.0f, -0.6f};

    ENGINE_RECORD(LayoutMenuParams, flipSprite, releaseSprite, sortingLayer, buttonSize, offset)
};

template <class T> T Read(const engine::JsonValue& params, std::string_view what) {
    // Params that are not an object are read as an empty one, so the record keeps its defaults.
    // Binding to a const reference keeps a temporary alive until the function returns.
    const engine::JsonValue& source = params.is_object() ? params : engine::JsonValue::object();
    engine::JsonResult<T> read = engine::Json::FromJsonValue<T>(source);
    // Errors are logged but do not stop the build; the caller still receives a record.
    for (const std::string& error : read.errors)
        engine::Log::Error(engine::Format("{0}::{1}: {2}: {3}", "FacilityObjectBuilders", "Build", what, error));
    return read.value;
}

// Widgets of a world canvas are sized in hundredths of a world unit.
constexpr float kCanvasUnitsPerWorldUnit = 100.0f;

// Makes a child canvas whose size is given in world units. The rect is enlarged by 100 and the
// object scaled by 0.01, so the two cancel: a width of 0.8 becomes 80 canvas units and shows as
// 0.8 again under an unscaled parent. Children must therefore be sized in canvas units.
engine::GameObject* WorldCanvas(const std::string& name, engine::GameObject* parent, engine::Vector2 worldSize,
                                engine::Vector2 localPosition, const std::string& sortingLayer) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    engine::RectTransform& rect = engine::RectTransform::Ensure(*object);
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
    canvas->SetSortingLayerName(sortingLayer);
    rect.SetSizeDelta(worldSize * kCanvasUnitsPerWorldUnit);
    // This scale must use the same constant as the rect size above, or the canvas no longer
    // matches the requested world size.
    object->transform().SetLocalScale({1.0f / kCanvasUnitsPerWorldUnit, 1.0f / kCanvasUnitsPerWorldUnit, 1.0f});
    object->transform().SetLocalPosition({localPosition.x, localPosition.y, 0.0f});
    return object;
}

} // namespace

// The strings are the keys the builders are found by, so they must match the class names used in
// the object templates.
void FacilityObjectBuilders::RegisterClasses() {
    WorldObjectBuilders::RegisterClass("FSProduct", &FacilityObjectBuilders::AddFSProduct);
    WorldObjectBuilders::RegisterClass("OverheadMark", &FacilityObjectBuilders::AddOverheadMark);
    WorldObjectBuilders::RegisterClass("LayoutMenu", &FacilityObjectBuilders::AddLayoutMenu);
}

engine::Component* FacilityObjectBuilders::AddFSProduct(engine::GameObject& object, const engine::JsonValue& params) {
    const auto record = Read<FSProductParams>(params, "FSProduct");
    engine::GameObject* canvas =
        WorldCanvas("Guage", &object, record.gaugeSize, record.gaugeOffset, record.gaugeSortingLayer);
    engine::GameObject* back = Vantor::UI::WidgetFactory::CreateStretched("Back", canvas);
    Vantor::UI::WidgetFactory::AddImage(*back, {0.1f, 0.1f, 0.1f, 0.8f});
    engine::GameObject* fill = Vantor::UI::WidgetFactory::CreateStretched("Fill", canvas);
    engine::Image* fillImage = Vantor::UI::WidgetFactory::AddImage(*fill, {0.45f, 0.85f, 0.35f, 1.0f});
    // The filled type with a horizontal method lets the bar grow sideways by fill amount, without
    // resizing its rect.
    fillImage->SetType(engine::Image::Type::Filled);
    fillImage->SetFillMethod(engine::Image::FillMethod::Horizontal);
    auto* gauge = canvas->AddComponent<Vantor::UI::UIGuage>();
    // The gauge drives only the fill image; the back stays at full width behind it as the track.
    gauge->imgGuage = fillImage;
    // The gauge starts hidden, and whoever needs it must activate its canvas. The product receives
    // the gauge component below, which sits on this same object.
    canvas->SetActive(false);

    auto* product = object.AddComponent<FSProduct>();
    product->parabolaTime = record.parabolaTime;
    product->parabolaHeight = record.parabolaHeight;
    product->bounceTime = record.bounceTime;
    product->bounceHeight = record.bounceHeight;
    product->guage = gauge;
    return product;
}

engine::Component* FacilityObjectBuilders::AddOverheadMark(engine::GameObject& object,
                                                           const engine::JsonValue& params) {
    const auto record = Read<MovableMarkParams>(params, "OverheadMark");
    // The renderer is in place before the mark component is added, so the mark can find it on its
    // own object.
    auto* sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(record.sprite);
    sprite->SetSortingLayerName(record.sortingLayer);
    return object.AddComponent<OverheadMark>();
}

engine::Component* FacilityObjectBuilders::AddLayoutMenu(engine::GameObject& object, const engine::JsonValue& params) {
    const auto record = Read<LayoutMenuParams>(params, "LayoutMenu");
    // The canvas is 2.5 buttons wide to hold both buttons and the gap. With a button width of 0.8
    // that is 2.0, reaching from -1.0 to 1.0.
    const engine::Vector2 size{record.buttonSize.x * 2.5f, record.buttonSize.y};
    engine::GameObject* canvas = WorldCanvas("Canvas", &object, size, record.offset, record.sortingLayer);
    // Takes x in world units and scales it by 100 together with the size, because the button is
    // placed inside the canvas. The captures are references, so the lambda must not outlive this
    // function.
    const auto addButton = [&](const char* name, const std::string& spriteKey, float x) {
        engine::GameObject* buttonObject = Vantor::UI::WidgetFactory::CreateCentred(
            name, canvas, record.buttonSize * kCanvasUnitsPerWorldUnit, {x * kCanvasUnitsPerWorldUnit, 0.0f});
        engine::Image* image = Vantor::UI::WidgetFactory::AddImage(*buttonObject, engine::Color::White(), spriteKey);
        auto* button = buttonObject->AddComponent<Vantor::UI::UIButtonEvent>();
        // The button's own image is its target graphic, so the image is made first.
        button->SetTargetGraphic(image);
        return button;
    };
    // Each centre lies 0.65 of a width from the middle. For 0.8 that is 0.52, so the buttons span
    // 0.12 to 0.92 on either side, leaving a gap of 0.24 inside the canvas.
    const float apart = record.buttonSize.x * 0.65f;
    Vantor::UI::UIButtonEvent* flip = addButton("BtnFlip", record.flipSprite, -apart);
    Vantor::UI::UIButtonEvent* release = addButton("BtnRelease", record.releaseSprite, apart);
    auto* menu = object.AddComponent<LayoutMenu>();
    // The menu gets its buttons here by pointer, so it need not look them up by name.
    menu->btnFlip = flip;
    menu->btnRelase = release;
    return menu;
}
