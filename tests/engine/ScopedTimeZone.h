#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <time.h>

// Puts the process in a fixed time zone for as long as it lives, then gives back the zone it found, or no TZ at all
// when none was set, so local-time cases do not depend on the machine or leak into each other.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& zone) {
        if (const char* old = std::getenv("TZ"))
            _saved = old;
        Set(zone);
    }
    ~ScopedTimeZone() {
        if (_saved)
            setenv("TZ", _saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

    void Set(const std::string& zone) {
        setenv("TZ", zone.c_str(), 1);
        tzset();
    }

private:
    std::optional<std::string> _saved;
};
