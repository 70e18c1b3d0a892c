#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

// The developer test scene's text area: the last lines written to the log while it is enabled (what the buttons'
// handlers and the REST client report), newest at the bottom. Every line is outside text (server answers, nicknames),
// so it is escaped before it goes into the label's markup; warnings and errors are coloured.
class TestSceneLogView : public engine::Component {
public:
    static constexpr std::string_view TypeName = "TestSceneLogView";
    // As many lines as fit the area even when each wraps once.
    static constexpr std::size_t MaxLines = 8;
    // Longer lines (a whole JSON answer) are cut, at a character boundary, with "..." at the end.
    static constexpr std::size_t MaxLineBytes = 110;

    // The label it writes to; wired by the scene's builder.
    engine::Handle<engine::Text> text;

    // Shown until the first line is logged.
    static constexpr std::string_view EmptyHint = "Press a button: its requests and the answers show here.";

    // The lines shown, oldest first, as logged (before escaping), each with its level in front.
    const std::deque<std::string>& Lines() const { return _lines; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // The label's markup for the lines: escaped, one per row, warnings and errors coloured.
    static std::string Markup(const std::deque<std::string>& lines);
    // `line` cut to MaxLineBytes without splitting a UTF-8 character.
    static std::string Clip(std::string_view line);

private:
    void Add(engine::LogLevel level, std::string_view line);
    void StopListening();

    std::deque<std::string> _lines;
    int _sink = -1;
    bool _dirty = false;
};
