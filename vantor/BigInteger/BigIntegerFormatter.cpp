#include "vantor/BigInteger/BigIntegerFormatter.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <cstddef>

namespace Vantor::BigInteger {
namespace {

constexpr std::string_view kTypeName = "Vantor.BigInteger.BigIntegerFormatter";

// Every text of one to four base-27 digits; the ones holding a zero digit are dropped, which leaves the letters.
constexpr int kSuffixSpace = 27 * 27 * 27 * 27;
constexpr char kZeroDigit = '`';

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

void BigIntegerFormatter::Initialize() {
    std::lock_guard lock(_suffixesMutex);
    PrecomputeValues();
}

void BigIntegerFormatter::PrecomputeValues() {
    // A second call rebuilds the same list instead of appending to it, which would grow without end and shift the
    // clamp at the end of the list.
    _suffixes.clear();
    _suffixes.reserve(26 + 26 * 26 + 26 * 26 * 26 + 26 * 26 * 26 * 26);
    for (int i = 0; i < kSuffixSpace; ++i) {
        std::string text = ToBase27AlphaString(i);
        if (text.find(kZeroDigit) == std::string::npos)
            _suffixes.push_back(std::move(text));
    }
}

std::string BigIntegerFormatter::Default(const mpz_class& unformatted) {
    return GetNumberDetails(unformatted).Formatted;
}

BigIntegerDetail BigIntegerFormatter::GetMoney(const mpz_class& unformatted) {
    return GetNumberDetails(unformatted);
}

std::pair<bool, BigIntegerDetail> BigIntegerFormatter::GetNumberDetails(std::string_view money) {
    std::string_view text = money;
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);

    std::string digits;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        if (text.front() == '-')
            digits.push_back('-');
        text.remove_prefix(1);
    }
    bool valid = !text.empty();
    for (char c : text)
        valid = valid && c >= '0' && c <= '9';
    mpz_class number;
    if (valid) {
        digits.append(text);
        valid = number.set_str(digits, 10) == 0;
    }
    if (!valid) {
        engine::Log::Warning(engine::Format("{0}::GetNumberDetails: not a whole number, money={1}", kTypeName, money));
        return {false, GetNumberDetails(mpz_class(0))};
    }
    return {true, GetNumberDetails(number)};
}

BigIntegerDetail BigIntegerFormatter::GetNumberDetails(const mpz_class& money) {
    // The short form is built from the magnitude and the sign put back in front, so that a minus sign neither
    // counts as a digit nor takes the place of one.
    const mpz_class magnitude = abs(money);
    const std::string text = magnitude.get_str(10);
    const std::string sign = sgn(money) < 0 ? "-" : "";
    const auto digitCount = static_cast<int>(text.size());
    if (digitCount <= 4)
        return BigIntegerDetail(money, sign + text, "");

    const std::string scale = GetScale(digitCount);
    const std::size_t lead = digitCount % 3 == 0 ? 3 : static_cast<std::size_t>(digitCount % 3);
    std::string formatted = text.substr(0, lead) + "." + text.substr(lead, 2);
    while (!formatted.empty() && formatted.back() == '0')
        formatted.pop_back();
    if (!formatted.empty() && formatted.back() == '.')
        formatted.pop_back();
    return BigIntegerDetail(money, sign + formatted, scale);
}

std::string BigIntegerFormatter::GetScale(int digitCount) {
    const int k = (digitCount - 1) / 3;
    switch (k) {
    case 1:
        return "K";
    case 2:
        return "M";
    case 3:
        return "B";
    case 4:
        return "T";
    case 5:
        return "Q";
    default:
        // Up to three digits have no scale.
        return k < 1 ? std::string() : GetProceduralSuffix(k - 5);
    }
}

std::string BigIntegerFormatter::ToBase27AlphaString(int value) {
    return ToBaseNAlphaString(value, kZeroDigit, 27);
}

std::string BigIntegerFormatter::ToBaseNAlphaString(int value, char baseChar, int numericBase) {
    if (numericBase < 2) {
        // A base below two never brings the value down to zero.
        engine::Log::Warning(engine::Format("{0}::ToBaseNAlphaString: numericBase must be 2 or more, numericBase={1}",
                                            kTypeName, numericBase));
        return std::string(1, baseChar);
    }
    std::string builder;
    while (value > 0) {
        builder.push_back(static_cast<char>(baseChar + value % numericBase));
        value /= numericBase;
    }
    if (builder.empty())
        builder.push_back(baseChar);
    Reverse(builder);
    return builder;
}

void BigIntegerFormatter::Reverse(std::string& builder) {
    if (builder.empty())
        return;
    for (std::size_t front = 0, back = builder.size() - 1; front < back; ++front, --back) {
        const char held = builder[front];
        builder[front] = builder[back];
        builder[back] = held;
    }
}

std::string BigIntegerFormatter::GetProceduralSuffix(int numberOfThousandsAfterQ) {
    std::lock_guard lock(_suffixesMutex);
    if (_suffixes.empty())
        PrecomputeValues();
    if (numberOfThousandsAfterQ < 1)
        return std::string();
    std::size_t n = static_cast<std::size_t>(numberOfThousandsAfterQ);
    if (n > _suffixes.size())
        n = _suffixes.size();
    return _suffixes[n - 1];
}

} // namespace Vantor::BigInteger
