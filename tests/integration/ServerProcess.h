#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// The real petaltown-server as a child process: started on a free loopback port over a given database file, its
// address read from the one line it prints, and stopped with a signal. Every wait is bounded; a child still running
// when this object goes away is killed and reaped. The child dies with its parent, so a crashed test leaves no server
// behind.
class ServerProcess {
public:
    using Milliseconds = std::chrono::milliseconds;

    explicit ServerProcess(std::string executable);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts `petaltown-server --port 0 --db dbPath --quiet` plus `extraArgs` and waits (bounded) for its address.
    // False, with Error() telling why, when it did not start or printed no address in time; the child is then gone.
    bool Start(const std::string& dbPath, const std::vector<std::string>& extraArgs = {},
               Milliseconds timeout = Milliseconds(10000));
    // SIGTERM and a bounded wait for a clean exit (SIGKILL after it). True when it exited with status 0; otherwise
    // Error() says how it ended.
    bool Stop(Milliseconds timeout = Milliseconds(10000));
    // SIGKILL and reap: the server gets no chance to finish anything.
    void Kill();
    // Freezes and thaws the process: while paused the kernel still takes connections, but nothing answers them.
    // Pause returns once the kernel reports the whole process stopped (bounded); false when it did not stop in time.
    bool Pause(Milliseconds timeout = Milliseconds(10000));
    bool Resume();

    bool IsRunning() const { return _pid > 0; }
    int Port() const { return _port; }
    // "http://127.0.0.1:PORT"
    std::string Address() const;
    // The client's base address: the address and the API root.
    std::string BaseUrl() const { return Address() + "/api/v1"; }
    const std::string& Error() const { return _error; }

    // The API root the server printed on its second line ("API root: URL"), or empty.
    const std::string& PrintedApiRoot() const { return _printedApiRoot; }

    // Runs the executable once more with `args` (e.g. the operator's "mail ..." command) and waits (bounded) for it.
    // Its exit status, or -1 when it could not run or did not finish in time (it is killed then). What it printed
    // to its standard output is put in `output`, and to its standard error in `errors`, when given.
    static int RunOnce(const std::string& executable, const std::vector<std::string>& args,
                       std::string* output = nullptr, Milliseconds timeout = Milliseconds(10000),
                       std::string* errors = nullptr);

private:
    // Forks and execs with stdout on a pipe whose read end is returned in `readFd`, and stderr on another when
    // `errorFd` is given; the child's pid or -1.
    static pid_t Spawn(const std::string& executable, const std::vector<std::string>& args, int& readFd,
                       std::string& error, int* errorFd = nullptr);
    // Waits for `pid` to end within `timeout`; its wait status, or -1 when it did not end in time.
    static int WaitFor(pid_t pid, Milliseconds timeout);
    void CloseOutput();

    std::string _executable;
    pid_t _pid = -1;
    int _outputFd = -1;
    int _port = 0;
    std::string _printedApiRoot;
    std::string _error;
};
