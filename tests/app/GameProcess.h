#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// One of the executables as a running child process whose standard output and error the test reads while it runs,
// so a test can start a second copy beside it, signal it or kill it. Every wait is bounded; a child still running
// when this object goes away is killed and reaped, and it dies with its parent.
class GameProcess {
public:
    using Milliseconds = std::chrono::milliseconds;

    GameProcess() = default;
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Start(const std::string& executable, const std::vector<std::string>& args);
    // Reads until the standard output holds `text`; false when the child ended or the time ran out first.
    bool WaitForOutput(const std::string& text, Milliseconds timeout = Milliseconds(60000));
    bool Signal(int signal);
    // Reads the rest of its output and reaps it: its exit status, or -1 when it ended by a signal or did not end
    // within `timeout` (it is killed then).
    int Wait(Milliseconds timeout = Milliseconds(60000));

    pid_t Pid() const { return _pid; }
    const std::string& Out() const { return _out; }
    const std::string& Err() const { return _err; }

private:
    // Reads what is there on either stream, waiting at most `waitMs`; false once both have ended.
    bool Pump(int waitMs);

    pid_t _pid = -1;
    int _outFd = -1;
    int _errFd = -1;
    std::string _out;
    std::string _err;
};
