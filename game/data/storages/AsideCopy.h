#pragma once

#include <string>
#include <string_view>

// Texts of the player's data kept beside a storage's key so that nothing is lost when they cannot be used: a stored
// record that cannot be read, or a local record that lost to a newer one from the server. A kept text is never loaded
// as a storage and never uploaded; it waits for a person to look at it.
class AsideCopy {
public:
    // Stores `text` under "<key>.<reason>.<UTC stamp>", the stamp being the device clock's UTC time written as
    // 20261226T221100Z. A key already taken (two copies in one second) gets "-2", "-3", ... after the stamp, so an
    // earlier copy is never overwritten. Answers the key used.
    static std::string Keep(const std::string& key, std::string_view reason, const std::string& text);

    // The stamp of a Unix time as Keep writes it.
    static std::string UtcStamp(long long unixSeconds);
};
