#pragma once

#include "engine/core/GameObject.h"

#include <string_view>
#include <vector>

class UIAccountWithdrawPopup;
class UIOpinionPollPopup;
class UIRequestReviewPopup;

// Builds the account-withdrawal dialog, the opinion poll and the review request under the play canvas, hidden,
// through the panel kit.
class UIAccountPopupsBuilder {
public:
    static UIAccountWithdrawPopup* BuildAccountWithdraw(engine::GameObject* canvas);
    static UIOpinionPollPopup* BuildOpinionPoll(engine::GameObject* canvas);
    static UIRequestReviewPopup* BuildRequestReview(engine::GameObject* canvas);
    // The keys of the table "UI" these popups show.
    static std::vector<std::string_view> TextKeys();
};
