/*
 * Gathers stateless helpers for timestamps and calendar weeks, byte-limited text, JSON checks,
 * random choices, tolerant comparisons and small engine calls. The text cutters walk their input
 * through one UTF-8 scanner, so they agree on what a character is and what gets replaced. The JSON
 * checks share a parse step that turns exceptions into a message, which they log before answering.
 * The effect and sound helpers do nothing when handed a null object.
 */
#include "vantor/Utility/UtilFunctions.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/json/JsonValue.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/sprite/Color.h"
#include "engine/time/Application.h"
#include "engine/time/TimeSpan.h"
#include "engine/time/WallClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace Vantor::Utility {
namespace {

constexpr std::string_view kTypeName = "Vantor.Utility.UtilFunctions";

// What a decoder puts in place of bytes that are no UTF-8.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The next character of a UTF-8 text: how many bytes it takes and whether they form a valid character. An invalid
// run is the longest start of a character that could still have been valid (at least one byte), which is what a
// decoder replaces by one U+FFFD.
struct Utf8Unit {
    std::size_t length = 1;
    bool valid = false;
};

// The caller must pass a position inside the text, as the first byte is read unchecked. The
// returned length is at least 1 even for invalid input, which keeps the loops built on it moving
// forward.
Utf8Unit NextUtf8Unit(std::string_view text, std::size_t pos) {
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byteAt(pos);
    if (lead < 0x80)
        return {1, true};

    std::size_t needed = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        needed = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        needed = 2;
        // No overlong forms and no surrogates.
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        needed = 3;
        // No overlong forms and nothing past U+10FFFF.
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        // A continuation byte standing alone, C0, C1, or F5 and above cannot start a character.
        return {1, false};
    }

    std::size_t length = 1;
    for (std::size_t i = 0; i < needed; ++i) {
        // The text ends inside a character: E2 82 at the very end is one invalid run of length 2
        // and becomes one replacement.
        if (pos + length >= text.size())
            return {length, false};
        const unsigned char next = byteAt(pos + length);
        // Only the first following byte has a narrowed range. E0 80 fails here with length 1, so
        // the 80 is then scanned on its own and gives a second replacement.
        const unsigned char from = i == 0 ? low : 0x80;
        const unsigned char to = i == 0 ? high : 0xBF;
        if (next < from || next > to)
            return {length, false};
        ++length;
    }
    return {length, true};
}

// The text with every invalid run replaced, as decoding and encoding it again would give.
std::string DecodeLeniently(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Unit unit = NextUtf8Unit(text, pos);
        if (unit.valid)
            out.append(text.substr(pos, unit.length));
        else
            out.append(kReplacement);
        pos += unit.length;
    }
    return out;
}

// Either the parsed value or the parser's complaint.
struct ParsedJson {
    std::optional<engine::JsonValue> value;
    std::string error;
};

ParsedJson ParseJson(std::string_view text) {
    ParsedJson result;
    try {
        result.value = engine::JsonValue::parse(text.begin(), text.end());
    } catch (const engine::JsonValue::parse_error& e) {
        result.error = e.what();
    } catch (const std::exception& e) {
        // Failures other than syntax errors are also turned into text, so the callers need to test
        // only whether there is a value.
        result.error = std::string("unexpected failure: ") + e.what();
    }
    return result;
}

void LogJsonError(std::string_view method, const std::string& error) {
    engine::Log::Warning(engine::Format("{0}::{1}: {2}", kTypeName, method, error));
}

bool IsJsonSpace(char c) {
    // JSON itself allows only the first four; vertical tab and form feed are trimmed as well
    // before a text is parsed.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The result is a view into the caller's text and must not outlive it.
std::string_view TrimSpace(std::string_view text) {
    while (!text.empty() && IsJsonSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsJsonSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The culture's week layout: weeks begin on Sunday and the first week of a year is the one that holds 1 January.
constexpr int kFirstDayOfWeek = static_cast<int>(engine::DayOfWeek::Sunday);

} // namespace

// ---- time ----

std::int64_t UtilFunctions::GetCurrentUnixTimestampSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(engine::WallClock::Now().time_since_epoch()).count();
}

std::int64_t UtilFunctions::GetCurrentUnixTimestampMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(engine::WallClock::Now().time_since_epoch()).count();
}

std::int64_t UtilFunctions::GetUnixTimestampSecondsFromDateTime(engine::DateTime dt) {
    // Ticks are counted from the epoch in UTC, so the value is converted first. The division drops
    // the fraction toward zero: half a second before the epoch gives 0, not -1.
    return (dt.ToUniversalTime() - UnixEpoch()).Ticks() / engine::TimeSpan::TicksPerSecond;
}

std::int64_t UtilFunctions::GetUnixTimestampMillisFromDateTime(engine::DateTime dt) {
    return (dt.ToUniversalTime() - UnixEpoch()).Ticks() / engine::TimeSpan::TicksPerMillisecond;
}

engine::DateTime UtilFunctions::GetUTCDateTimeFromUnixTimestampSeconds(std::int64_t TimestampSeconds) {
    return engine::DateTime::FromUnixTimeSeconds(TimestampSeconds);
}

engine::DateTime UtilFunctions::GetUTCDateTimeFromUnixTimestampMillis(std::int64_t TimestampMillis) {
    return engine::DateTime::FromUnixTimeMilliseconds(TimestampMillis);
}

int UtilFunctions::SecondsToMinutes(std::int64_t seconds) {
    return static_cast<int>(seconds / 60);
}

int UtilFunctions::SecondsToHours(std::int64_t seconds) {
    return static_cast<int>(seconds / 3600);
}

int UtilFunctions::SecondsToDays(std::int64_t seconds) {
    return static_cast<int>(seconds / 86400);
}

std::string UtilFunctions::SecondsToHourMinSecFormat(std::int64_t seconds) {
    // The components are taken from the magnitude, as a duration's custom format shows no sign. Working on the
    // seconds directly keeps every 64-bit value exact, even those beyond the range of a tick count.
    const std::uint64_t magnitude =
        seconds < 0 ? 0 - static_cast<std::uint64_t>(seconds) : static_cast<std::uint64_t>(seconds);
    // Whole days are dropped: 90061 seconds are 25 hours, 1 minute and 1 second, shown as
    // 01:01:01.
    const auto hours = static_cast<int>(magnitude / 3600 % 24);
    const auto minutes = static_cast<int>(magnitude / 60 % 60);
    const auto secs = static_cast<int>(magnitude % 60);
    return engine::Format("{0:00}:{1:00}:{2:00}", hours, minutes, secs);
}

std::string UtilFunctions::SecondsToMinSecFormat(std::int64_t seconds) {
    // Minutes do not roll over into hours, so 3725 gives 62:05.
    return engine::Format("{0:0}:{1:00}", seconds / 60, seconds % 60);
}

int UtilFunctions::GetWeekOfYear(engine::DateTime dt) {
    const int dayOfYear = dt.DayOfYear() - 1;
    // Steps back from the date's weekday to that of 1 January; the result can be negative, which
    // the + 14 below evens out.
    const int dayForJan1 = static_cast<int>(dt.DayOfWeek()) - dayOfYear % 7;
    const int offset = (dayForJan1 - kFirstDayOfWeek + 14) % 7;
    // The offset is the number of days from Sunday to 1 January. If that day is a Wednesday the
    // offset is 3, so 4 January gives (3 + 3) / 7 + 1 = 1 and Sunday the 5th gives (4 + 3) / 7 + 1
    // = 2.
    return (dayOfYear + offset) / 7 + 1;
}

engine::DateTime UtilFunctions::StartOfWeek(engine::DateTime dt, engine::DayOfWeek startOfWeek) {
    // The added 7 keeps the remainder from going negative: for a Sunday with weeks starting on
    // Monday, (7 - 1) % 7 goes back 6 days.
    const int diff = (7 + (static_cast<int>(dt.DayOfWeek()) - static_cast<int>(startOfWeek))) % 7;
    return dt.AddDays(-diff).Date();
}

// ---- numbers and text ----

void UtilFunctions::AppendStringBuilderLine(std::string& sb, std::string_view line) {
    // The break goes in front of the line, so the text never gains a trailing one from a non-empty
    // line. An empty line added to an empty text leaves no trace.
    if (!sb.empty())
        sb.push_back('\n');
    sb.append(line);
}

std::string UtilFunctions::GetMethodString(std::string_view typeName, std::string_view methodName) {
    return engine::Format("{0}::{1}()", typeName, methodName);
}

Color UtilFunctions::ColorHex(std::string_view hex) {
    std::string text(hex);
    if (text.find('#') == std::string::npos)
        text.insert(text.begin(), '#');
    const std::optional<engine::Color> parsed = engine::Color::FromHtmlHex(text);
    // Text that cannot be read as a colour gives transparent black instead of an error.
    return parsed ? Color{parsed->r, parsed->g, parsed->b, parsed->a} : Color{};
}

std::string UtilFunctions::ByteSubstring(std::string_view Data, int StartIndex, int ByteLength) {
    const auto size = static_cast<std::int64_t>(Data.size());
    // Out-of-range requests are narrowed, not refused: start 3 and length 10 on 5 bytes take the
    // last 2, and a negative start counts as 0.
    const std::int64_t start = std::clamp<std::int64_t>(StartIndex, 0, size);
    const std::int64_t length = std::clamp<std::int64_t>(ByteLength, 0, size - start);
    // A cut through a character leaves an invalid run that is replaced by three bytes, so the
    // result can be longer than ByteLength.
    return DecodeLeniently(Data.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)));
}

std::string UtilFunctions::TrimStringWithLengthOfByte(std::string_view strVal, int byteLengthLimit) {
    std::string out;
    std::size_t total = 0;
    const std::size_t limit = byteLengthLimit < 0 ? 0 : static_cast<std::size_t>(byteLengthLimit);
    for (std::size_t pos = 0; pos < strVal.size();) {
        const Utf8Unit unit = NextUtf8Unit(strVal, pos);
        // An invalid run is counted by the size of its replacement, since that is what goes into
        // the result.
        const std::string_view chunk = unit.valid ? strVal.substr(pos, unit.length) : kReplacement;
        // Stops before a character that does not fit whole. With limit 2, an "a" followed by a
        // two-byte character would need 3 bytes, so only "a" is kept.
        if (total + chunk.size() > limit)
            break;
        total += chunk.size();
        out.append(chunk);
        pos += unit.length;
    }
    return out;
}

std::optional<std::string> UtilFunctions::TrimStringWithLengthOfByte(std::string_view strVal, std::string_view sufix,
                                                                     int byteLengthLimit) {
    const auto limit = static_cast<std::int64_t>(byteLengthLimit);
    // A text that fits is returned unchanged, without the suffix and without replacing invalid
    // bytes.
    if (static_cast<std::int64_t>(strVal.size()) <= limit)
        return std::string(strVal);
    const auto suffixLength = static_cast<std::int64_t>(sufix.size());
    // A suffix that fills the whole limit leaves no room for text. A negative limit also ends
    // here.
    if (suffixLength >= limit)
        return std::nullopt;
    // The suffix's bytes are set aside first: with limit 8 and a suffix of 2, at most 6 bytes of
    // text remain.
    std::string trimmed = TrimStringWithLengthOfByte(strVal, static_cast<int>(limit - suffixLength));
    trimmed.append(sufix);
    return trimmed;
}

bool UtilFunctions::IsValidJson(std::string_view strInput) {
    const std::string_view text = TrimSpace(strInput);
    if (text.empty())
        return false;
    const bool isObject = text.front() == '{' && text.back() == '}';
    const bool isArray = text.front() == '[' && text.back() == ']';
    // Bare values such as 5 or null are turned down without a log entry, although they are JSON
    // too.
    if (!isObject && !isArray)
        return false;
    const ParsedJson parsed = ParseJson(text);
    if (!parsed.value) {
        LogJsonError("IsValidJson", parsed.error);
        return false;
    }
    return true;
}

bool UtilFunctions::IsNullOrEmptyJson(std::string_view strInput) {
    if (strInput.empty())
        return true;
    const ParsedJson parsed = ParseJson(strInput);
    if (!parsed.value) {
        LogJsonError("IsNullOrEmptyJson", parsed.error);
        // Text that does not parse counts as not empty, so false does not promise usable JSON.
        return false;
    }
    const engine::JsonValue& value = *parsed.value;
    if (value.is_null())
        return true;
    if (value.is_array() || value.is_object())
        return value.empty();
    if (value.is_string())
        return value.get_ref<const std::string&>().empty();
    // Numbers and booleans are content, even 0 and false.
    return false;
}

// ---- random ----

int UtilFunctions::GetRandomWithWeight(std::span<const int> weights) {
    // Summed in 64 bits, as a few large weights would overflow an int. Negative weights count as
    // zero here and in the walk below, and the two must agree.
    std::int64_t total = 0;
    for (int weight : weights)
        total += std::max(weight, 0);

    std::int64_t r = 0;
    if (total > std::numeric_limits<int>::max()) {
        // Beyond what one 32-bit draw covers: an even draw below the 64-bit total, redrawing the uneven tail.
        const auto bound = static_cast<std::uint64_t>(total);
        // This is 2^64 modulo the bound; dropping that many draws leaves a count the bound divides
        // evenly. In a 4-bit picture with bound 5 it is 16 % 5 = 1, so 1 to 15 remain, three for
        // each result.
        const std::uint64_t threshold = (0 - bound) % bound;
        std::uint64_t draw = engine::Random::NextUInt64();
        while (draw < threshold)
            draw = engine::Random::NextUInt64();
        r = static_cast<std::int64_t>(draw % bound);
    } else if (total > 0) {
        r = engine::Random::Range(0, static_cast<int>(total));
    }

    for (std::size_t i = 0; i < weights.size(); ++i) {
        // With weights 2, 0, 3 and r = 2, the remainder goes 0, 0, -3 and index 2 is chosen. A
        // zero weight cannot turn it negative, so such an entry is not picked here.
        r -= std::max(weights[i], 0);
        if (r < 0)
            return static_cast<int>(i);
    }
    // Reached when no weight is positive. An empty list also gives 0, so the caller must check for
    // one before using the index.
    return 0;
}

bool UtilFunctions::IsInRandomPercentage(int value, int minInclusive, int maxInclusive) {
    if (value <= minInclusive)
        return false;
    if (value >= maxInclusive)
        return true;
    const int r = engine::Random::RangeInclusive(minInclusive, maxInclusive);
    // The lowest draw always fails. For value 30 in 0 to 100, the draws 1 to 30 succeed, which is
    // 30 of 101.
    return minInclusive < r && r <= value;
}

std::int64_t UtilFunctions::LongRandom(std::int64_t min, std::int64_t max, const RandomBytesSource& source) {
    // An empty or reversed range gives min without asking the source for bytes.
    if (max <= min)
        return min;
    std::uint8_t bytes[8] = {};
    // Without a source the bytes stay zero and the result is min.
    if (source)
        source(bytes);
    std::uint64_t raw = 0;
    // The first byte ends up lowest, whatever the byte order of the machine.
    for (int i = 7; i >= 0; --i)
        raw = (raw << 8) | bytes[i];
    const auto longRand = static_cast<std::int64_t>(raw);

    // The width is exact in unsigned arithmetic even when max - min does not fit a signed value.
    const std::uint64_t width = static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min);
    if (width <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        // The remainder takes the sign of the draw and stays smaller than the width, so max is
        // never returned. For 10 to 15 a draw of -7 leaves -2 and gives 12.
        const std::int64_t remainder = longRand % static_cast<std::int64_t>(width);
        return min + (remainder < 0 ? -remainder : remainder);
    }
    // Unsigned addition may wrap, and the wrapped bits are the right signed value between min and
    // max.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(min) + raw % width);
}

void UtilFunctions::LogMoveOutOfRange(int oldIndex, int newIndex, int count) {
    engine::Log::Warning(engine::Format("{0}::MoveInList: index out of range, oldIndex={1}, newIndex={2}, count={3}",
                                        kTypeName, oldIndex, newIndex, count));
}

// ---- vectors and floats ----

bool UtilFunctions::EqualVector(engine::Vector3 a, engine::Vector3 b) {
    return (a - b).SqrMagnitude() < EQUAL_DISTANCE;
}

int UtilFunctions::CompareVectorDistance(engine::Vector3 a, engine::Vector3 b, float compareDistance) {
    const float distance = engine::Vector3::Distance(a, b);
    // Tested first, so points that nearly coincide give 0 even when compareDistance is smaller
    // still.
    if (distance < EQUAL_DISTANCE)
        return 0;
    if (distance < compareDistance)
        return -1;
    return 1;
}

bool UtilFunctions::EqualFloat(float a, float b) {
    // The tolerance grows with the larger value: about 0.001 at 1000. The tiny floor matters at
    // zero, where a strict comparison against 0 would call two zeros different.
    const float tolerance =
        std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

// ---- engine ----

void UtilFunctions::Quit() {
    engine::Application::Quit();
}

bool UtilFunctions::IsLoadedScene(std::string_view sceneName) {
    for (const engine::Scene* scene : engine::SceneManager::LoadedScenes())
        if (scene != nullptr && scene->Name() == sceneName)
            return true;
    return false;
}

// Decided when the program is built, not by asking the device.
bool UtilFunctions::IsMobileDevice() {
#if defined(__ANDROID__) || (defined(__APPLE__) && TARGET_OS_IPHONE)
    return true;
#else
    return false;
#endif
}

void UtilFunctions::SetNeverSleep() {
    engine::Application::SetSleepTimeout(engine::Application::NeverSleep);
}

void UtilFunctions::PlayEffect(engine::ParticleSystem* effect, bool clearAndPlay) {
    if (effect == nullptr)
        return;
    // Without this, particles from an earlier run stay on screen while the effect plays again.
    if (clearAndPlay)
        effect->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    effect->Play(true);
}

void UtilFunctions::StopEffect(engine::ParticleSystem* effect, engine::ParticleSystemStopBehavior stopBehavior) {
    if (effect == nullptr)
        return;
    effect->Stop(true, stopBehavior);
}

void UtilFunctions::PlaySound(engine::AudioSource* audioSource, std::shared_ptr<engine::AudioClip> clip, bool loop) {
    // A missing clip returns before Stop, so a sound already playing goes on.
    if (audioSource == nullptr || !clip)
        return;
    audioSource->Stop();
    audioSource->SetLoop(loop);
    audioSource->SetClip(std::move(clip));
    audioSource->Play();
}

void UtilFunctions::StopSound(engine::AudioSource* audioSource) {
    if (audioSource != nullptr)
        audioSource->Stop();
}

} // namespace Vantor::Utility
