#pragma once

#include "game/ui/UIMessageScrollerData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingCellView.h"
#include "engine/ui/Text.h"

#include <string>

// One message of the message list: the sender's icon and nickname, the start of the text, marks for items and for
// a read message, the time left; a tap opens the message popup.
class UIMessageScrollerCell : public engine::RecyclingCellView {
public:
    // The longest text shown whole in a row, in characters.
    static constexpr std::size_t PreviewLength = 10;

    // Authored.
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::GameObject> rewardIcon;
    engine::Handle<engine::GameObject> recievedImage;
    engine::Handle<engine::Text> senderText;
    engine::Handle<engine::Text> contentText;
    engine::Handle<engine::Text> expirateDate;
    engine::Handle<engine::Button> btn;

    void Awake() override;
    void OnDestroy() override;
    void SetData(const UIMessageScrollerData& data);
    void OnClickBtn();

    // The first PreviewLength characters (code points) followed by "..." when the text is longer.
    static std::string Preview(const std::string& text);

private:
    UIMessageScrollerData _data;
    engine::EventToken _clickToken = 0;
};
