#pragma once

#include "vantor/Domain/IdWeight.h"

// The fishing groups' small records.
namespace Fishing {

// The relative chance of one fishing row.
using Weight = ::IdWeight;

} // namespace Fishing
