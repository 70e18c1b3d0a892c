/*
 * Reads UTF-8 through one strict decoder that feeds code points to a callback. The validity,
 * printable, length and letter checks rest on it, directly or through the collected code points,
 * and the look-alike folding uses it as a gate before handing the text to ICU. Two process-wide
 * helpers, ICU's checker and a character classifier, are made on first use and stay null if that
 * fails; callers then answer with an empty skeleton or refuse non-ASCII characters.
 */
#include "engine/text/UnicodeText.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

#include <exception>
#include <locale>

namespace engine {

namespace {

// Decodes the text strictly, handing each code point to `take`; false at the first malformed sequence.
template <class Take> bool Decode(std::string_view text, Take&& take) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        // Smallest code point that needs this many bytes, used to refuse overlong forms: C0 80
        // decodes to 0, which is below 0x80.
        std::uint32_t least = 0;
        if (lead < 0x80) {
            length = 1;
            point = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            point = lead & 0x1F;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            point = lead & 0x0F;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            point = lead & 0x07;
            least = 0x10000;
        } else {
            // A continuation byte without a lead, or a byte from 0xF8 up, cannot start a sequence.
            return false;
        }
        // Has to come before the loop below, which reads length - 1 bytes past the lead.
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            // Each continuation byte appends six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
            point = (point << 6) | (next & 0x3F);
        }
        if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        // The callback can end the scan as well, so a false result means malformed text or a
        // refused code point.
        if (!take(point))
            return false;
        i += length;
    }
    // Empty text gets here at once, so it counts as valid, printable and made of letters and
    // digits.
    return true;
}

// ICU's spoof checker, made once; it is safe to use from many threads once made.
const USpoofChecker* SpoofChecker() {
    // Initialised once even when threads race here. A null result is kept too, so a failed open is
    // not tried again.
    static const USpoofChecker* checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        USpoofChecker* made = uspoof_open(&status);
        if (U_FAILURE(status)) {
            return static_cast<USpoofChecker*>(nullptr);
        }
        uspoof_setChecks(made, USPOOF_CONFUSABLE, &status);
        return U_SUCCESS(status) ? made : nullptr;
    }();
    return checker;
}

} // namespace

std::optional<std::vector<std::uint32_t>> UnicodeText::CodePoints(std::string_view text) {
    std::vector<std::uint32_t> points;
    if (!Decode(text, [&](std::uint32_t point) {
            points.push_back(point);
            return true;
        }))
        return std::nullopt;
    return points;
}

bool UnicodeText::IsUtf8(std::string_view text) {
    return Decode(text, [](std::uint32_t) { return true; });
}

bool UnicodeText::IsPrintable(std::string_view text) {
    return Decode(text, [](std::uint32_t point) {
        const auto category = static_cast<UCharCategory>(u_charType(static_cast<UChar32>(point)));
        return category != U_CONTROL_CHAR && category != U_FORMAT_CHAR && category != U_PRIVATE_USE_CHAR &&
               category != U_SURROGATE && category != U_UNASSIGNED && category != U_LINE_SEPARATOR &&
               category != U_PARAGRAPH_SEPARATOR;
    });
}

std::string UnicodeText::Skeleton(std::string_view text) {
    const USpoofChecker* checker = SpoofChecker();
    // ICU's fromUTF8 replaces bad bytes with U+FFFD instead of failing, so malformed text is
    // turned away first.
    if (!IsUtf8(text) || checker == nullptr)
        return {};
    // Compatibility forms first (full-width and other presentation forms become their plain letters), then the
    // confusable folding proper.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* compatibility = icu::Normalizer2::getNFKCInstance(status);
    if (U_FAILURE(status))
        return {};
    const icu::UnicodeString plain = compatibility->normalize(
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))), status);
    icu::UnicodeString skeleton;
    uspoof_getSkeletonUnicodeString(checker, 0, plain, skeleton, &status);
    // ICU calls do nothing once the status holds a failure, so this one test covers both the
    // normalising and the folding.
    if (U_FAILURE(status))
        return {};
    std::string folded;
    skeleton.toUTF8String(folded);
    return folded;
}

namespace {

// glibc's C.UTF-8 locale, whatever locale the process runs in.
const std::ctype<wchar_t>* UnicodeClassifier() {
    static const std::ctype<wchar_t>* classifier = []() -> const std::ctype<wchar_t>* {
        try {
            // The constructor throws if the system lacks this locale. The object is static because
            // the facet pointer is valid only while a locale holds the facet.
            static const std::locale unicode("C.UTF-8");
            return &std::use_facet<std::ctype<wchar_t>>(unicode);
        } catch (const std::exception&) {
            return nullptr;
        }
    }();
    return classifier;
}

} // namespace

int UnicodeText::Utf16Length(std::string_view text) {
    const auto points = CodePoints(text);
    if (!points)
        return -1;
    int length = 0;
    // "A" followed by U+1F600 is two code points but gives 1 + 2 = 3.
    for (std::uint32_t point : *points)
        length += point >= 0x10000 ? 2 : 1;
    return length;
}

bool UnicodeText::IsLettersAndDigits(std::string_view text) {
    const auto points = CodePoints(text);
    if (!points)
        return false;
    const std::ctype<wchar_t>* classifier = UnicodeClassifier();
    for (std::uint32_t point : *points) {
        // Each UTF-16 unit is judged, and half of a surrogate pair is no letter.
        if (point >= 0x10000)
            return false;
        // ASCII is judged by plain ranges, so such names still pass when the classifier could not
        // be made.
        if (point < 0x80) {
            const bool asciiAlnum =
                (point >= '0' && point <= '9') || (point >= 'a' && point <= 'z') || (point >= 'A' && point <= 'Z');
            if (!asciiAlnum)
                return false;
            continue;
        }
        if (classifier == nullptr || !classifier->is(std::ctype_base::alnum, static_cast<wchar_t>(point)))
            return false;
    }
    return true;
}

} // namespace engine
