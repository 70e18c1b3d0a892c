#pragma once

#include "game/ui/UIClickArea.h"

#include "engine/assets/AssetHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/sprite/SpriteLibraryAsset.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vantor/Domain/Dialogue.h"

#include <functional>
#include <string>

// The text box of a dialogue: the speaker's picture and one line of the phase at a time, docked at the top, the
// middle or the bottom of the screen. A touch on it shows the next line, and after the last one ends the phase when
// the phase lets the box be touched.
class UIDialogueWindow : public engine::Component {
public:
    using Callback = std::function<void()>;

    // Authored.
    engine::Handle<UIClickArea> clickArea;
    engine::Handle<engine::Image> characterImage;
    engine::Handle<engine::Text> txtContent;

    void Awake() override;
    void OnDestroy() override;

    void Show(const Dialogue::DialogData& data, Callback cbEnd);
    void Hide();
    // Shows the next line; false, changing nothing, after the last one.
    bool TryNextContent();
    // The speaker: a sprite key is drawn as it is; a character's template is drawn by the first sprite of its look
    // (loaded, so it shows on a later frame); empty hides the picture.
    void SetCharacterImage(const std::string& sprite);
    void SetContentText(int contentIndex);

    int ContentIndex() const { return _contentIndex; }
    const Dialogue::DialogData& Data() const { return _data; }
    bool IsClickable() const { return static_cast<bool>(_cbClick); }

    // The sprite library that draws a character's template (its own "spriteLibrary", or for a staff member the
    // dress its row wears by default); empty for a key that is no template or names no look.
    static std::string SpeakerLibrary(const std::string& character);

private:
    void OnClick();
    void ReleaseSpeaker();

    engine::RectTransform* _transform = nullptr;
    Callback _cbEnd;
    Callback _cbClick;
    Dialogue::DialogData _data;
    int _contentIndex = 0;
    engine::AssetHandle<engine::SpriteLibraryAsset> _speakerLook;
};
