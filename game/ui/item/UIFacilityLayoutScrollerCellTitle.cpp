#include "game/ui/item/UIFacilityLayoutScrollerCellTitle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void UIFacilityLayoutScrollerCellTitle::Awake() {
    Listen();
}

void UIFacilityLayoutScrollerCellTitle::Listen() {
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

void UIFacilityLayoutScrollerCellTitle::SetTitle(const std::string& title, bool expand,
                                                 std::function<void()> cbClickExpand) {
    Listen();
    if (engine::Text* text = txtTitle.Get())
        text->SetText(title);
    _cbClickExpand = std::move(cbClickExpand);
    if (engine::Button* btn = btnExpand.Get())
        btn->gameObject().SetActive(true);
    SetExpand(expand);
}

void UIFacilityLayoutScrollerCellTitle::SetTitle(const std::string& title) {
    if (engine::Text* text = txtTitle.Get())
        text->SetText(title);
    _cbClickExpand = nullptr;
    if (engine::Text* text = txtExpand.Get())
        text->SetText("");
    if (engine::Button* btn = btnExpand.Get())
        btn->gameObject().SetActive(false);
}

void UIFacilityLayoutScrollerCellTitle::SetExpand(bool expand) {
    if (engine::Text* text = txtExpand.Get())
        text->SetText((expand ? localCollapse : localExpand).GetLocalizedString());
}

float UIFacilityLayoutScrollerCellTitle::GetHeight() const {
    const auto* rect = gameObject().GetComponent<engine::RectTransform>();
    return rect != nullptr ? rect->rect().height : 0.0f;
}
