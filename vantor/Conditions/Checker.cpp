/*
 * Turns a condition set into a verdict and the text that explains it. CheckConditions empties the
 * shared text buffer, runs the switched-on checks in a fixed order and appends what each returns.
 * The checks read player data through the context, gather the names of what is missing in a second
 * shared buffer, and let the context write the localised line. An empty string means "met" all the
 * way through, so the verdict is simply whether any text came out.
 */
#include "vantor/Conditions/Checker.h"

#include "engine/events/ProcessReset.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Conditions {
namespace {

constexpr std::string_view kTypeName = "Conditions.Checker";

// What a line shows when it cannot be written: the same word a text reference without a table shows.
constexpr std::string_view kUnknownLine = "Unknown";

// Authored content always has the row; if it does not, the line still names the thing by its number.
std::string LocalNameOr(const std::optional<Vantor::Localization::LocalizationData>& localName, const char* operation,
                        std::int32_t code, int id) {
    // A missing row does not stop the check: the warning records it and the id stands in for the
    // name, so id 12 reads "12".
    if (localName)
        return localName->GetLocalizedString();
    engine::Log::Warning(
        engine::Format("{0}::{1}: no table row for code={2}, id={3}.", kTypeName, operation, code, id));
    return std::to_string(id);
}

} // namespace

void Checker::SetContext(IContext* context) {
    // The context belongs to whoever set it; a process reset must not leave a pointer to a destroyed one behind.
    static const int resetId = engine::ProcessReset::Register([] { _context = nullptr; });
    (void)resetId;
    _context = context;
}

IContext* Checker::Context() {
    return _context;
}

// Logs the missing context but still returns null, so each caller has to test the result before
// using it.
IContext* Checker::RequireContext(const char* operation) {
    if (_context == nullptr)
        engine::Log::Error(engine::Format("{0}::{1}: condition context is not set.", kTypeName, operation));
    return _context;
}

void Checker::AppendLine(const std::string& line) {
    // The break depends on what the buffer holds, not on how many lines were added: a met
    // requirement before an unmet one leaves no leading break, while one after it leaves a
    // trailing break.
    if (!_stringBuilder.empty())
        _stringBuilder += '\n';
    _stringBuilder += line;
}

std::pair<bool, std::string> Checker::CheckConditions(const Data& data) {
    // The buffer outlives the call, so reasons from the previous set would otherwise make this one
    // fail.
    _stringBuilder.clear();
    if (data.checkMoreExp)
        AppendLine(CheckMoreExp(data));
    if (data.checkOpenedArea)
        AppendLine(CheckOpenedArea(data));
    if (data.checkItemAmount)
        AppendLine(CheckItemAmount(data));
    std::string reasons = _stringBuilder;
    // Must be read before the move on the next line, which leaves `reasons` with unspecified
    // content.
    const bool satisfied = reasons.empty();
    return {satisfied, std::move(reasons)};
}

std::string Checker::CheckMoreExp(const Data& data) {
    IContext* context = RequireContext("CheckMoreExp");
    if (context == nullptr)
        return std::string(kUnknownLine);
    // Equality is enough: with moreExp 100, a player at 100 passes and one at 99 gets a line
    // quoting "100".
    if (context->GetExp() >= data.moreExp)
        return {};
    return context->UnlockCondition(Code::MoreExp, std::to_string(data.moreExp), 0);
}

std::string Checker::CheckOpenedArea(const Data& data) {
    IContext* context = RequireContext("CheckOpenedArea");
    if (context == nullptr)
        return std::string(kUnknownLine);
    // CheckItemAmount uses the same list, so each check clears it before collecting and joins it
    // before returning.
    _outOfConditionNames.clear();
    for (Managed::AreaCode areaCode : data.openedAreaCodes) {
        if (context->IsOpenedArea(areaCode))
            continue;
        const auto number = static_cast<std::int32_t>(areaCode);
        std::string name = LocalNameOr(context->GetAreaLocalName(areaCode), "CheckOpenedArea",
                                       static_cast<std::int32_t>(Managed::Code::Area), number);
        _outOfConditionNames.push_back(MakeNamesIncludingCodes(Managed::Code::Area, name));
    }
    // Also the way out for an empty area list, which therefore counts as met.
    if (_outOfConditionNames.empty())
        return {};
    return context->UnlockCondition(Code::OpenedArea, MakeMultipleNames(_outOfConditionNames), 0);
}

std::string Checker::CheckItemAmount(const Data& data) {
    IContext* context = RequireContext("CheckItemAmount");
    if (context == nullptr)
        return std::string(kUnknownLine);
    _outOfConditionNames.clear();
    std::int64_t required = 0;
    for (const Managed::Item& item : data.itemAmounts) {
        // Items collected in full are left out of the line; 5 collected of 5 required is already
        // enough.
        if (context->GetCollectedAmount(item.code, item.id) >= item.amount)
            continue;
        std::string name = LocalNameOr(context->GetItemLocalName(item.code, item.id), "CheckItemAmount",
                                       static_cast<std::int32_t>(item.code), item.id);
        _outOfConditionNames.push_back(MakeNamesIncludingCodes(item.code, name));
        required = item.amount;
    }
    if (_outOfConditionNames.empty())
        return {};
    const std::string target = MakeMultipleNames(_outOfConditionNames);
    // For a single piece the line quotes no number, so 0 is passed; from 2 upwards the amount goes
    // to the format.
    if (required == 1)
        return context->UnlockCondition(Code::UnlockItem, target, 0);
    if (required >= 2)
        return context->UnlockCondition(Code::ItemAmount, target, required);
    return {};
}

std::string Checker::MakeNamesIncludingCodes(Managed::Code code, const std::string& name) {
    IContext* context = RequireContext("MakeNamesIncludingCodes");
    // Without a context the kind name is empty as well, so the result falls back to the plain
    // "[name]" form.
    const std::string kindName = context != nullptr ? context->ManagedCodeName(code) : std::string();
    if (kindName.empty())
        return "[" + name + "]";
    return "[" + kindName + "-" + name + "]";
}

std::string Checker::MakeMultipleNames(const std::vector<std::string>& names) {
    std::string joined;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            joined += ',';
        joined += names[i];
    }
    return joined;
}

} // namespace Conditions
