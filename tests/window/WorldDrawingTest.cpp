/*
 * Draws sprites through a main camera into a window kept in memory, reads the frames back and
 * compares single pixels with the colours expected there. The fixture writes the sorting layers,
 * makes the camera and opens the window; a test then adds sprites, steps frames with Capture and
 * looks up world points with PixelAt. Tests that need real pictures write small bitmaps and a
 * catalogue into the fixture's own folder and make it the content folder before loading the
 * catalogue. Sample points are chosen so that a wrong size, place or order would show another
 * colour there.
 */
#include "WindowTestFixture.h"

#include "engine/assets/Assets.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/sdl/PlaceholderStyle.h"
#include "engine/sdl/Renderer.h"
#include "engine/sprite/SortingLayers.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/ui/SpriteSizes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

namespace {

using engine::Color;
using engine::GameObject;
using engine::PlaceholderStyle;
using engine::SpriteRenderer;

// The main camera shows 10 world units over the 1080 pixels of the screen: 108 pixels a unit, the origin at the
// picture's centre.
constexpr float kPixelsPerUnit = 108.0f;

// Writes a 24-bit BMP of `w` x `h` pixels whose colour (0xRRGGBB) at column x, row y (from the top) is pixel(x, y).
void WriteBmp(const std::filesystem::path& path, int w, int h, const std::function<uint32_t(int, int)>& pixel) {
    // Each row of a BMP fills a multiple of four bytes: 10 pixels take 30 bytes and are stored as
    // 32, while 20 pixels take exactly 60.
    const int rowBytes = (w * 3 + 3) / 4 * 4;
    std::ofstream out(path, std::ios::binary);
    // The format is little-endian and these helpers write the machine's own byte order, so they
    // count on a little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("BM", 2);
    // The whole file's size: 14 bytes of file header, 40 of picture header, then the rows. A 20 x
    // 10 picture gives 54 + 60 * 10 = 654.
    u32(54 + rowBytes * h);
    u32(0);
    // Where the pixels start, directly after the two headers.
    u32(54);
    u32(40);
    u32(w);
    // A positive height declares the rows as stored from the bottom up, which the loop below must
    // match.
    u32(h);
    u16(1);
    u16(24);
    u32(0);
    u32(rowBytes * h);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    // The bottom row goes first, so that row 0 of `pixel` ends up at the top of the picture.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t p = pixel(x, y);
            // The file stores blue, green, red: 0xFF0000 is written as 00 00 FF.
            const char bgr[3] = {static_cast<char>(p & 0xFF), static_cast<char>((p >> 8) & 0xFF),
                                 static_cast<char>((p >> 16) & 0xFF)};
            out.write(bgr, 3);
        }
        // Without this filler the next row would start too early and the picture would come out
        // skewed.
        for (int pad = w * 3; pad < rowBytes; ++pad)
            out.put('\0');
    }
}

// A window test with four sorting layers and a main camera at the origin. The content folder is
// shared by the whole process, so it is saved before a test can change it and put back afterwards.
class WorldDrawingTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        _oldContent = engine::Paths::ContentDir();
        // The temporary stream closes at the end of this statement, so the file is complete when
        // Load reads it. The tests count on Ground, Facility and Character being drawn in that
        // order.
        std::ofstream(dir / "layers.json") << R"({"layers": [{"name": "Ground", "id": 7},
            {"name": "Default", "id": 0}, {"name": "Facility", "id": 8}, {"name": "Character", "id": 9}]})";
        ASSERT_TRUE(engine::SortingLayers::Load((dir / "layers.json").string()));
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag(engine::Camera::MainCameraTag);
        cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
        // The size is half the visible height: 5 units up and 5 down over 1080 pixels. The 540
        // pixels of width then show x from -2.5 to 2.5.
        cameraObject->AddComponent<engine::Camera>()->SetOrthographicSize(5.0f);
        OpenWindow();
    }
    void TearDown() override {
        // Put back before the base class deletes the folder that a test may have made the content
        // folder.
        engine::Paths::SetContentDir(_oldContent);
        WindowTest::TearDown();
    }

    // The key names both the object and its sprite. A key without a picture is drawn as a
    // placeholder, a rounded square of one unit centred on the object when its scale is 1.
    static SpriteRenderer* AddSprite(const std::string& key, float x, float y, const char* layer, int order) {
        GameObject* object = GameObject::Create(key);
        object->transform().SetPosition({x, y, 0.0f});
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->SetSprite(key);
        sprite->SetSortingLayerName(layer);
        sprite->SetSortingOrder(order);
        return sprite;
    }

    // The picture's pixel at a world point.
    static uint32_t PixelAt(const engine::PixelImage& image, float worldX, float worldY) {
        // World y grows upwards and picture rows grow downwards, hence the minus: (0.25, 0.35)
        // becomes column 297, row 502. The sum takes the camera to be at the origin; once it has
        // moved, the coordinates count from the camera's position.
        return image.At(static_cast<int>(270.0f + worldX * kPixelsPerUnit),
                        static_cast<int>(540.0f - worldY * kPixelsPerUnit));
    }

    std::string _oldContent;
};

TEST_F(WorldDrawingTest, PlaceholdersAreDrawnThroughTheCameraBySortingLayerThenOrder) {
    // Made first, but on a later layer: drawn over the other whatever the orders in layer.
    AddSprite("Test/Front", 0.5f, 0.0f, "Character", 0);
    // Spans -0.5 to 0.5 both ways, so it shares its right half with the front sprite (x from 0 to
    // 1) and its lower left quarter with the ordered one (-1 to 0 both ways).
    AddSprite("Test/Back", 0.0f, 0.0f, "Facility", 5);
    // Same layer, higher order: over the back sprite where they overlap.
    AddSprite("Test/Ordered", -0.5f, -0.5f, "Facility", 6);
    const engine::PixelImage image = Capture(1);

    // Inside both Front and Back: the layer decides, although Back has order 5 against 0.
    EXPECT_TRUE(Near(PixelAt(image, 0.25f, 0.35f), PlaceholderStyle::ColorForKey("Test/Front"))) << "overlap";
    // Only Back covers this point, which shows that it is drawn at all.
    EXPECT_TRUE(Near(PixelAt(image, -0.25f, 0.3f), PlaceholderStyle::ColorForKey("Test/Back")));
    // Inside Back and Ordered on one layer, where order 6 wins over 5.
    EXPECT_TRUE(Near(PixelAt(image, -0.25f, -0.25f), PlaceholderStyle::ColorForKey("Test/Ordered"))) << "overlap";
    EXPECT_TRUE(Near(PixelAt(image, 2.0f, 3.0f), session->GetRenderer()->ClearColor())) << "empty world";
    // The rounded corner leaves the square's very corner to the background.
    EXPECT_TRUE(Near(PixelAt(image, 0.99f, 0.49f), session->GetRenderer()->ClearColor()));
}

TEST_F(WorldDrawingTest, SpritesFollowTheirTransformTintAndTheCamera) {
    SpriteRenderer* sprite = AddSprite("Test/Moved", 0.0f, 0.0f, "Default", 0);
    sprite->gameObject().transform().SetPosition({1.5f, -2.0f, 0.0f});
    sprite->gameObject().transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    sprite->SetColor(Color{1.0f, 0.5f, 1.0f, 1.0f});
    const Color key = PlaceholderStyle::ColorForKey("Test/Moved");
    // A tint multiplies channel by channel, so only green is halved here.
    const Color tinted{key.r, key.g * 0.5f, key.b, 1.0f};

    engine::PixelImage image = Capture(1);
    // 0.7 from the centre lies inside the scaled square, which reaches 1.0, but outside an
    // unscaled one, which reaches 0.5.
    EXPECT_TRUE(Near(PixelAt(image, 1.5f - 0.7f, -2.0f + 0.7f), tinted)) << "scaled to two units";
    // The square now spans x from 0.5 to 2.5, so the place where the sprite was created must be
    // empty.
    EXPECT_TRUE(Near(PixelAt(image, 0.0f, 0.0f), session->GetRenderer()->ClearColor()));

    // The camera moves onto the sprite: it is drawn at the centre.
    engine::Camera::Main()->gameObject().transform().SetPosition({1.5f, -2.0f, -10.0f});
    image = Capture(1);
    // The same spot of the sprite as before, now measured from the camera. Were the camera's move
    // ignored, the background would show here.
    EXPECT_TRUE(Near(PixelAt(image, -0.7f, 0.7f), tinted));

    sprite->SetEnabled(false);
    image = Capture(1);
    EXPECT_TRUE(Near(PixelAt(image, -0.7f, 0.7f), session->GetRenderer()->ClearColor())) << "disabled: not drawn";
}

// Sprites are drawn from copies scaled and tinted beforehand: a tint or size changed between two frames shows in the
// second.
TEST_F(WorldDrawingTest, ATintOrSizeChangedBetweenFramesIsDrawnAsItIsNow) {
    SpriteRenderer* sprite = AddSprite("Test/Changing", 0.0f, 0.0f, "Default", 0);
    const Color key = PlaceholderStyle::ColorForKey("Test/Changing");
    const Color clear = session->GetRenderer()->ClearColor();
    // Two frames with the first look, so the changes below come after it has been drawn and not
    // merely set.
    engine::PixelImage image = Capture(2);
    EXPECT_TRUE(Near(PixelAt(image, -0.4f, 0.4f), key));
    EXPECT_TRUE(Near(PixelAt(image, -0.8f, 0.8f), clear)) << "outside the one-unit square";

    sprite->SetColor(Color{0.5f, 1.0f, 0.5f, 1.0f});
    image = Capture(1);
    // Red and blue are halved and green is kept; the untinted colour here would mean that the
    // earlier copy was still being drawn.
    EXPECT_TRUE(Near(PixelAt(image, -0.4f, 0.4f), Color{key.r * 0.5f, key.g, key.b * 0.5f, 1.0f}))
        << std::hex << PixelAt(image, -0.4f, 0.4f);

    sprite->gameObject().transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    image = Capture(1);
    // This point was background in the first picture. It must show the enlarged square and still
    // carry the tint, as only the size changed since the last frame.
    EXPECT_TRUE(Near(PixelAt(image, -0.8f, 0.8f), Color{key.r * 0.5f, key.g, key.b * 0.5f, 1.0f}))
        << "grown to two units: " << std::hex << PixelAt(image, -0.8f, 0.8f);
}

TEST_F(WorldDrawingTest, ASpriteWithAnImageFileIsDrawnFromItOnceLoaded) {
    // A 20 x 10 picture of pure green at 10 pixels a unit: two units wide, one high.
    const std::filesystem::path sprites = dir / "sprites";
    std::filesystem::create_directories(sprites);
    WriteBmp(sprites / "green.bmp", 20, 10, [](int, int) { return 0x00FF00u; });
    // The second entry names a file that is never written, to see what a catalogued sprite without
    // its picture does.
    std::ofstream(dir / "catalogue.json") << R"({"id": "main", "version": 1, "bundles": [], "entries": [
        {"key": "Test/Green", "kind": "Sprite", "bundle": "", "file": "sprites/green.bmp", "labels": [],
         "params": {"pixelsPerUnit": 10}},
        {"key": "Test/Missing", "kind": "Sprite", "bundle": "", "file": "sprites/missing.png", "labels": [],
         "params": {}}]})";
    // The entries give their files relative to this folder, where the bitmap was written above.
    engine::Paths::SetContentDir(dir.string());
    ASSERT_TRUE(engine::Assets::LoadCatalogue((dir / "catalogue.json").string()));

    AddSprite("Test/Green", 0.0f, 2.0f, "Default", 0);
    AddSprite("Test/Missing", 0.0f, -2.0f, "Default", 0);
    const Color green{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Runtime::Step();
    // Capture(0) reads the picture without stepping a frame, so RunUntil alone advances the loop.
    // The point is 97 pixels right of the centre: the placeholder reaches only 54, so green here
    // can come only from the two-unit picture.
    ASSERT_TRUE(engine::Runtime::RunUntil(
        [&] { return Near(Capture(0).At(270 + static_cast<int>(0.9f * kPixelsPerUnit), 540 - 2 * 108), green); }, 10))
        << "the image replaces the placeholder within a few frames";
    const engine::PixelImage image = Capture(0);
    // Close to the picture's corner at (-1, 2.5), where a rounded placeholder would leave the
    // background.
    EXPECT_TRUE(Near(PixelAt(image, -0.95f, 2.45f), green)) << "its own size, not the placeholder's";
    EXPECT_TRUE(Near(PixelAt(image, 0.0f, -2.3f), PlaceholderStyle::ColorForKey("Test/Missing")))
        << "a catalogued sprite whose file is missing stays a placeholder";
    auto size = engine::SpriteSizes::Find("Test/Green");
    ASSERT_TRUE(size.has_value()) << "the loaded picture's size is known for native sizes";
    // The size is in the file's pixels, not in world units, which would be 2 by 1.
    EXPECT_EQ(size->x, 20.0f);
    EXPECT_EQ(size->y, 10.0f);
    int errors = 0, warnings = 0;
    // Of the log lines naming the missing sprite, those starting with "Error" count as errors and
    // the others as warnings.
    for (const std::string& line : logLines)
        if (line.find("Test/Missing") != std::string::npos)
            ++(line.rfind("Error", 0) == 0 ? errors : warnings);
    EXPECT_EQ(errors, 0) << "no failing load is tried for a file that is not there";
    EXPECT_EQ(warnings, 1) << "one warning names the sprite that stays a placeholder, however many frames draw it";
}

TEST_F(WorldDrawingTest, DrawOrderKeepsCreationOrderBetweenEquals) {
    SpriteRenderer* a = AddSprite("A", 0, 0, "Facility", 1);
    SpriteRenderer* b = AddSprite("B", 0, 0, "Ground", 3);
    SpriteRenderer* c = AddSprite("C", 0, 0, "Facility", 1);
    SpriteRenderer* d = AddSprite("D", 0, 0, "Facility", 0);
    AddSprite("", 0, 0, "Character", 0); // no key: nothing to draw
    // Ground comes first despite its order of 3. Within Facility, d has order 0 and leads; a and c
    // tie at 1 and keep the order they were made in. No frame is needed to ask for the order.
    EXPECT_EQ(engine::Renderer::SpritesInDrawOrder(), (std::vector<SpriteRenderer*>{b, d, a, c}));
}

// A flipped picture is drawn mirrored in its own place: a picture red on its left half and green on its right shows
// green on the left once flipped, as a walker going the other way does.
TEST_F(WorldDrawingTest, AFlippedPictureIsDrawnMirrored) {
    const std::filesystem::path sprites = dir / "sprites";
    std::filesystem::create_directories(sprites);
    // Columns 0 to 9 are red and 10 to 19 green, so at 10 pixels a unit the colours meet at the
    // sprite's centre.
    WriteBmp(sprites / "halves.bmp", 20, 10, [](int x, int) { return x < 10 ? 0xFF0000u : 0x00FF00u; });
    std::ofstream(dir / "catalogue.json") << R"({"id": "main", "version": 1, "bundles": [], "entries": [
        {"key": "Test/Halves", "kind": "Sprite", "bundle": "", "file": "sprites/halves.bmp", "labels": [],
         "params": {"pixelsPerUnit": 10}}]})";
    engine::Paths::SetContentDir(dir.string());
    ASSERT_TRUE(engine::Assets::LoadCatalogue((dir / "catalogue.json").string()));
    const Color red{1.0f, 0.0f, 0.0f, 1.0f}, green{0.0f, 1.0f, 0.0f, 1.0f};

    AddSprite("Test/Halves", 0.0f, 2.0f, "Default", 0);
    SpriteRenderer* flipped = AddSprite("Test/Halves", 0.0f, -2.0f, "Default", 0);
    flipped->SetFlipX(true);
    engine::Runtime::Step();
    // Waits on the unflipped sprite; both use the same key and so the same picture.
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return Near(PixelAt(Capture(0), -0.5f, 2.0f), red); }, 10))
        << "the picture replaces the placeholder within a few frames";
    const engine::PixelImage image = Capture(0);
    EXPECT_TRUE(Near(PixelAt(image, -0.5f, 2.0f), red));
    EXPECT_TRUE(Near(PixelAt(image, 0.5f, 2.0f), green));
    EXPECT_TRUE(Near(PixelAt(image, -0.5f, -2.0f), green)) << "mirrored";
    EXPECT_TRUE(Near(PixelAt(image, 0.5f, -2.0f), red)) << "mirrored";
    // The picture spans x from -1 to 1. Mirroring about an edge instead of the centre would put
    // colour at one of these two points.
    EXPECT_TRUE(Near(PixelAt(image, -1.2f, -2.0f), session->GetRenderer()->ClearColor())) << "in its own place";
    EXPECT_TRUE(Near(PixelAt(image, 1.2f, -2.0f), session->GetRenderer()->ClearColor())) << "in its own place";
}

} // namespace
