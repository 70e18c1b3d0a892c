/*
 * Shows a text through the BeginShow and StartFloating steps, setting its look in between from the
 * colour and size that Awake saved.
 */
#include "vantor/UI/UIFloatingText.h"

#include <utility>

namespace Vantor::UI {

void UIFloatingText::Awake() {
    UIFloatingBase::Awake();
    if (engine::TextMesh* mesh = floatingText.Get()) {
        _originColor = mesh->color();
        _originTextSize = mesh->characterSize();
    }
}

void UIFloatingText::Show(engine::Vector3 position, const std::string& text, std::optional<TextOption> option,
                          engine::Transform* trCamera, std::function<void()> cbFinish) {
    BeginShow(position, std::move(cbFinish));
    if (engine::TextMesh* mesh = floatingText.Get()) {
        if (option) {
            mesh->SetColor(option->color);
            // Scaled from the saved size, not the current one, so repeated shows do not compound:
            // scale 2 on size 0.5 gives 1 every time.
            mesh->SetCharacterSize(option->scale * _originTextSize);
        } else {
            // Undoes the look an earlier option may have left on a reused object.
            mesh->SetColor(_originColor);
            mesh->SetCharacterSize(_originTextSize);
        }
        mesh->SetText(text);
    }
    StartFloating(trCamera);
}

} // namespace Vantor::UI
