#pragma once

#include "game/ui/aquarium/UIAquariumDisplayScrollerData.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

// One fish kind held: its icon, name and the number held, outlined while marked for the tank. A tap flips the mark
// and tells the shown display popup.
class UIAquariumDisplayScrollerCell : public engine::Component {
public:
    engine::Handle<engine::GameObject> goUIContainer;
    engine::Handle<engine::Button> cellBtn;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> nameText;
    engine::Handle<engine::Text> amount;
    engine::Handle<engine::Outline> outline;

    int Id() const { return _id; }
    bool IsMarked() const;

    void Awake() override;
    // Hides the content without data; otherwise shows the kind and asks the popup whether it is marked.
    void SetData(const UIAquariumDisplayScrollerData* data);
    void OnClickCell();

private:
    int _id = 0;
};
