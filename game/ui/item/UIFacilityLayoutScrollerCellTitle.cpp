/*
 * Fills the title line of a facility list entry and passes clicks on its button to the entry that
 * is shown. The button is subscribed to once, while each SetTitle call swaps the stored callback,
 * so a reused title acts for its current entry. The version without a callback hides the button,
 * and the other shows it again.
 */
#include "game/ui/item/UIFacilityLayoutScrollerCellTitle.h"

#include "game/ui/UILocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void UIFacilityLayoutScrollerCellTitle::Awake() {
    Listen();
}

void UIFacilityLayoutScrollerCellTitle::Listen() {
    // Both Awake and SetTitle call this, so either may come first. The flag is set once a button
    // is found, which prevents a double subscription and lets a later call try again.
    if (_listening)
        return;
    if (engine::Button* btn = btnExpand.Get()) {
        _listening = true;
        engine::Handle<UIFacilityLayoutScrollerCellTitle> self(this);
        _clickToken = btn->onClick.Subscribe([self] {
            if (UIFacilityLayoutScrollerCellTitle* title = self.Get(); title != nullptr && title->_cbClickExpand)
                title->_cbClickExpand();
        });
    }
}

void UIFacilityLayoutScrollerCellTitle::OnDestroy() {
    if (engine::Button* btn = btnExpand.Get(); btn != nullptr && _listening)
        btn->onClick.Unsubscribe(_clickToken);
}

namespace {

// The slot's name, kept in the selected language; a nameless slot shows nothing.
void WriteName(engine::Text* text, const Vantor::Localization::LocalizationData& title) {
    if (text == nullptr)
        return;
    // Text left from the previous entry has to be overwritten even when the slot has no name.
    if (title.IsEmpty())
        text->SetText("");
    else
        UILocalizedText::Attach(*text, title);
}

} // namespace

void UIFacilityLayoutScrollerCellTitle::SetTitle(const Vantor::Localization::LocalizationData& title, bool expand,
                                                 std::function<void()> cbClickExpand) {
    Listen();
    WriteName(txtTitle.Get(), title);
    _cbClickExpand = std::move(cbClickExpand);
    if (engine::Button* btn = btnExpand.Get())
        btn->gameObject().SetActive(true);
    SetExpand(expand);
}

void UIFacilityLayoutScrollerCellTitle::SetTitle(const Vantor::Localization::LocalizationData& title) {
    WriteName(txtTitle.Get(), title);
    // Drops the previous entry's callback, so the click handler finds nothing to call.
    _cbClickExpand = nullptr;
    if (engine::Text* text = txtExpand.Get())
        text->SetText("");
    if (engine::Button* btn = btnExpand.Get())
        btn->gameObject().SetActive(false);
}

void UIFacilityLayoutScrollerCellTitle::SetExpand(bool expand) {
    if (engine::Text* text = txtExpand.Get())
        UILocalizedText::Attach(*text, expand ? localCollapse : localExpand);
}

float UIFacilityLayoutScrollerCellTitle::GetHeight() const {
    const auto* rect = gameObject().GetComponent<engine::RectTransform>();
    return rect != nullptr ? rect->rect().height : 0.0f;
}
