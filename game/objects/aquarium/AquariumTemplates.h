#pragma once

// The class of the fish-tank template ("objectClass": "FishInTank"), which reads its idle and swimming ranges from
// the template's params:
//     {"IdleTime": {"min": 1, "max": 3}, "movingSpeed": {"min": 0.3, "max": 0.8}}
class AquariumTemplates {
public:
    static void RegisterClasses();
};
