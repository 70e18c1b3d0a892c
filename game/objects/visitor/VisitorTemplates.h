#pragma once

// The classes of the visitor kinds, as the world object templates name them ("objectClass": "FlowerBuyer" and the
// others). Each adds the kind's class with its balloon over the head: a VisitorBalloon (button, image and animator,
// switched on and off) for the kinds that show orders or emotions at a seat, a DefaultBalloon for the others. The bad
// visitors also wear a gauge that fills with each kick, and the coin dropper a gauge of its taps; the coin dropper
// reads the placements it wanders between from the template's "moveAroundPlacements".
class VisitorTemplates {
public:
    static void RegisterClasses();
};
