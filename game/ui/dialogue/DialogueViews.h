#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Domain/Dialogue.h"

#include <string>
#include <string_view>
#include <vector>

// Which view of the dialogue overlay answers each view type of the dialogue table, authored in
// content/settings/DialogueViews.json and read strictly. A view's kind gives its behaviour: "Plain" (the phase ends by
// its touches), "Button" (a button laid over the control named by `target`), "BuyFacility" and "BuyProduct" (wait
// for the gain of a facility or product, pointing the item panel at `facilityID` or `areaProductID`) and
// "ManualCall" (the call button of the intro, over `target`).
struct DialogueViews {
    struct View {
        std::string name;
        Dialogue::ViewType type = Dialogue::ViewType::None;
        std::string kind = "Plain";
        std::string target;
        int facilityID = 0;
        int areaProductID = 0;

        ENGINE_RECORD(View, name, type, kind, target, facilityID, areaProductID)
    };

    std::vector<View> uiViews;

    static constexpr std::string_view Kinds[] = {"Plain", "Button", "BuyFacility", "BuyProduct", "ManualCall"};
    static bool IsKnownKind(std::string_view kind);

    // The shipped list, read once per process; a problem in the file is logged naming the key.
    static const DialogueViews& Shipped();
    static bool ShippedIsValid();

    ENGINE_RECORD(DialogueViews, uiViews)
};
