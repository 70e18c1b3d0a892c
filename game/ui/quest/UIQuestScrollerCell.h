#pragma once

#include "game/ui/UIManagedItem.h"
#include "game/ui/quest/UIQuestScrollerData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingCellView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"

#include <any>

// One quest of the quest list: its description, its progress bar and text, its reward and the claim button, which
// offers the reward plainly or twice over after an advert.
class UIQuestScrollerCell : public engine::RecyclingCellView {
public:
    // Authored.
    engine::Handle<engine::Slider> progressSlider;
    engine::Handle<engine::Text> txtDescription;
    engine::Handle<engine::Text> txtProgress;
    engine::Handle<UIManagedItem> reward;
    engine::Handle<engine::Button> rewardBtn;
    engine::Handle<engine::GameObject> rewardedImage;
    // The title of the reward choice.
    Vantor::Localization::LocalizationData localConfirm;

    void Awake() override;
    void OnDestroy() override;

    void SetInfoData(const UIQuestScrollerData& data);
    const UIQuestScrollerData& Data() const { return _data; }
    // Offers the reward: the plain one or, after an advert, twice its amount.
    void OnClickBtn(const Managed::Item& reward);
    // What the reward choice answered for the quest of `data`: the plain reward, twice its amount after an advert
    // (the row keeps its own), or nothing when closed without a choice. A paid claim shows the reward; the list
    // of the shown popup is reloaded whether the quest service paid or refused.
    static void Claim(const UIQuestScrollerData& data, const std::any& results);

private:
    UIQuestScrollerData _data;
    engine::EventToken _clickToken = 0;
};
