#pragma once

#include "game/ui/UIRequestReviewPopupTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIPanel.h"

#include <string_view>

// The answer to the opinion poll: a thankful or an apologetic comment with its picture; "yes" opens the store's
// review page after a positive answer, and in both cases closes with the review chosen; "no" closes without it.
class UIRequestReviewPopup : public Vantor::UI::UIPanel, public UIRequestReviewPopupTypes {
public:
    static constexpr std::string_view ClassName = "UIRequestReviewPopup";
    // The store page of this application: the prefix followed by its identifier.
    static constexpr std::string_view StoreLinkPrefix = "market://details?id=";
    static constexpr std::string_view ApplicationIdentifier = "com.petaltown.game";

    struct OpinionData {
        engine::Handle<engine::GameObject> goImage;
        Vantor::Localization::LocalizationData localComment;
    };

    // Authored.
    engine::Handle<engine::Button> btnNo;
    engine::Handle<engine::Button> btnYes;
    engine::Handle<engine::Text> txtComment;
    OpinionData positiveData;
    OpinionData negativeData;

    void Awake() override;
    void Open(bool isPositive, CloseCallback cbClose);
    using UIPanel::Open;
    // Closes without the review.
    void Close() override;
    void Close(bool isOpenReview);
    void OpenReview();

    bool IsPositive() const { return _isPositive; }

private:
    bool _isPositive = false;
};
