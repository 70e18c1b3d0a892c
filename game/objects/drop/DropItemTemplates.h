#pragma once

// The classes of the field's drops and of the collect text, as the world object templates name them. A drop
// template names its class (PaymentObject, GarbageObject or FishingBaitObject) and may set its touch radius and the
// two sorting orders ("radiusAffectedByTouch", "preDroppingOrderInLayer", "postDroppingOrderInLayer"), a payment
// also its flight ("parabolaTime", "parabolaHeight", "bounceTime", "bounceHeight"); the collect text
// (FloatingTextObject) its time, fade and rise ("floatingTime", "fadeOut", "riseHeight",
// "autoPushToPoolWhenFinish") and its text's size ("fontSize", "characterSize").
class DropItemTemplates {
public:
    static void RegisterClasses();
};
