#pragma once

#include "vantor/Framework/BaseTable.h"

// A table authored in the scene, with nothing to load.
class SampleTable : public Vantor::Framework::BaseTable {
public:
    int price = 0;
    int maxRound = 0;
};
