#include "server/NicknameRules.h"

#include <cstdint>
#include <locale>
#include <utility>

#include "server/JsonInput.h"

namespace PetalServer {

namespace {

// Decodes well-formed UTF-8 (checked before) into code points.
std::vector<std::uint32_t> CodePoints(std::string_view text) {
    std::vector<std::uint32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
        std::uint32_t point = length == 1   ? lead
                              : length == 2 ? (lead & 0x1F)
                              : length == 3 ? (lead & 0x0F)
                                            : (lead & 0x07);
        for (std::size_t k = 1; k < length; ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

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

NicknameRules::NicknameRules(int minLength, int maxLength, std::vector<std::string> bannedWords)
    : _minLength(minLength), _maxLength(maxLength), _bannedWords(std::move(bannedWords)) {}

int NicknameRules::Utf16Length(std::string_view text) {
    if (!JsonInput::IsUtf8(text)) {
        return -1;
    }
    int length = 0;
    for (auto point : CodePoints(text)) {
        length += point >= 0x10000 ? 2 : 1;
    }
    return length;
}

bool NicknameRules::IsLettersAndDigits(std::string_view text) const {
    if (!JsonInput::IsUtf8(text)) {
        return false;
    }
    const auto* classifier = UnicodeClassifier();
    for (auto point : CodePoints(text)) {
        // The game judges each UTF-16 unit, and a surrogate half is no letter: nothing beyond the first plane passes.
        if (point >= 0x10000) {
            return false;
        }
        if (point < 0x80) {
            bool asciiAlnum =
                (point >= '0' && point <= '9') || (point >= 'a' && point <= 'z') || (point >= 'A' && point <= 'Z');
            if (!asciiAlnum) {
                return false;
            }
            continue;
        }
        if (!classifier || !classifier->is(std::ctype_base::alnum, static_cast<wchar_t>(point))) {
            return false;
        }
    }
    return true;
}

bool NicknameRules::ContainsBannedWord(std::string_view text) const {
    for (const auto& word : _bannedWords) {
        if (text.find(word) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

ServerResult NicknameRules::Check(std::string_view nickname) const {
    int length = Utf16Length(nickname);
    if (length < _minLength || length > _maxLength || !IsLettersAndDigits(nickname) || ContainsBannedWord(nickname)) {
        return ServerResult::INVALID_NICKNAME_LEN;
    }
    return ServerResult::SUCCESS;
}

} // namespace PetalServer
