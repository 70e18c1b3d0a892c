#include "game/ui/dialogue/UIDialogueWindow.h"

#include "game/data/AppDataManager.h"
#include "game/tables/TableContainer.h"

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

void UIDialogueWindow::Awake() {
    _transform = gameObject().GetComponent<engine::RectTransform>();
    // The handler is set once and reads _cbClick at the moment of the touch, so Show and Hide can
    // change what a touch does without registering again.
    if (UIClickArea* area = clickArea.Get())
        area->SetClickCallback([this] { OnClick(); });
}

void UIDialogueWindow::OnDestroy() {
    ReleaseSpeaker();
}

void UIDialogueWindow::Show(const Dialogue::DialogData& data, Callback cbEnd) {
    // Fetched here as well, so Show also works when it is called before Awake.
    if (_transform == nullptr)
        _transform = gameObject().GetComponent<engine::RectTransform>();
    if (_transform != nullptr) {
        // Both anchors share one height and span the full width, and the pivot lies on the same
        // edge. An anchored position of zero therefore puts the box flush with the top or bottom,
        // or centred in the middle.
        switch (data.position) {
        case Dialogue::DialogPosition::Top:
            _transform->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            _transform->SetPivot({0.5f, 1.0f});
            break;
        case Dialogue::DialogPosition::Middle:
            _transform->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
            _transform->SetPivot({0.5f, 0.5f});
            break;
        case Dialogue::DialogPosition::Bottom:
            _transform->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
            _transform->SetPivot({0.5f, 0.0f});
            break;
        }
        _transform->SetAnchoredPosition({0.0f, 0.0f});
    }
    // Must come before SetContentText, which reads its lines from _data and not from the argument.
    _data = data;
    _contentIndex = 0;
    SetCharacterImage(data.character);
    SetContentText(0);
    _cbEnd = std::move(cbEnd);
    // Cleared first, so an entry that is not clickable does not keep the touch handler of the one
    // before; IsClickable reports from this field.
    _cbClick = nullptr;
    if (data.clickable)
        _cbClick = [this] {
            // With three lines, two touches move the index from 0 to 1 and 2, and the third finds
            // no next line and ends the phase.
            if (TryNextContent())
                return;
            // Called through a copy, because ending the phase may show or hide this window and so
            // replace _cbEnd while it runs.
            Callback cbEndPhase = _cbEnd;
            if (cbEndPhase)
                cbEndPhase();
        };
    gameObject().SetActive(true);
}

void UIDialogueWindow::Hide() {
    // The empty key also releases the loaded look, so a hidden box holds no sprite library.
    SetCharacterImage("");
    _cbClick = nullptr;
    _cbEnd = nullptr;
    gameObject().SetActive(false);
}

bool UIDialogueWindow::TryNextContent() {
    // An entry with no lines or one line has no next line: the test is 1 >= 0 or 1 >= 1.
    if (_contentIndex + 1 >= static_cast<int>(_data.localContents.size()))
        return false;
    SetContentText(_contentIndex + 1);
    return true;
}

void UIDialogueWindow::SetCharacterImage(const std::string& sprite) {
    ReleaseSpeaker();
    engine::Image* picture = characterImage.Get();
    if (picture == nullptr)
        return;
    // Blanked before the new speaker is resolved, so the former one is not seen beside the new
    // line while a library loads.
    picture->SetSprite("");
    picture->SetEnabled(false);
    if (sprite.empty())
        return;
    const std::string library = SpeakerLibrary(sprite);
    // No library was found for the key, so the key itself is taken as the sprite.
    if (library.empty()) {
        picture->SetSprite(sprite);
        picture->SetEnabled(true);
        return;
    }
    _speakerLook = engine::Assets::LoadAssetAsync<engine::SpriteLibraryAsset>(library);
    engine::Handle<engine::Image> target(picture);
    // Held weakly: a load let go of before it ends must not be kept alive by its own callback.
    std::weak_ptr<engine::detail::AsyncOperationState> state = _speakerLook.State();
    _speakerLook.Completed([target, state, library] {
        const engine::AssetHandle<engine::SpriteLibraryAsset> load(state.lock());
        engine::Image* image = target.Get();
        if (image == nullptr || !load.IsValid())
            return;
        const auto look = load.Result();
        std::string first;
        if (look != nullptr && !look->categories.empty() && !look->categories.front().labels.empty())
            first = look->categories.front().labels.front().sprite;
        if (first.empty()) {
            engine::Log::Error(engine::Format("{0}::{1}: no sprite in the look {2}", "UIDialogueWindow",
                                              "SetCharacterImage", library));
            return;
        }
        image->SetSprite(first);
        image->SetEnabled(true);
    });
}

void UIDialogueWindow::SetContentText(int contentIndex) {
    // Stored even when there is no text field, so stepping through the lines still reaches the
    // end.
    _contentIndex = contentIndex;
    engine::Text* label = txtContent.Get();
    if (label == nullptr)
        return;
    // A dialog without lines shows an empty box rather than failing.
    const bool has = contentIndex >= 0 && contentIndex < static_cast<int>(_data.localContents.size());
    label->SetText(has ? _data.localContents[static_cast<std::size_t>(contentIndex)].GetLocalizedString() : "");
}

std::string UIDialogueWindow::SpeakerLibrary(const std::string& character) {
    const engine::AssetEntry* entry = engine::Assets::Find(character);
    if (entry == nullptr || entry->kind != "ObjectTemplate")
        return {};
    const engine::JsonValue& params = entry->params;
    if (params.is_object() && params.contains("params") && params["params"].is_object()) {
        const engine::JsonValue& own = params["params"];
        if (own.contains("spriteLibrary") && own["spriteLibrary"].is_string())
            return own["spriteLibrary"].get<std::string>();
    }
    // Staff templates leave their look to the dress the staff member wears.
    AppDataManager* data = AppDataManager::Instance();
    const TableContainer* tables = data != nullptr ? data->Tables() : nullptr;
    if (tables == nullptr)
        return {};
    // The first staff row that uses this template decides the dress.
    for (const auto& row : tables->Staff().GetList())
        if (row != nullptr && row->template_ == character)
            return row->dressReference;
    return {};
}

void UIDialogueWindow::OnClick() {
    // The copy keeps the running callback alive if Show or Hide reassigns _cbClick during the
    // call.
    Callback callback = _cbClick;
    if (callback)
        callback();
}

void UIDialogueWindow::ReleaseSpeaker() {
    if (_speakerLook.IsValid())
        engine::Assets::Release(_speakerLook);
    // Reset after the release, so a second call, such as OnDestroy after Hide, does not release
    // the same handle again.
    _speakerLook = {};
}
