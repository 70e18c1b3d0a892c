#pragma once

#include "engine/log/Log.h"

// While it lives, the log stays on as the game has it, only not printed: the benchmark's table stays readable.
class QuietLog {
public:
    QuietLog() { engine::Log::SetStderr(false); }
    ~QuietLog() { engine::Log::SetStderr(true); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};
