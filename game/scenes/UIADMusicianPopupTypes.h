#pragma once

// What the street musician's popup hands back when it closes; the popup of the interface derives from this.
struct UIADMusicianPopupTypes {
    struct Results {
        // The player watched the advert (and the visitors were called).
        bool isOpenAD = false;
    };
};
