#pragma once

#include "game/ui/collection/UICollectionScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <optional>

// One entry of the collection book: its icon and name, a lock while it is not collected with the pieces held against
// those needed where it can be pieced together, and the mark of something new. A tap opens its card.
class UICollectionScrollerCell : public engine::Component {
public:
    engine::Handle<engine::GameObject> goUIContainer;
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::Text> txtName;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::GameObject> lockImage;
    engine::Handle<engine::Slider> pieceSlider;
    // The pieces as numbers on the slider ("3/10").
    engine::Handle<engine::Text> txtPieces;
    engine::Handle<engine::GameObject> goNotificationMark;
    int DataIndex = -1;

    const std::optional<UICollectionScrollerData>& cellData() const { return _cellData; }

    void Awake() override;
    // Shows the entry, or hides the card for a slot past the end of the list.
    void SetData(const UICollectionScrollerData* data);
    void UpdateUIs();
    void OnClick();

private:
    void UpdatePieces();
    void UpdateNotificationMark();

    std::optional<UICollectionScrollerData> _cellData;
    // The piece consumable of the entry shown, 0 for none.
    int _pieceID = 0;
};
