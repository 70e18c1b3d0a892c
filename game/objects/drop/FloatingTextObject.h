#pragma once

#include "game/objects/TransformObject.h"

#include "engine/core/Handle.h"
#include "engine/core/Vector3.h"
#include "engine/sprite/Color.h"
#include "engine/ui/TextMesh.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The short text that rises where something was collected and shows what was gained ("<coin> 36"). Shown at a
// point, it stays floatingTime seconds (fading out when fadeOut is on), then hides and reports its end.
class FloatingTextObject : public TransformObject {
public:
    static constexpr std::string_view TypeName = "FloatingTextObject";

    struct TextOption {
        // Multiplies the font size the text was made with.
        float scale = 1.0f;
        engine::Color color = engine::Color::White();
    };

    // Authored. An unset text is the one on the same object.
    engine::Handle<engine::TextMesh> uiText;
    bool autoPushToPoolWhenFinish = false;
    float floatingTime = 1.0f;
    bool fadeOut = true;
    // How far the text rises while it shows (world units).
    float riseHeight = 0.5f;

    // A collect text of the play scene from its preloaded pool, shown with its own look; the spawner takes it back
    // when it hides. None (logged by the spawner) without one.
    static FloatingTextObject* SpawnCollectText(engine::Vector3 position, const std::string& text);

    void Awake() override;
    void Show(engine::Vector3 position, const std::string& text, std::optional<TextOption> option,
              EndCallback cbFinish);
    // Hidden, then the finish callback; pushed into its pool when asked and nobody took it back through that callback.
    void Hide(bool pushToPool);

    const std::string& Text() const;

private:
    engine::TextMesh* Label();

    EndCallback _cbFinish;
    engine::Color _originColor = engine::Color::White();
    int _originTextSize = 0;
    bool _captured = false;
    int _showSerial = 0;
};
