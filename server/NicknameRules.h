#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "server/ServerResult.h"

namespace PetalServer {

// The server's own check of a nickname, the same the game makes before it asks: a length within the limits counted
// in UTF-16 units, letters and digits of any script only, and no banned word inside (case-sensitive, compared also
// after folding letters that look alike). Uniqueness is the account store's to judge.
class NicknameRules {
public:
    NicknameRules(int minLength, int maxLength, std::vector<std::string> bannedWords);

    // SUCCESS, or INVALID_NICKNAME_LEN for a nickname the game does not allow.
    ServerResult Check(std::string_view nickname) const;

    // The length in UTF-16 units, or -1 when the text is not UTF-8.
    static int Utf16Length(std::string_view text);
    bool IsLettersAndDigits(std::string_view text) const;
    bool ContainsBannedWord(std::string_view text) const;

private:
    int _minLength;
    int _maxLength;
    std::vector<std::string> _bannedWords;
    // Each banned word's confusable skeleton, in the same order.
    std::vector<std::string> _bannedSkeletons;
};

} // namespace PetalServer
