#pragma once

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Domain/Dialogue.h"
#include "vantor/Framework/Singleton.h"

#include <string_view>

// The event dialogues and stories, standing in until it is built: no dialogue ever starts, so the play scene goes on
// to the daily bonus where the intro would have played.
class DialogueManager : public Vantor::Framework::Singleton<DialogueManager> {
public:
    static constexpr std::string_view ClassName = "DialogueManager";

    // Whether the event dialogue of that code started: never yet.
    bool TryDialogue(Dialogue::Code code) {
        engine::Log::Info(engine::Format("{0}::{1}: code={2}", ClassName, "TryDialogue", code));
        return false;
    }
    void PlayDialogue(int id) { engine::Log::Info(engine::Format("{0}::{1}: id={2}", ClassName, "PlayDialogue", id)); }
    bool IsOnDialogue() const { return false; }
};
