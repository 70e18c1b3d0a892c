#pragma once

// The classes of the staff kinds and their work behaviours, as the staff templates name them ("objectClass":
// "CleaningStaff", "behaviors": ["MoveToTarget", "CleanUp"] and the others). Each kind's class comes with its break
// marker and, for the kinds that have them, its balloon, touch collider, information menu or camera focus; a moving
// kind reads the placements it wanders to from the template's "moveAroundPlacements", a courier its order category
// from "category".
class StaffTemplates {
public:
    static void RegisterClasses();
};
