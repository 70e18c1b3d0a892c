/*
 * Listens to the log through a sink while enabled and keeps a short queue of clipped lines. The
 * sink callback only stores a line and raises a flag; the next Update turns the queue into markup
 * and writes the label.
 */
#include "game/dev/TestSceneLogView.h"

#include "engine/ui/RichText.h"

namespace {

constexpr std::string_view kEllipsis = "...";
constexpr std::string_view kWarningColour = "#F0C060";
constexpr std::string_view kErrorColour = "#FF8080";

} // namespace

void TestSceneLogView::OnEnable() {
    // The sink captures this, so it must be removed before the component dies; the id check keeps
    // a repeated enable from adding a second sink, which would show each line twice.
    if (_sink < 0)
        _sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) { Add(level, line); });
}

void TestSceneLogView::OnDisable() {
    StopListening();
}

void TestSceneLogView::OnDestroy() {
    StopListening();
}

void TestSceneLogView::StopListening() {
    if (_sink >= 0)
        engine::Log::RemoveSink(_sink);
    // Back to -1, so that OnDestroy after OnDisable does not remove the same id again.
    _sink = -1;
}

// The label is written once per frame, however many lines came in.
void TestSceneLogView::Update() {
    if (!_dirty)
        return;
    _dirty = false;
    if (engine::Text* label = text.Get())
        label->SetText(Markup(_lines));
}

void TestSceneLogView::Add(engine::LogLevel level, std::string_view line) {
    // The level goes in front after clipping, so a stored entry may exceed MaxLineBytes. Markup
    // relies on this prefix to choose the colour.
    _lines.push_back(std::string(engine::Log::LevelName(level)) + ": " + Clip(line));
    while (_lines.size() > MaxLines)
        _lines.pop_front();
    _dirty = true;
}

std::string TestSceneLogView::Clip(std::string_view line) {
    if (line.size() <= MaxLineBytes)
        return std::string(line);
    // The index of the first byte left out: 110 - 3 = 107. If a three-byte character starts at
    // 106, byte 107 is a continuation byte, so the cut moves back to 106 and the result has 109
    // bytes.
    std::size_t end = MaxLineBytes - kEllipsis.size();
    // Back up over continuation bytes, so a Korean syllable is kept whole or left out.
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
        --end;
    return std::string(line.substr(0, end)) + std::string(kEllipsis);
}

std::string TestSceneLogView::Markup(const std::deque<std::string>& lines) {
    std::string markup;
    for (const std::string& line : lines) {
        if (!markup.empty())
            markup += '\n';
        const std::string escaped = engine::RichText::Escape(line);
        std::string_view colour;
        // rfind from position 0 matches at the start alone, so a message that merely mentions a
        // level name further on is not coloured.
        if (line.rfind(engine::Log::LevelName(engine::LogLevel::Error), 0) == 0)
            colour = kErrorColour;
        else if (line.rfind(engine::Log::LevelName(engine::LogLevel::Warning), 0) == 0)
            colour = kWarningColour;
        if (colour.empty())
            markup += escaped;
        else
            markup += "<color=" + std::string(colour) + ">" + escaped + "</color>";
    }
    return markup;
}
