#pragma once

// What the review request hands back when it closes; the popup derives from this.
struct UIRequestReviewPopupTypes {
    struct Results {
        // The player chose to open the store's review page.
        bool isOpenReview = false;
    };
};
