/*
 * Shared base for the scene tests: a fixture whose runtime moves by fixed frame steps, and a
 * script that logs its callbacks as text for a test to compare or count.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"

/// A runtime on a simulated clock of 30 frames a second, with no window.
class SceneTest : public ::testing::Test {
protected:
    engine::SceneRuntime runtime{{.simulatedClock = true, .simulatedFrameSeconds = 1.0f / 30}};
};

/// Writes what happens to it into a shared journal.
class Recorder : public engine::Script {
public:
    // One list for all recorders and tests, so a fixture that reads it has to clear it first.
    static inline std::vector<std::string> journal;

    void OnCreate() override { Note("create"); }
    void OnActivated() override { Note("activated"); }
    void OnDeactivated() override { Note("deactivated"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override { Note("frame"); }
    void OnDestroyed() override { Note("destroyed"); }

    // Puts the object's name first, as in "victim:frame", so entries of several objects can be
    // told apart.
    void Note(const std::string& what) { journal.push_back(GetName() + ":" + what); }

    static void Reflect(engine::TypeBuilder<Recorder>& type) {
        type.Base<engine::Script>().Field("target", &Recorder::target).Field("count", &Recorder::count);
        type.Method("Ping", &Recorder::Ping);
    }
    void Ping(const std::string& text) { Note("ping " + text); }

    engine::Ref<engine::GameObject> target;
    int count = 0;
};
