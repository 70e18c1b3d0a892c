#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Managed/Code.h"
#include "vantor/Managed/Item.h"
#include "vantor/UI/UIPanel.h"

#include <optional>
#include <string_view>
#include <vector>

class UIManagedItem;
class UIManagedItemButton;
struct VisitorTableUnit;

// The card of one visitor or animal of the collection book: picture, name and description; for an entry not yet
// collected, the lock and what unlocks it; for a visitor, its gift (taken once, after a rewarded advert, once the
// visitor is collected), the flower a buyer likes, and the replay of its story once the story is owned.
class UICollectionPopup : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UICollectionPopup";

    engine::Handle<engine::Image> _image;
    engine::Handle<engine::Text> _name;
    engine::Handle<engine::Text> _description;
    engine::Handle<engine::Text> _unlockCondition;
    engine::Handle<engine::Text> txtFavoriteThing;
    engine::Handle<engine::GameObject> lockImage;
    engine::Handle<engine::GameObject> lockDescription;
    engine::Handle<engine::GameObject> _shareUI;
    engine::Handle<engine::Button> _shareBtn;
    engine::Handle<engine::Text> _shareGuideText;
    engine::Handle<engine::GameObject> goReward;
    engine::Handle<UIManagedItem> uiReward;
    engine::Handle<UIManagedItemButton> btnReward;
    // What the gift's button asks: the advert once the visitor is collected, meeting the visitor before.
    engine::Handle<engine::Text> txtRewardGuide;
    engine::Handle<engine::Button> btnVisitorStory;
    engine::Handle<engine::GameObject> goNotificationMark;
    Vantor::Localization::LocalizationData localFavoriteThing;
    Vantor::Localization::LocalizationData localRewardReady;
    Vantor::Localization::LocalizationData localRewardLocked;

    Managed::Code code() const { return _code; }
    int id() const { return _id; }
    const std::optional<Managed::Item>& reward() const { return _reward; }

    void Awake() override;
    using UIPanel::Open;
    // An entry without a table row is refused: logged, and the callback runs at once without the card showing.
    void Open(int id, Managed::Code code, bool isExist, CloseCallback cbClose);
    // Clears the marks the card has shown (a new animal, a visitor whose story is seen), then closes.
    void Close() override;

    void OnClickReward();
    void OnClickVisitorStory();
    void OnClickShare();
    void UpdateNotificationMark();

    static std::vector<std::string_view> TextKeys();
    // The card under `canvas`, hidden.
    static UICollectionPopup* Build(engine::GameObject* canvas);

private:
    void SetReward(const VisitorTableUnit& row, bool isExist);
    bool IsStoryShown() const;

    Managed::Code _code = Managed::Code::None;
    int _id = 0;
    std::optional<Managed::Item> _reward;
};
