#include "engine/text/UnicodeText.h"

#include <exception>
#include <locale>

namespace engine {

std::optional<std::vector<std::uint32_t>> UnicodeText::CodePoints(std::string_view text) {
    std::vector<std::uint32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t point = 0;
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
            return std::nullopt;
        }
        if (i + length > text.size())
            return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return std::nullopt;
        points.push_back(point);
        i += length;
    }
    return points;
}

namespace {

// glibc's C.UTF-8 locale, whatever locale the process runs in.
const std::ctype<wchar_t>* UnicodeClassifier() {
    static const std::ctype<wchar_t>* classifier = []() -> const std::ctype<wchar_t>* {
        try {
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
