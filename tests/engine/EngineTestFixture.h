/*
 * Gives each engine test a reset runtime and a log sink that collects the lines written during the
 * test, so that a test can search them for a fragment.
 */
#pragma once

#include "engine/log/Log.h"
#include "engine/time/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every engine test starts from a fresh process state and ends by clearing it again.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::ResetAll();
        engine::Log::SetStderr(false);
        _sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            logLines.push_back(std::string(engine::Log::LevelName(level)) + ": " + std::string(line));
        });
    }
    // The sink's closure holds this, so it is removed before the fixture goes and before the reset
    // can log anything more into it.
    void TearDown() override {
        engine::Log::RemoveSink(_sink);
        engine::Log::SetStderr(true);
        engine::Runtime::ResetAll();
    }

    bool Logged(std::string_view fragment) const {
        for (auto& l : logLines)
            if (l.find(fragment) != std::string::npos)
                return true;
        return false;
    }

    std::vector<std::string> logLines;

private:
    int _sink = 0;
};
