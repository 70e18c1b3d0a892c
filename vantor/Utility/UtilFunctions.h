#pragma once

#include "engine/core/Vector3.h"
#include "engine/log/Format.h"
#include "engine/random/Random.h"
#include "engine/time/DateTime.h"
#include "vantor/Utility/Color.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
enum class ParticleSystemStopBehavior;
} // namespace engine

namespace Vantor::Utility {

// The framework's small shared functions: time stamps, duration and number texts, random draws, JSON checks, UTF-8
// trimming, vector and float comparison, list helpers and a few thin wrappers over the engine. Nothing here keeps
// state of its own.
class UtilFunctions {
public:
    // Fills a buffer with random bytes, the way a generator hands them out.
    using RandomBytesSource = std::function<void(std::span<std::uint8_t>)>;

    static constexpr float EQUAL_DISTANCE = 0.0001f;
    static engine::DateTime UnixEpoch() { return engine::DateTime::UnixEpoch(); }

    // ---- time ----

    static std::int64_t GetCurrentUnixTimestampSeconds();
    static std::int64_t GetCurrentUnixTimestampMillis();
    // A value of unspecified kind counts as local time. Truncated toward zero, also before 1970.
    static std::int64_t GetUnixTimestampSecondsFromDateTime(engine::DateTime dt);
    static std::int64_t GetUnixTimestampMillisFromDateTime(engine::DateTime dt);
    static engine::DateTime GetUTCDateTimeFromUnixTimestampSeconds(std::int64_t TimestampSeconds);
    static engine::DateTime GetUTCDateTimeFromUnixTimestampMillis(std::int64_t TimestampMillis);

    static int SecondsToMinutes(std::int64_t seconds);
    static int SecondsToHours(std::int64_t seconds);
    static int SecondsToDays(std::int64_t seconds);
    // "hh:mm:ss" of the span; whole days are dropped, so a day and an hour read 01:00:00.
    static std::string SecondsToHourMinSecFormat(std::int64_t seconds);
    // Minutes without a leading zero or an upper limit, then two-digit seconds: 3725 seconds read 62:05.
    static std::string SecondsToMinSecFormat(std::int64_t seconds);
    // The week number in the game's fixed culture: weeks begin on Sunday and week 1 is the one holding 1 January.
    static int GetWeekOfYear(engine::DateTime dt);
    // Midnight of the latest startOfWeek on or before dt.
    static engine::DateTime StartOfWeek(engine::DateTime dt, engine::DayOfWeek startOfWeek);

    // ---- numbers and text ----

    // The whole number with "," between groups of three digits.
    template <class T> static std::string CommaNumberFormat(T number) { return engine::Format("{0:#,##0}", number); }

    // Puts a line break before the line unless the builder is still empty; an empty line is appended too.
    static void AppendStringBuilderLine(std::string& sb, std::string_view line);
    static std::string GetMethodString(std::string_view typeName, std::string_view methodName);
    // "#" is put in front when the text has none; anything but #RGB, #RGBA, #RRGGBB or #RRGGBBAA gives transparent
    // black.
    static Color ColorHex(std::string_view hex);

    // ByteLength bytes of the UTF-8 text from byte StartIndex; a range reaching past the text is cut to it, and a
    // character cut at either end becomes U+FFFD.
    static std::string ByteSubstring(std::string_view Data, int StartIndex, int ByteLength);
    // The longest leading run of whole characters that fits in the byte limit; the result is always valid UTF-8
    // (bytes that are no UTF-8 are taken as U+FFFD).
    static std::string TrimStringWithLengthOfByte(std::string_view strVal, int byteLengthLimit);
    // The text itself when it fits; otherwise the text trimmed to make room for the suffix, then the suffix; nothing
    // when the suffix alone takes the whole limit.
    static std::optional<std::string> TrimStringWithLengthOfByte(std::string_view strVal, std::string_view sufix,
                                                                 int byteLengthLimit);

    // True for a JSON object or array that parses; a parse error is logged and gives false.
    static bool IsValidJson(std::string_view strInput);
    // True for the empty text and for JSON null, [], {} or ""; anything else, text that is no JSON included (which
    // is logged), gives false.
    static bool IsNullOrEmptyJson(std::string_view strInput);

    // ---- random (the engine's shared generator) ----

    // A weighted pick of an index: r is drawn below the sum of the weights and the first index whose weight is
    // larger than what is left of r wins. Negative weights count as 0; an empty or all-zero list gives 0. The sum is
    // kept in 64 bits so that large weights cannot wrap it.
    static int GetRandomWithWeight(std::span<const int> weights);
    // Never for value <= minInclusive, always for value >= maxInclusive, otherwise minInclusive < r <= value for r
    // drawn from minInclusive to maxInclusive, both included. Drop chances use (chance, 0, 10000).
    static bool IsInRandomPercentage(int value, int minInclusive, int maxInclusive);
    // A number in [min, max) from eight bytes of the given source; min when the range is empty.
    static std::int64_t LongRandom(std::int64_t min, std::int64_t max, const RandomBytesSource& source);

    // As many swaps as the list has elements, each of two positions drawn independently.
    template <class T> static std::vector<T>& ShuffleList(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            const int first = engine::Random::Range(0, count);
            const int second = engine::Random::Range(0, count);
            using std::swap;
            swap(list[static_cast<std::size_t>(first)], list[static_cast<std::size_t>(second)]);
        }
        return list;
    }

    // Takes the element out at oldIndex and puts it back at newIndex. Indexes outside the list are logged and leave
    // it as it was (false).
    template <class T> static bool MoveInList(std::vector<T>& list, int oldIndex, int newIndex) {
        const int count = static_cast<int>(list.size());
        if (oldIndex < 0 || oldIndex >= count || newIndex < 0 || newIndex >= count) {
            LogMoveOutOfRange(oldIndex, newIndex, count);
            return false;
        }
        T item = std::move(list[static_cast<std::size_t>(oldIndex)]);
        list.erase(list.begin() + oldIndex);
        list.insert(list.begin() + newIndex, std::move(item));
        return true;
    }

    // ---- vectors and floats ----

    static bool EqualVector(engine::Vector3 a, engine::Vector3 b);
    // 0 when the two are closer than EQUAL_DISTANCE, -1 when closer than compareDistance, else 1.
    static int CompareVectorDistance(engine::Vector3 a, engine::Vector3 b, float compareDistance);
    // Equal within a millionth of the larger magnitude (or a few of the smallest floats near zero).
    static bool EqualFloat(float a, float b);

    // ---- engine ----

    static void Quit();
    static bool IsLoadedScene(std::string_view sceneName);
    static bool IsMobileDevice();
    static void SetNeverSleep();

    // Each does nothing without its effect or source.
    // Plays the effect (with its children); with clearAndPlay it is first stopped and its particles cleared, so it
    // starts over.
    static void PlayEffect(engine::ParticleSystem* effect, bool clearAndPlay);
    // Stops the effect and its children, keeping or clearing the particles out as the behaviour says.
    static void StopEffect(engine::ParticleSystem* effect, engine::ParticleSystemStopBehavior stopBehavior);
    // Plays the clip from its start on the source, which is stopped first; nothing unless both are given.
    static void PlaySound(engine::AudioSource* audioSource, std::shared_ptr<engine::AudioClip> clip, bool loop);
    static void StopSound(engine::AudioSource* audioSource);

private:
    static void LogMoveOutOfRange(int oldIndex, int newIndex, int count);
};

} // namespace Vantor::Utility
