#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Managed/Code.h"

namespace Managed {

// Names a managed thing without an amount: the player's icon, rewards whose amount comes from elsewhere, lists of
// newly collected things.
struct Identity {
    Code code = Code::None;
    int id = 0;

    Identity() = default;
    Identity(Code code, int id) : code(code), id(id) {}

    Identity Clone() const { return *this; }
    bool Equal(Code code, int id) const { return this->code == code && this->id == id; }

    bool operator==(const Identity&) const = default;

    ENGINE_RECORD(Identity, code, id)
};

} // namespace Managed
