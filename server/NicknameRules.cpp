/*
 * Judges a nickname by its length, its characters and the banned words, leaving the text work to
 * engine::UnicodeText. Check joins the three tests into one result, and the skeletons the word
 * search needs are worked out once, at construction.
 */
#include "server/NicknameRules.h"

#include <utility>

#include "engine/text/UnicodeText.h"

namespace PetalServer {

NicknameRules::NicknameRules(int minLength, int maxLength, std::vector<std::string> bannedWords)
    : _minLength(minLength), _maxLength(maxLength), _bannedWords(std::move(bannedWords)) {
    for (const auto& word : _bannedWords) {
        // Pushed even when the skeleton is empty, because ContainsBannedWord reads both lists with
        // one index.
        _bannedSkeletons.push_back(engine::UnicodeText::Skeleton(word));
    }
}

int NicknameRules::Utf16Length(std::string_view text) {
    return engine::UnicodeText::Utf16Length(text);
}

bool NicknameRules::IsLettersAndDigits(std::string_view text) const {
    return engine::UnicodeText::IsLettersAndDigits(text);
}

bool NicknameRules::ContainsBannedWord(std::string_view text) const {
    // Compared by looks, so that a banned word written with letters of another script is found too.
    const std::string skeleton = engine::UnicodeText::Skeleton(text);
    for (std::size_t i = 0; i < _bannedWords.size(); ++i) {
        // An empty skeleton is skipped, since find would report it at position 0 of every text.
        if (text.find(_bannedWords[i]) != std::string_view::npos ||
            (!_bannedSkeletons[i].empty() && skeleton.find(_bannedSkeletons[i]) != std::string::npos)) {
            return true;
        }
    }
    return false;
}

ServerResult NicknameRules::Check(std::string_view nickname) const {
    int length = Utf16Length(nickname);
    // Text that is not UTF-8 has length -1, so a minimum of 0 or more refuses it before the later
    // tests run.
    if (length < _minLength || length > _maxLength || !IsLettersAndDigits(nickname) || ContainsBannedWord(nickname)) {
        return ServerResult::INVALID_NICKNAME_LEN;
    }
    return ServerResult::SUCCESS;
}

} // namespace PetalServer
