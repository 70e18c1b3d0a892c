/*
 * Reads a battery's state from text files and shows it on four images. UpdateBatteryUI takes a
 * reading from ReadDeviceBattery, which searches the folder held by Directory, and passes it to
 * Show. Files that can't be read or parsed become empty optionals, so a failed read ends as an
 * Unknown status or a level of -1 and not as an exception from parsing.
 */
#include "vantor/UI/UIBattery.h"

#include "engine/events/ProcessReset.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

namespace Vantor::UI {

namespace {

constexpr const char* DefaultPowerSupplyDirectory = "/sys/class/power_supply";
constexpr float LowLevel = 0.1f;

// The folder is one value shared by the whole process, created on first use; the callback
// registered with it restores the default.
std::string& Directory() {
    static std::string directory = DefaultPowerSupplyDirectory;
    static const int resetId = engine::ProcessReset::Register([] { directory = DefaultPowerSupplyDirectory; });
    static_cast<void>(resetId);
    return directory;
}

std::optional<std::string> ReadLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in)
        return std::nullopt;
    std::string line;
    std::getline(in, line);
    // getline removes the newline only, so trailing blanks and a carriage return are cut here to
    // let the exact comparisons of type and status match.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    return line;
}

std::optional<double> ReadNumber(const std::filesystem::path& file) {
    const auto line = ReadLine(file);
    if (!line || line->empty())
        return std::nullopt;
    try {
        std::size_t used = 0;
        const double value = std::stod(*line, &used);
        // stod stops at the first character it can't use, so the whole line must have been
        // consumed: "85" is accepted and "85%" is not.
        return used == line->size() ? std::optional<double>(value) : std::nullopt;
    } catch (...) {
        // stod throws on text without a number and on a value out of range; both count as no
        // number.
        return std::nullopt;
    }
}

UIBattery::BatteryStatus ParseStatus(const std::string& text) {
    if (text == "Charging")
        return UIBattery::BatteryStatus::Charging;
    if (text == "Discharging")
        return UIBattery::BatteryStatus::Discharging;
    if (text == "Not charging")
        return UIBattery::BatteryStatus::NotCharging;
    if (text == "Full")
        return UIBattery::BatteryStatus::Full;
    return UIBattery::BatteryStatus::Unknown;
}

void SetImageEnabled(engine::Image* image, bool enabled) {
    if (image)
        image->SetEnabled(enabled);
}

} // namespace

void UIBattery::SetPowerSupplyDirectory(std::string directory) {
    Directory() = std::move(directory);
}

const std::string& UIBattery::PowerSupplyDirectory() {
    return Directory();
}

UIBattery::BatteryReading UIBattery::ReadBattery(const std::string& powerSupplyDirectory) {
    namespace fs = std::filesystem;
    // With the error code, a missing or unreadable folder ends the loop instead of throwing, and
    // the search works with the entries collected so far.
    std::error_code error;
    std::vector<fs::path> supplies;
    for (fs::directory_iterator it(powerSupplyDirectory, error), end; !error && it != end; it.increment(error))
        supplies.push_back(it->path());
    // Directory iteration has no fixed order, so sorting keeps the choice of battery the same
    // between reads: BAT0 comes before BAT1.
    std::sort(supplies.begin(), supplies.end());

    for (const fs::path& supply : supplies) {
        if (ReadLine(supply / "type").value_or("") != "Battery")
            continue;
        BatteryReading reading;
        reading.status = ParseStatus(ReadLine(supply / "status").value_or(""));
        if (const auto capacity = ReadNumber(supply / "capacity")) {
            reading.level = static_cast<float>(*capacity / 100.0);
        } else {
            // Used only when there is no readable capacity. Charge is tried before energy, and
            // each needs both files and a full value above zero: 3000 of 4000 gives 0.75.
            for (const char* kind : {"charge", "energy"}) {
                const auto now = ReadNumber(supply / (std::string(kind) + "_now"));
                const auto full = ReadNumber(supply / (std::string(kind) + "_full"));
                if (now && full && *full > 0.0) {
                    reading.level = static_cast<float>(*now / *full);
                    break;
                }
            }
        }
        // A negative level stays as it is, because clamping would turn the unknown -1 into an
        // empty battery. A capacity of 103 becomes 1.03 and is cut to 1.
        if (reading.level >= 0.0f)
            reading.level = std::clamp(reading.level, 0.0f, 1.0f);
        return reading;
    }
    return {};
}

UIBattery::BatteryReading UIBattery::ReadDeviceBattery() {
    return ReadBattery(Directory());
}

void UIBattery::UpdateBatteryUI() {
    Show(ReadDeviceBattery());
}

void UIBattery::Show(const BatteryReading& reading) {
    engine::Image* frame = batteryFrameImg.Get();
    engine::Image* level = batteryLevelImg.Get();
    engine::Image* charge = chargeStateImg.Get();
    engine::Image* few = fewStateImg.Get();
    // An unknown status hides everything, whatever the level says.
    if (reading.status == BatteryStatus::Unknown) {
        SetImageEnabled(frame, false);
        SetImageEnabled(level, false);
        SetImageEnabled(charge, false);
        SetImageEnabled(few, false);
        return;
    }
    SetImageEnabled(frame, true);
    SetImageEnabled(level, true);
    // Both marks are cleared first, so one left from an earlier reading can't remain.
    SetImageEnabled(charge, false);
    SetImageEnabled(few, false);
    if (reading.status == BatteryStatus::Charging || reading.status == BatteryStatus::Full)
        SetImageEnabled(charge, true);
    else if (reading.status == BatteryStatus::Discharging && reading.level < LowLevel)
        SetImageEnabled(few, true);

    if (level)
        level->SetFillAmount(reading.level);
    // The tint follows the level alone: at 5 % while charging, the charging mark shows with a red
    // frame. Exactly 10 % is not low.
    const engine::Color tint =
        reading.level < LowLevel ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f} : engine::Color::White();
    if (frame)
        frame->SetColor(tint);
    if (level)
        level->SetColor(tint);
}

} // namespace Vantor::UI
