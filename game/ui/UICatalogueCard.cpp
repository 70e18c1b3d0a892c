/*
 * Builds one card as a stack of children under a container that covers the cell. Creation order is
 * drawing order: icon, name and bottom line first, then the lock, the badge and the focus frame
 * over them. Band places the full-width strips by their distance from the top edge, and FittedText
 * gives each strip its shrinking text. Outline, lock and focus start off, and the caller switches
 * them through the returned Parts.
 */
#include "game/ui/UICatalogueCard.h"

#include "game/ui/UIPanelKit.h"
#include "game/ui/UIStyle.h"

#include "engine/ui/RectTransform.h"
#include "vantor/UI/WidgetFactory.h"

using Vantor::UI::WidgetFactory;

namespace {

// A widget across the card at `top` from its top edge, `height` high, inset by `inset` on both sides.
engine::GameObject* Band(const std::string& name, engine::GameObject* parent, float top, float height, float inset) {
    engine::GameObject* object = WidgetFactory::CreateWidget(name, parent);
    auto& rect = engine::RectTransform::Ensure(*object);
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    // The anchors span the parent's width, so the x size is a difference from that width: an inset
    // of 16 gives -32, or 268 on a card 300 wide. Both anchors share the top edge, so the y size
    // is the plain height.
    rect.SetSizeDelta({-2.0f * inset, height});
    // Anchored y grows upwards, hence the minus to move down from the top edge.
    rect.SetAnchoredPosition({0.0f, -top});
    return object;
}

engine::Text* FittedText(engine::GameObject& object, int size, engine::Color color) {
    engine::Text* text = WidgetFactory::AddText(object, size, engine::TextAnchor::MiddleCenter, color);
    // Long names in Indonesian shrink to fit rather than clip.
    text->SetResizeTextForBestFit(true);
    // The requested size is also the upper limit, so best fit can shrink a text but not enlarge
    // it.
    text->SetResizeTextMaxSize(size);
    text->SetResizeTextMinSize(32);
    return text;
}

} // namespace

UICatalogueCard::Parts UICatalogueCard::Build(engine::GameObject* cell, engine::Vector2 size) {
    const UIStyle& style = UIStyle::Shipped();
    Parts parts;
    parts.container = WidgetFactory::CreateStretched("Card", cell);
    WidgetFactory::AddImage(*parts.container, style.colors.card);
    parts.button = parts.container->AddComponent<engine::Button>();
    parts.outline = parts.container->AddComponent<engine::Outline>();
    parts.outline->SetEffectColor(style.colors.okButton);
    parts.outline->SetEffectDistance({8.0f, -8.0f});
    parts.outline->SetEnabled(false);

    const float inset = 16.0f;
    const float nameHeight = 56.0f;
    // The icon is the largest square that fits both ways, and 0 if the cell is too small. For a
    // cell of 300 by 400 the width leaves 268 and the height 400 - 48 - 56 - 64 = 232, so the side
    // is 232. The icon then runs from 16 to 248 below the top, the name from 248 to 304 and the
    // bottom line from 328 to 392.
    const float iconSide =
        std::max(0.0f, std::min(size.x - 2.0f * inset, size.y - 3.0f * inset - nameHeight - BottomHeight));
    engine::GameObject* icon = WidgetFactory::CreateCentred("Icon", parts.container, {iconSide, iconSide},
                                                            {0.0f, size.y * 0.5f - inset - iconSide * 0.5f});
    parts.icon = WidgetFactory::AddImage(*icon, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    parts.icon->SetPreserveAspect(true);
    // The icon takes no pointer hits, leaving them to the card's background image and its button.
    parts.icon->SetRaycastTarget(false);

    engine::GameObject* name = Band("Name", parts.container, inset + iconSide, nameHeight, inset * 0.5f);
    parts.name = FittedText(*name, style.textSizes.small, style.colors.ink);

    parts.bottom = Band("Bottom", parts.container, size.y - inset * 0.5f - BottomHeight, BottomHeight, inset);
    // The caption has the same rectangle as the bottom line and is drawn over it, so a price and a
    // caption shown together would overlap.
    engine::GameObject* caption =
        Band("Caption", parts.container, size.y - inset * 0.5f - BottomHeight, BottomHeight, inset);
    parts.caption = FittedText(*caption, style.textSizes.small, style.colors.okButton);
    parts.caption->SetFontStyle(engine::FontStyle::Bold);

    parts.lock = WidgetFactory::CreateStretched("Lock", parts.container);
    engine::Color dim = style.colors.panel;
    dim.a = 0.55f;
    // The dimming image lets pointer hits through, so it does not itself keep a locked card from
    // being clicked.
    WidgetFactory::AddImage(*parts.lock, dim)->SetRaycastTarget(false);
    // The reason sits over the dimmed icon, clear of the price on the bottom line.
    engine::GameObject* reason =
        Band("Reason", parts.lock, inset + iconSide * 0.5f - BottomHeight * 0.5f, BottomHeight, inset * 0.5f);
    parts.lockReason = FittedText(*reason, style.textSizes.small, style.colors.insufficient);
    parts.lock->SetActive(false);

    parts.badge = UIPanelKit::CreateBadge(parts.container);

    parts.focus = WidgetFactory::CreateStretched("Focus", parts.container);
    engine::Color glow = style.colors.okButton;
    glow.a = 0.25f;
    WidgetFactory::AddImage(*parts.focus, glow)->SetRaycastTarget(false);
    parts.focus->SetActive(false);
    return parts;
}
