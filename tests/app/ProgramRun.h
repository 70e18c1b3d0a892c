#pragma once

#include "ServerProcess.h"

#include <chrono>
#include <string>
#include <vector>

// One run of an executable to its end, as a player or an operator starts it: its exit status and both streams.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;

    // At most a minute; a run still going then is stopped and reported as failed.
    static ProgramRun Of(const char* executable, const std::vector<std::string>& args) {
        ProgramRun run;
        run.status = ServerProcess::RunOnce(executable, args, &run.out, std::chrono::milliseconds(60000), &run.err);
        return run;
    }
};
