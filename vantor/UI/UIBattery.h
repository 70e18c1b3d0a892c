#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

#include <cstdint>
#include <string>

namespace Vantor::UI {

// Shows the device's battery: a frame, a level fill, a charging mark and a low mark, tinted red below 10 %. The
// battery is read from the machine's power supplies (/sys/class/power_supply); a machine without one shows nothing.
class UIBattery : public engine::Component {
public:
    enum class BatteryStatus : std::int32_t { Unknown = 0, Charging = 1, Discharging = 2, NotCharging = 3, Full = 4 };

    struct BatteryReading {
        BatteryStatus status = BatteryStatus::Unknown;
        float level = -1.0f; // 0..1; -1 when unknown
    };

    engine::Handle<engine::Image> batteryFrameImg;
    engine::Handle<engine::Image> batteryLevelImg;
    engine::Handle<engine::Image> chargeStateImg;
    engine::Handle<engine::Image> fewStateImg;
    // Authored test values; nothing reads them.
    BatteryStatus testStatus = BatteryStatus::Unknown;
    float testLevel = 1.0f;

    void UpdateBatteryUI();
    void Show(const BatteryReading& reading);

    // The first battery among the power supplies under the folder (its "type" file reads "Battery"): its
    // "status" and its "capacity" in percent (or the charge or energy now over full). No battery, or one whose
    // status is unreadable, gives Unknown.
    static BatteryReading ReadBattery(const std::string& powerSupplyDirectory);
    static BatteryReading ReadDeviceBattery();
    // Where the machine's power supplies are read (tests point it at a folder of their own).
    static void SetPowerSupplyDirectory(std::string directory);
    static const std::string& PowerSupplyDirectory();
};

} // namespace Vantor::UI
