/*
 * Does no work of its own and moves straight on.
 */
#include "game/objects/behavior/staff/OrderReceive.h"

void OrderReceive::Work() {
    NextFlow();
}
