#pragma once

#include "vantor/Domain/IdWeight.h"

// The animals' small records.
namespace Animal {

// The relative chance of one animal row.
using Weight = ::IdWeight;

} // namespace Animal
