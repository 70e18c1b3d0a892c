/*
 * Delivers each line to stderr, to the open file (or a memory buffer while none is open) and to
 * every registered sink. Info, Warning and Error all go through Write, which reads the single
 * LogState that the setters change. Switching the log off stops all of these destinations at once,
 * including the buffer.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <vector>

namespace engine {
namespace {

struct LogState {
    bool enabled = true;
    bool toStderr = true;
    LogLevel stderrLevel = LogLevel::Info;
    bool keepForFile = false;
    std::vector<std::string> kept;
    std::ofstream file;
    int nextSinkId = 1;
    std::map<int, Log::Sink> sinks;
};

// A function-local static is built on first use, so logging works even from the initializers of
// other static objects.
LogState& State() {
    static LogState state;
    return state;
}

} // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (!s.enabled)
        return;
    // Relies on the enum's order, Info < Warning < Error.
    if (s.toStderr && level >= s.stderrLevel) {
        // A string_view need not end in a null character, so the length is passed explicitly.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    }
    if (s.file.is_open()) {
        s.file << '[' << LevelName(level) << "] " << message << '\n';
        // Flushed per line, so that lines already written are not lost in the stream's buffer if
        // the process dies.
        s.file.flush();
    } else if (s.keepForFile) {
        s.kept.push_back('[' + std::string(LevelName(level)) + "] " + std::string(message));
    }
    // Copy so a sink may add or remove sinks while it runs.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks)
        sink(level, message);
}

void Log::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
bool Log::IsEnabled() {
    return State().enabled;
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    s.file.close();
    // Returns before the kept lines are touched, so buffering carries on for a later OpenFile.
    if (path.empty())
        return true;
    s.file.open(path, std::ios::app);
    if (!s.file.is_open()) {
        // After a failed open the buffered lines are dropped and buffering ends, so memory does
        // not keep growing.
        s.kept.clear();
        s.keepForFile = false;
        return false;
    }
    for (const std::string& line : s.kept)
        s.file << line << '\n';
    s.file.flush();
    s.kept.clear();
    s.keepForFile = false;
    return true;
}

void Log::CloseFile() {
    State().file.close();
}

void Log::SetStderr(bool on) {
    State().toStderr = on;
}

void Log::SetStderrLevel(LogLevel lowest) {
    State().stderrLevel = lowest;
}

void Log::KeepUntilFileOpens() {
    State().keepForFile = true;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    // Ids count up and are not handed out again after a removal, so an old id cannot remove a
    // newer sink.
    int id = s.nextSinkId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    State().sinks.erase(id);
}

} // namespace engine
