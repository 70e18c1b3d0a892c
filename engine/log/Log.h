#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log: information, warnings and errors to stderr (from a chosen level up) and, when opened, to a file.
// The whole log can be switched off (the game's `logEnabled` setting); errors about the engine itself still go through
// when forced.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Mirrors every line into a file (appending); an empty path closes it. Returns false when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();

    // Stderr output can be silenced (tests capture lines through a sink instead).
    static void SetStderr(bool on);
    // Only lines at this level or above reach stderr (the file and the sinks get every line); Info by default.
    static void SetStderrLevel(LogLevel lowest);
    // Keeps every line in memory until OpenFile, which writes them first, so the file holds the whole run even when
    // it can only be opened once the start is under way.
    static void KeepUntilFileOpens();

    // An extra receiver of every written line; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static const char* LevelName(LogLevel level);
};

} // namespace engine
