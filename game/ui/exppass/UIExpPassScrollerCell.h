#pragma once

#include "game/ui/UIManagedItem.h"

#include "game/data/storages/PassGrade.h"
#include "game/tables/PassTableUnit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingCellView.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>

// One step of a pass track: its threshold against the player's experience, and its basic and premium rewards. A
// grade is claimable once the experience reaches the step (the premium one also needs the track's premium); a
// locked premium reward on a reached step offers the premium unlock instead.
class UIExpPassScrollerCell : public engine::RecyclingCellView {
public:
    struct GradeCell {
        engine::Handle<UIManagedItem> rewardUI;
        engine::Handle<engine::Button> btn;
        engine::Handle<engine::GameObject> blockImage;
        engine::Handle<engine::GameObject> rewardedImage;

        void SetBtnOnClickListener(std::function<void()> action);
        void RemoveListener();
        void SetBlock(bool block);
        // Claimed: the button no longer answers and the claimed mark shows.
        void SetRewarded(bool rewarded);
        bool IsLocked() const;

        engine::EventToken token = 0;
    };

    // Authored.
    engine::Handle<engine::Text> indexText;
    GradeCell normalCell;
    GradeCell premiumCell;

    void Awake() override;
    void OnDestroy() override;

    // Shows the step of that track.
    void SetInfoData(Pass::Category category, std::shared_ptr<const PassTableUnit> step);
    void OnClickBtn(Pass::Grade grade);

    Pass::Category CategoryShown() const { return _category; }
    const std::shared_ptr<const PassTableUnit>& Step() const { return _data; }

private:
    std::shared_ptr<const PassTableUnit> _data;
    Pass::Category _category = Pass::Category::None;
};
