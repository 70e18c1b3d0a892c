/*
 * Builds three popups in code: a confirm box with a picture, a newspaper and a story page. Each
 * builder creates its window or box inside a SpawnBatch scope, adds the popup component to the
 * root, and points the component's fields at the pictures and texts it lays out. After that scope
 * it deactivates the root and returns the component. Vertical positions are running sums of
 * heights and gaps, measured down from the parent's top edge. The newspaper also starts a sound
 * load that may finish after its builder has returned.
 */
#include "game/ui/popups/UIPopupsBuilder.h"

#include "game/ui/UIPanelKit.h"
#include "game/ui/UIStyle.h"
#include "game/ui/popups/UINewspaperPopup.h"
#include "game/ui/popups/UISpriteConfirmPanel.h"
#include "game/ui/popups/UIStaffStoryPopup.h"

#include "engine/assets/Assets.h"
#include "engine/core/SpawnBatch.h"
#include "engine/ui/RectTransform.h"
#include "vantor/UI/UIConfirmPanelBuilder.h"
#include "vantor/UI/WidgetFactory.h"

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

namespace {

constexpr engine::Vector2 StoryWindowSize{940.0f, 1500.0f};
constexpr engine::Vector2 NewspaperSize{920.0f, 1240.0f};
// Shared by the confirm box and the story page. Both also add it to the top of whatever follows
// the name, so a change here moves the notification and the story text too.
constexpr float NameHeight = 80.0f;
constexpr float PopupGap = 24.0f;

// Searches direct children only and returns the first match, or null when there is none.
engine::GameObject* ChildNamed(engine::GameObject& parent, std::string_view name) {
    for (engine::GameObject* child : parent.Children())
        if (child->Name() == name)
            return child;
    return nullptr;
}

// A text across `parent`, `inset` in from its sides, between `top` and `top + height` units from its top edge.
engine::Text* AddBand(engine::GameObject* parent, const char* name, float inset, float top, float height, int fontSize,
                      engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    const UIStyle& style = UIStyle::Shipped();
    engine::GameObject* band = WidgetFactory::CreateWidget(name, parent);
    auto& rect = engine::RectTransform::Ensure(*band);
    // The anchors stretch along the parent's top edge, so the size delta's x is relative to the
    // parent's width: an inset of 40 in a parent 880 wide gives -80, a band 800 wide. With the
    // pivot at the top, a negative y moves the band down.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({-2.0f * inset, height});
    rect.SetAnchoredPosition({0.0f, -top});
    engine::Text* text = WidgetFactory::AddText(*band, fontSize, anchor, style.colors.ink);
    // The band's height is fixed whatever the text's length, so the font size has to adapt to it.
    text->SetResizeTextForBestFit(true);
    return text;
}

// A picture centred across `parent`, `top` units below its top edge.
engine::Image* AddPicture(engine::GameObject* parent, const char* name, float top, engine::Vector2 size) {
    engine::GameObject* picture = WidgetFactory::CreateWidget(name, parent);
    auto& rect = engine::RectTransform::Ensure(*picture);
    // Both anchors are the same point, so the size delta is the picture's real size, unlike in
    // AddBand.
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({0.0f, -top});
    return WidgetFactory::AddImage(*picture, engine::Color::White());
}

} // namespace

UISpriteConfirmPanel* UIPopupsBuilder::BuildSpriteConfirm(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    // Only the name and box size differ from the style's options. The margin, title height and
    // button sizes used below come from the same object that Assemble receives, which keeps the
    // added widgets in line with the box.
    Vantor::UI::UIConfirmPanelBuilder::Options options = style.ConfirmOptions();
    options.name = "SpriteConfirm";
    options.boxSize = SpriteConfirmBoxSize;
    UISpriteConfirmPanel* panel = nullptr;
    engine::GameObject* root = nullptr;
    {
        engine::SpawnBatch batch;
        root = Vantor::UI::UIConfirmPanelBuilder::CreateRoot(canvas, options);
        panel = root->AddComponent<UISpriteConfirmPanel>();
        Vantor::UI::UIConfirmPanelBuilder::Assemble(*panel, *root, options);
        // The names "Box" and "Notification" are the confirm builder's. The code below needs "Box"
        // to exist, while a box with no "Notification" child merely skips the resizing.
        engine::GameObject* box = ChildNamed(*root, "Box");

        // The picture and its name sit under the title; the notification takes the room left above the buttons.
        const float pictureTop = options.margin + options.titleHeight;
        engine::Image* picture = AddPicture(box, "Picture", pictureTop, PictureSize);
        panel->image = picture;
        // A child of the picture, so it moves with it and is drawn over it.
        engine::GameObject* number = WidgetFactory::CreateWidget("Number", &picture->gameObject());
        auto& numberRect = engine::RectTransform::Ensure(*number);
        // Stretched along the picture's bottom edge: 280 - 24 leaves 256 units, 12 free on each
        // side, and the text is raised 12 from the bottom.
        numberRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        numberRect.SetPivot({0.5f, 0.0f});
        numberRect.SetSizeDelta({-PopupGap, 70.0f});
        numberRect.SetAnchoredPosition({0.0f, PopupGap * 0.5f});
        engine::Text* numberText =
            WidgetFactory::AddText(*number, style.textSizes.button, engine::TextAnchor::LowerRight, style.colors.ink);
        numberText->SetFontStyle(engine::FontStyle::Bold);
        panel->txtNumberInSprite = numberText;
        const float nameTop = pictureTop + PictureSize.y + PopupGap;
        engine::Text* name = AddBand(box, "Name", options.margin, nameTop, NameHeight, style.textSizes.body);
        name->SetFontStyle(engine::FontStyle::Bold);
        panel->txtSpriteName = name;
        // Only the upper right corner moves; the lower left keeps its place above the buttons. The
        // new top is 280 + 24 + 80 + 24 = 408 units below the picture's top.
        if (engine::GameObject* notification = ChildNamed(*box, "Notification"))
            engine::RectTransform::Ensure(*notification)
                .SetOffsetMax({-options.margin, -(nameTop + NameHeight + PopupGap)});
        // Half the distance between the centres of two buttons standing side by side. With buttons
        // 300 wide and a gap of 40 it is 170, so OK spans 20 to 320 right of the centre.
        // UISpriteConfirmPanel::Open applies it when there is a cancel button.
        panel->okBesideCancelX = (options.buttonSize.x + options.buttonGap) * 0.5f;
    }
    root->SetActive(false);
    return panel;
}

UINewspaperPopup* UIPopupsBuilder::BuildNewspaper(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    UINewspaperPopup* panel = nullptr;
    UIPanelKit::Window window;
    {
        engine::SpawnBatch batch;
        window = UIPanelKit::CreateWindow(canvas, "Newspaper", NewspaperSize,
                                          LocalizationData(LocalizationTable::UI, "Popup/Newspaper/Masthead"));
        panel = window.root->AddComponent<UINewspaperPopup>();
        UIPanelKit::AttachClose(window, *panel);
        panel->_newspaper = window.frame;
        panel->_icon = AddPicture(window.body, "Icon", PopupGap, {420.0f, 420.0f});
        // The icon takes 24 to 444 from the top, so the headline starts at 468 and ends at 768.
        engine::Text* headline =
            AddBand(window.body, "Headline", 0.0f, PopupGap + 420.0f + PopupGap, 300.0f, style.textSizes.title);
        headline->SetFontStyle(engine::FontStyle::Bold);
        panel->_newsText = headline;
        // Only the table and key are stored; the headline widget gets no text here.
        panel->localizationData = LocalizationData(LocalizationTable::UI, "Popup/Newspaper/Headline");
    }
    // The sound arrives a frame or two later; the paper opens silently until then.
    const auto clip = engine::Assets::LoadAssetAsync<engine::AudioClip>(std::string(NewspaperSound));
    // The load can outlive the popup, so the callback holds a handle and looks the popup up again
    // instead of keeping the raw pointer.
    engine::Handle<UINewspaperPopup> popup(panel);
    clip.Completed([popup, clip] {
        if (UINewspaperPopup* newspaper = popup.Get())
            newspaper->sfxOpen = clip.Result();
    });
    window.root->SetActive(false);
    return panel;
}

UIStaffStoryPopup* UIPopupsBuilder::BuildStaffStory(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    UIStaffStoryPopup* panel = nullptr;
    UIPanelKit::Window window;
    {
        engine::SpawnBatch batch;
        window = UIPanelKit::CreateWindow(canvas, "StaffStory", StoryWindowSize,
                                          LocalizationData(LocalizationTable::UI, "Popup/StaffStory/Title"));
        panel = window.root->AddComponent<UIStaffStoryPopup>();
        UIPanelKit::AttachClose(window, *panel);
        panel->storyImage = AddPicture(window.body, "Picture", PopupGap, {520.0f, 520.0f});
        // The name starts at 24 + 520 + 24 = 568, and the story text at 568 + 80 + 24 = 672.
        const float nameTop = PopupGap + 520.0f + PopupGap;
        engine::Text* name = AddBand(window.body, "Name", 0.0f, nameTop, NameHeight, style.textSizes.title);
        name->SetFontStyle(engine::FontStyle::Bold);
        panel->storyName = name;
        panel->storyContent = AddBand(window.body, "Content", 0.0f, nameTop + NameHeight + PopupGap, 520.0f,
                                      style.textSizes.body, engine::TextAnchor::UpperLeft);
    }
    window.root->SetActive(false);
    return panel;
}

// Repeats the keys written out in the builders above, so a key changed there must be changed here
// too. The confirm box adds none of its own.
std::vector<std::string_view> UIPopupsBuilder::TextKeys() {
    return {"Popup/Newspaper/Masthead", "Popup/Newspaper/Headline", "Popup/StaffStory/Title"};
}
