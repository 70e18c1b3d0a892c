#pragma once

// The classes of the visitor kinds, as the world object templates name them ("objectClass": "FlowerBuyer" and the
// others). Each adds the kind's class with its balloon over the head: a VisitorBalloon (button, image and animator,
// switched on and off) for the kinds that show orders or emotions at a seat, a DefaultBalloon for the others. The
// kinds without a class of their own yet stand as the base, which walks, reserves and drops but does nothing alone.
// The coin dropper also wears a gauge of its taps and reads the placements it wanders between from the template's
// "moveAroundPlacements".
class VisitorTemplates {
public:
    static void RegisterClasses();
};
