#pragma once

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "core/CoreFixture.h"
#include "engine/base/Files.h"

#include "devtools/RegisterDevtoolTypes.h"
#include "engine/base/Json.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"

/// A log line with the game time of the frame that wrote it.
struct TimedLine {
    float time = 0;
    std::string text;
};

/// A runtime for the test scenes that keeps when each debug line came.
class SceneTest : public CoreTest {
protected:
    SceneTest() { RegisterDevtoolTypes(); }

    /// Runs frames for `seconds` of game time, noting the debug lines that each frame writes.
    void Run(float seconds) {
        const int frames = int(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            runtime.RunFrame();
            Collect();
        }
    }
    void Collect() {
        const auto lines = log.Lines(engine::LogLevel::Debug);
        for (std::size_t i = seen; i < lines.size(); ++i) timed.push_back({engine::Time::Now(), lines[i]});
        seen = lines.size();
    }
    /// The lines that contain `part`, with their times, in order.
    std::vector<TimedLine> With(const std::string& part) const {
        std::vector<TimedLine> found;
        for (const TimedLine& line : timed) {
            if (line.text.find(part) != std::string::npos) found.push_back(line);
        }
        return found;
    }
    /// The messages of the lines that contain `part`, without the place the logger adds after them.
    std::vector<std::string> Texts(const std::string& part) const {
        std::vector<std::string> found;
        for (const TimedLine& line : With(part)) found.push_back(Message(line.text));
        return found;
    }
    static std::string Message(const std::string& line) { return line.substr(0, line.find(",\n File:")); }

    std::vector<TimedLine> timed;
    std::size_t seen = 0;
};

/// The test runtime that loads the shipped test scenes from the content folder, as the game does.
class ContentSceneTest : public SceneTest {
protected:
    ContentSceneTest() {
        runtime.SetSceneSource([](std::string_view name, engine::Scene& scene) {
            const auto file =
                std::filesystem::path(TESTS_DIR).parent_path() / "content" / "scenes" / (std::string(name) + ".json");
            const auto text = engine::ReadFile(file);
            if (!text) return false;
            engine::ReadScene(engine::ParseJson(*text, file.string()), "scenes/" + std::string(name), scene);
            return true;
        });
    }
    /// Loads the scene and runs its first frame.
    void Open(const std::string& name) {
        runtime.LoadScene(name);
        Run(kFrame);
    }
};
