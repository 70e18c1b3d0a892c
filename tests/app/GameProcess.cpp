/*
 * Runs an executable through fork and execv with its output streams led into two pipes, and
 * collects what it writes in _out and _err. WaitForOutput and Wait both read through Pump, so
 * output is collected only while one of them runs. A descriptor of -1 marks an ended stream, and a
 * _pid of -1 means there is no child to signal or reap. Wait resets _pid after reaping, so the
 * destructor cannot kill an unrelated process that was given the same number.
 */
#include "app/GameProcess.h"

#include "RemainingMs.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

using Clock = std::chrono::steady_clock;

GameProcess::~GameProcess() {
    if (_pid > 0) {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
    }
    if (_outFd >= 0)
        close(_outFd);
    if (_errFd >= 0)
        close(_errFd);
}

bool GameProcess::Start(const std::string& executable, const std::vector<std::string>& args) {
    int outPipe[2];
    int errPipe[2];
    // Close-on-exec keeps these ends out of other programs the test starts, which could otherwise
    // hold a pipe open. The copies dup2 makes do not inherit the flag, so the child keeps its two
    // streams.
    if (pipe2(outPipe, O_CLOEXEC) != 0)
        return false;
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return false;
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(executable.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no death signal would come, so the child
        // checks for that itself.
        if (getppid() != parent)
            _exit(127);
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        execv(executable.c_str(), argv.data());
        _exit(127);
    }
    // While the parent held a write end open, its reads would never see the end of the stream.
    close(outPipe[1]);
    close(errPipe[1]);
    if (pid < 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        return false;
    }
    _pid = pid;
    _outFd = outPipe[0];
    _errFd = errPipe[0];
    return true;
}

bool GameProcess::Pump(int waitMs) {
    // poll skips negative descriptors, so an ended stream can keep its slot.
    pollfd fds[2] = {{_outFd, POLLIN, 0}, {_errFd, POLLIN, 0}};
    if (_outFd < 0 && _errFd < 0)
        return false;
    const int ready = poll(fds, 2, waitMs);
    if (ready <= 0)
        return true;
    char buffer[4096];
    int* ends[2] = {&_outFd, &_errFd};
    std::string* into[2] = {&_out, &_err};
    for (int i = 0; i < 2; ++i) {
        if (*ends[i] < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
            continue;
        const ssize_t got = read(*ends[i], buffer, sizeof buffer);
        if (got > 0) {
            into[i]->append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            close(*ends[i]);
            *ends[i] = -1;
        }
    }
    return _outFd >= 0 || _errFd >= 0;
}

bool GameProcess::WaitForOutput(const std::string& text, Milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (_out.find(text) == std::string::npos) {
        if (Clock::now() >= deadline || !Pump(RemainingMs(deadline)))
            return _out.find(text) != std::string::npos;
    }
    return true;
}

bool GameProcess::Signal(int signal) {
    return _pid > 0 && kill(_pid, signal) == 0;
}

int GameProcess::Wait(Milliseconds timeout) {
    if (_pid <= 0)
        return -1;
    const auto deadline = Clock::now() + timeout;
    // The pipes are drained before reaping, because a child blocked on a full pipe would never
    // exit.
    while (Clock::now() < deadline && Pump(RemainingMs(deadline))) {
    }
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(_pid, &status, WNOHANG)) == 0 && Clock::now() < deadline)
        usleep(2000);
    if (done != _pid) {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
        _pid = -1;
        return -1;
    }
    _pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
