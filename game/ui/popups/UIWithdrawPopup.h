#pragma once

#include "vantor/UI/UIPanel.h"

// A plain panel of the withdrawal family that nothing opens; the account withdrawal has its own popup.
class UIWithdrawPopup : public Vantor::UI::UIPanel {};
