#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Value.h"
#include "engine/scene/Object.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class Script;
class Transform;

/// A scene load under way; done after at least one frame.
class SceneLoad {
public:
    const std::string& SceneName() const { return sceneName; }
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    /// Whether the scene was found; meaningful once done.
    bool Succeeded() const { return succeeded; }

private:
    friend class SceneRuntime;
    std::string sceneName;
    float progress = 0;
    bool done = false;
    bool succeeded = false;
    int framesWaited = 0;
};

/// The running scene world: scenes, the frame, routines, destruction, clocks and posted messages. One
/// exists while the game or a test runs, and everything in "engine/scene" works against it.
class SceneRuntime {
public:
    struct Options {
        /// Frames advance the clocks by a fixed step instead of by the real time that passed.
        bool simulatedClock = false;
        float simulatedFrameSeconds = 1.0f / 30;
        /// With a simulated clock: work on another thread that the game waits for takes no game time, so that
        /// one seed and one frame rate give one run whatever the machine's load (see `Time::ThreadsTakeNoTime`).
        bool threadsTakeNoTime = false;
        /// The wall clock at start, in seconds since 1970 UTC; 0 for the real one.
        double wallClockStart = 0;
        std::uint64_t seed = 1;
    };

    /// Builds the scene of this name into the scene given; returns false when it knows no such scene.
    using SceneSource = std::function<bool(std::string_view name, Scene& scene)>;

    enum class Phase { Input, PhysicsStep, Animation, Draw, EndOfFrame };

    explicit SceneRuntime(Options options);
    ~SceneRuntime();
    SceneRuntime(const SceneRuntime&) = delete;
    SceneRuntime& operator=(const SceneRuntime&) = delete;

    static SceneRuntime& Get();
    static SceneRuntime* TryGet();

    // Scenes.
    Scene& GetActiveScene();
    Scene& GetKeptScene();
    void SetSceneSource(SceneSource source);
    /// Replaces the active scene at once. Returns false, leaving everything as it was, for an unknown name.
    bool LoadScene(std::string_view name);
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string name);
    bool IsLoadingScene() const;

    // Objects.
    /// An active object by name, or by a '/' path from a root (which finds inactive ones too).
    GameObject* Find(std::string_view nameOrPath) const;
    /// All live root objects: kept ones first, then the active scene's.
    std::vector<GameObject*> Roots() const;
    /// Destroys an object or component at the end of this frame.
    void Destroy(Object* object);
    void Destroy(Object* object, float delaySeconds);
    /// Destroys it now; its memory stays until the end of the frame, so a method running on it may finish.
    void DestroyImmediate(Object* object);
    /// Deep-copies a live tree or a template, with its current field values; references inside the tree
    /// point into the copy. The copy's root is named "(Clone)" after the original.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);
    /// The same copy, belonging to no scene and keeping the original's name.
    static std::shared_ptr<GameObject> CopyDetached(const GameObject& original);

    /// Queues a call of a method by name on the active object of this name, served at the start of a frame.
    /// Safe from any thread.
    void PostMessage(std::string objectName, std::string method, std::vector<Value> arguments = {});
    /// Calls a method by name on the active object of this name now. Returns whether one received it.
    bool SendMessageTo(std::string_view objectName, std::string_view method, const std::vector<Value>& arguments = {});

    // The frame.
    void RunFrame();
    void RunFrames(int count);
    /// The length of the coming frames on a simulated clock: a slow machine's frames in a test.
    void SetSimulatedFrameSeconds(float seconds);
    /// Asks the loop that drives the runtime to stop.
    void RequestQuit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }

    /// Adds work to a phase of the frame, in order of adding. Returns a handle for removing it.
    int AddPhaseHandler(Phase phase, std::function<void()> handler);
    void RemovePhaseHandler(int handle);

    // Routines, through `Script`.
    Routine StartRoutine(Script& owner, Routine routine, std::string name);
    void StopRoutines(const Script& owner, std::string_view name);
    void StopRoutine(const Script& owner, const Routine& routine);
    void StopAllRoutines(const Script& owner);

    /// Runs a hook, logging what escapes it; returns false when it threw.
    static bool Guard(const Object& object, const char* hook, const std::function<void()>& call);

private:
    friend class GameObject;
    friend class Component;
    struct Impl;
    std::unique_ptr<Impl> impl;
    bool quitRequested = false;

    struct Pose {
        Vec3 position;
        Quat rotation;
    };
    GameObject* InstantiateAt(const GameObject& original, Transform* parent, const Pose* pose);
    void RunPhase(Phase phase);
    void Activated(Component& component);
    void Created(Component& component);
    void Forget(Component& component);
    void SetAwake(const Component& component, bool awake);
    void Bury(std::shared_ptr<Object> object);
};

}  // namespace engine
