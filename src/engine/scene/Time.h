#pragma once

#include <cstdint>

// Game time, real time and the wall clock, all driven by the scene runtime so that a test can drive them.
namespace engine {

class Time {
public:
    /// Game time since start, in seconds; it stands still at time scale 0.
    static float Now();
    /// Game time that this frame covers.
    static float DeltaTime();
    /// `DeltaTime` averaged over recent frames.
    static float SmoothDeltaTime();
    /// Real time that this frame covers, whatever the time scale.
    static float UnscaledDeltaTime();
    /// Real seconds since start.
    static float RealTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    /// Game time between two physics steps.
    static float PhysicsStep();
    static std::int64_t FrameCount();
    /// Seconds since 1970-01-01 UTC, with fractions.
    static double WallClock();
    /// Whether work on another thread takes no game time: frames advance by a fixed step however long they
    /// take, and whoever waits for such work holds the frame until it is done, so that one seed and one frame
    /// rate give one run on any machine and under any load. The work must then not wait for the main thread.
    static bool ThreadsTakeNoTime();

private:
    friend class SceneRuntime;
    struct State {
        double now = 0;
        float delta = 0;
        float smoothDelta = 1.0f / 30;
        float unscaledDelta = 0;
        double real = 0;
        float scale = 1;
        float physicsStep = 0.02f;
        std::int64_t frames = 0;
        double wallAtStart = 0;
        bool threadsTakeNoTime = false;
    };
    static State state;
};

}  // namespace engine
