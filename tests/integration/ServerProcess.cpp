/*
 * Runs a server program as a child process and talks to it through a pipe and signals. Start forks
 * it through Spawn, reads its first printed lines with ReadUntil and keeps the port found there;
 * Stop, Kill and Pause then signal the child and poll waitpid until its state has changed or time
 * runs out. A positive _pid means a child that has not been reaped yet, so whichever method reaps
 * it also resets _pid and closes the pipe. RunOnce uses the same Spawn, ReadUntil and WaitFor for
 * a command that ends by itself, and keeps no state in an object.
 */
#include "ServerProcess.h"

#include "RemainingMs.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view ListeningPrefix = "listening on http://127.0.0.1:";
constexpr std::string_view ApiRootPrefix = "API root: ";

// Reads from `fd` into `out` until `stop(out)` holds, the writer closes, or the deadline passes. False on time-out.
template <class Stop> bool ReadUntil(int fd, std::string& out, Clock::time_point deadline, Stop stop) {
    char buffer[512];
    // The condition is tested before the first poll, so text already gathered by an earlier call
    // can satisfy it without waiting.
    while (!stop(out)) {
        pollfd waiting{fd, POLLIN, 0};
        const int ready = poll(&waiting, 1, RemainingMs(deadline));
        // A signal interrupted the wait; going round again works out the remaining time afresh, so
        // interruptions do not extend the deadline.
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        // poll also wakes when the writer hangs up, in which case read returns 0 and the loop ends
        // below.
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // End of file and a read error both count as the end of the output; the caller gets true
        // and judges the text it has.
        if (got <= 0)
            return true;
        out.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

} // namespace

ServerProcess::ServerProcess(std::string executable) : _executable(std::move(executable)) {}

ServerProcess::~ServerProcess() {
    if (_pid > 0)
        Kill();
    // After Kill the descriptor is already -1 and this does nothing; it matters when no child is
    // running.
    CloseOutput();
}

std::string ServerProcess::Address() const {
    return "http://127.0.0.1:" + std::to_string(_port);
}

// Sets `readFd` and `errorFd` only on success; on failure the descriptors opened so far are closed
// and `error` holds the reason. On success the caller owns the read ends and must reap the pid.
pid_t ServerProcess::Spawn(const std::string& executable, const std::vector<std::string>& args, int& readFd,
                           std::string& error, int* errorFd, const std::string& errorPath) {
    int pipeFds[2];
    // Close-on-exec keeps these descriptors out of the new program; the copies made by dup2 in the
    // child do not carry the flag and so survive the exec.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return -1;
    }
    // -1 marks an end that is not in use, which the clean-up and the child both test for.
    int errorFds[2] = {-1, -1};
    if (errorFd && pipe2(errorFds, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        close(pipeFds[0]);
        close(pipeFds[1]);
        return -1;
    }
    // A file takes the error output only when the caller did not ask for a pipe; then just the
    // write end is set.
    if (!errorFd && !errorPath.empty()) {
        errorFds[1] = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (errorFds[1] < 0) {
            error = "cannot open " + errorPath + ": " + std::strerror(errno);
            close(pipeFds[0]);
            close(pipeFds[1]);
            return -1;
        }
    }
    // Everything the child needs is built before the fork: after it only async-signal-safe calls are made.
    std::vector<std::string> words{executable};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of `words`, so that vector must not change before
    // execv. execv needs the null pointer at the end to find where the arguments stop.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();

    const pid_t pid = fork();
    if (pid < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        for (int fd : {pipeFds[0], pipeFds[1], errorFds[0], errorFds[1]})
            if (fd >= 0)
                close(fd);
        return -1;
    }
    if (pid == 0) {
        // The kernel kills the child when its parent dies. If the parent died before this call
        // took effect, no signal would come, so the parent's pid taken before the fork is compared
        // with the current one.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(126);
        dup2(pipeFds[1], STDOUT_FILENO);
        if (errorFds[1] >= 0)
            dup2(errorFds[1], STDERR_FILENO);
        // The test's own signal mask and dispositions must not reach the server.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        // An ignored signal stays ignored across exec, so a test that ignores SIGPIPE would
        // otherwise hand that on.
        signal(SIGPIPE, SIG_DFL);
        // execv returns only on failure. The path is used as given, without a PATH search, and
        // status 127 is then what the parent collects.
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent must give up its write end: while it is open, reading would not reach the end of
    // the output even after the child has exited.
    close(pipeFds[1]);
    readFd = pipeFds[0];
    if (errorFds[1] >= 0)
        close(errorFds[1]);
    if (errorFd)
        *errorFd = errorFds[0];
    return pid;
}

int ServerProcess::WaitFor(pid_t pid, Milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (true) {
        int status = 0;
        // The child is checked before the deadline, so one that has already ended is reaped even
        // with a time-out of zero.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return status;
        if (done < 0 && errno != EINTR)
            return -1;
        if (Clock::now() >= deadline)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool ServerProcess::Start(const std::string& dbPath, const std::vector<std::string>& extraArgs, Milliseconds timeout) {
    if (_pid > 0) {
        _error = "already running";
        return false;
    }
    _error.clear();
    _port = 0;
    _printedApiRoot.clear();
    // Port 0 lets the system choose a free port, which is why the real number has to be read back
    // from the output.
    std::vector<std::string> args{"--port", "0", "--db", dbPath};
    if (_logPath.empty())
        args.push_back("--quiet");
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    _pid = Spawn(_executable, args, _outputFd, _error, nullptr, _logPath);
    if (_pid < 0)
        return false;

    std::string printed;
    const bool inTime = ReadUntil(_outputFd, printed, Clock::now() + timeout,
                                  [](const std::string& text) { return text.find('\n') != std::string::npos; });
    // Without a newline, find gives npos and the whole text is the line. A child whose exec failed
    // prints nothing, so the line is empty and the error below reads: unexpected first line: "".
    const std::string line = printed.substr(0, printed.find('\n'));
    if (inTime && line.rfind(ListeningPrefix, 0) == 0) {
        try {
            _port = std::stoi(line.substr(ListeningPrefix.size()));
        } catch (const std::exception&) {
            _port = 0;
        }
    }
    if (_port <= 0 || _port > 65535) {
        _error = inTime ? "unexpected first line: \"" + line + "\"" : "no address printed in time";
        // Kill leaves _error alone, so the reason set above survives.
        Kill();
        return false;
    }
    // The second line, printed right after the first, names the API root.
    ReadUntil(_outputFd, printed, Clock::now() + timeout, [](const std::string& text) {
        const std::size_t first = text.find('\n');
        return first != std::string::npos && text.find('\n', first + 1) != std::string::npos;
    });
    const std::size_t second = printed.find('\n') + 1;
    const std::string next = printed.substr(second, printed.find('\n', second) - second);
    if (next.rfind(ApiRootPrefix, 0) == 0)
        _printedApiRoot = next.substr(ApiRootPrefix.size());
    return true;
}

bool ServerProcess::Stop(Milliseconds timeout) {
    if (_pid <= 0)
        return false;
    // A paused process would not act on SIGTERM until continued, so it is woken first.
    kill(_pid, SIGCONT);
    kill(_pid, SIGTERM);
    const int status = WaitFor(_pid, timeout);
    if (status == -1) {
        _error = "did not exit after SIGTERM";
        Kill();
        return false;
    }
    _pid = -1;
    CloseOutput();
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    // For example, a child that returns 3 gives "exited with status 3", and one ended by SIGSEGV
    // on Linux gives "ended by signal 11".
    _error = WIFEXITED(status) ? "exited with status " + std::to_string(WEXITSTATUS(status))
                               : "ended by signal " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    return false;
}

void ServerProcess::Kill() {
    if (_pid <= 0)
        return;
    kill(_pid, SIGKILL);
    // SIGKILL cannot be ignored; the bound only guards against a kernel that is very slow to reap.
    WaitFor(_pid, Milliseconds(10000));
    _pid = -1;
    CloseOutput();
}

bool ServerProcess::Pause(Milliseconds timeout) {
    if (_pid <= 0 || kill(_pid, SIGSTOP) != 0)
        return false;
    // kill() only queues the signal: until one of the server's threads gets a processor and starts the group stop,
    // the others go on answering. On a loaded machine that takes long enough for a request sent "while paused" to be
    // served, so the pause counts only once the kernel reports every thread stopped.
    const auto deadline = Clock::now() + timeout;
    while (true) {
        int status = 0;
        // WUNTRACED makes waitpid report a stopped child too; without it only an ended one would
        // be seen.
        const pid_t done = waitpid(_pid, &status, WNOHANG | WUNTRACED);
        if (done == _pid && WIFSTOPPED(status))
            return true;
        if (done == _pid) {
            // It ended instead.
            _pid = -1;
            CloseOutput();
            _error = "ended while being paused";
            return false;
        }
        if (done < 0 && errno != EINTR)
            return false;
        if (Clock::now() >= deadline) {
            _error = "not stopped in time";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool ServerProcess::Resume() {
    return _pid > 0 && kill(_pid, SIGCONT) == 0;
}

void ServerProcess::CloseOutput() {
    if (_outputFd >= 0) {
        close(_outputFd);
        _outputFd = -1;
    }
}

int ServerProcess::RunOnce(const std::string& executable, const std::vector<std::string>& args, std::string* output,
                           Milliseconds timeout, std::string* errors) {
    std::string error;
    int readFd = -1;
    int errorFd = -1;
    const pid_t pid = Spawn(executable, args, readFd, error, errors ? &errorFd : nullptr);
    if (pid < 0)
        return -1;
    std::string printed;
    std::string complained;
    const auto deadline = Clock::now() + timeout;
    // Read to the end of its output, so a chatty child never blocks on a full pipe (the error text is short: it is
    // read once the output has ended).
    ReadUntil(readFd, printed, deadline, [](const std::string&) { return false; });
    close(readFd);
    // Both reads share one deadline, so the time-out covers the run as a whole.
    if (errorFd >= 0) {
        ReadUntil(errorFd, complained, deadline, [](const std::string&) { return false; });
        close(errorFd);
    }
    // The wait gets what is left of the deadline plus one millisecond, as a child that has closed
    // its output may still need a moment to exit.
    int status = WaitFor(pid, std::chrono::milliseconds(RemainingMs(deadline) + 1));
    if (status == -1) {
        kill(pid, SIGKILL);
        WaitFor(pid, Milliseconds(10000));
        return -1;
    }
    if (output)
        *output = std::move(printed);
    if (errors)
        *errors = std::move(complained);
    // A child ended by a signal has no exit status and gives -1, though its output has been handed
    // over by then.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
