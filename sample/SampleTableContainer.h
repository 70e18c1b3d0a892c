#pragma once

#include "vantor/Framework/BaseTableContainer.h"

// The sample's table container validates nothing and reports failure, so a sample manager never initialises.
class SampleTableContainer : public Vantor::Framework::BaseTableContainer {
public:
    bool Initialize() override { return false; }
};
