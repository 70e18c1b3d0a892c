#pragma once

// What the store's purchase confirmation hands back when it closes; the popup derives from this.
struct UIStoreConfirmPopupTypes {
    struct Results {
        bool isConfirm = false;
    };
};
