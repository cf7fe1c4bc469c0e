/*
 * Drives the scenes frame by frame: RunFrame advances the clocks, carries out queued loads,
 * delivers posted messages, then runs phases, script hooks and routines in a fixed order, with
 * deferred destruction last. Scripts enter the list through Activated and Created and leave it
 * through Forget. Destroy only queues, while DestroyImmediate runs the hooks and buries the shared
 * pointers until the frame ends. Instantiating copies a tree detached, redirects references inside
 * it to the copies, and only then places and activates it. One runtime can exist at a time.
 */
#include "engine/scene/SceneRuntime.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Random.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Script.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeBuilder.h"

namespace engine {
namespace {

SceneRuntime* sCurrent = nullptr;

constexpr float kMaxFrameSeconds = 1.0f / 3;  // A longer stall is not made up for, so the game never races.
// Caps the catch-up work of one frame. If the step were 0.02 s, a frame of 0.3 s would ask for 15
// steps, run 10, and then keep one step of backlog instead of five.
constexpr int kMaxPhysicsStepsPerFrame = 10;

double WallNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Registered in order of inheritance: each Base names a type registered on an earlier line.
void RegisterEngineSceneTypes() {
    RegisterType<Object>("Object");
    TypeBuilder<Component>(RegisterType<Component>("Component")).Base<Object>();
    TypeBuilder<Transform>(RegisterType<Transform>("Transform")).Base<Component>();
    TypeBuilder<Script>(RegisterType<Script>("Script")).Base<Component>();
    TypeBuilder<GameObject>(RegisterType<GameObject>("GameObject")).Base<Object>();
}

}  // namespace

// One started routine with the inner routines it waits on. The front of the stack is the routine
// given to StartRoutine, the back is the one being stepped; when the back ends it is popped and
// the one beneath goes on.
struct RoutineEntry {
    enum class Wait { Frame, Seconds, EndOfFrame, Routine };
    Ref<Script> owner;
    // Compared by the stop methods and not dereferenced, so it does not depend on the owner still
    // being there.
    const Script* ownerKey = nullptr;
    std::string name;
    std::vector<Routine> stack;
    Wait wait = Wait::Frame;
    double until = 0;
    // The main routine loop passes the entry over until its pass number is greater than this, so
    // one pass does not step a routine twice.
    std::int64_t readyAfterPass = 0;
    // Used for a routine that was already started elsewhere; one not yet started goes on the stack
    // instead.
    Routine waitingFor;
    bool finished = false;
};

/// Steps a routine entry until it waits for something, ends, or fails.
void Advance(RoutineEntry& entry, std::int64_t pass) {
    // Each turn steps the innermost routine. With A waiting on B, the end of B pops it and the
    // next turn resumes A in the same call, so nesting costs no frame.
    while (!entry.finished) {
        if (!entry.owner) {
            entry.finished = true;
            return;
        }
        // This copy shares the coroutine's frame and so keeps the yielded value alive while it is
        // read below.
        Routine top = entry.stack.back();
        bool yielded = false;
        try {
            yielded = top.Step();
        } catch (const std::exception& error) {
            LogError(fmt::format("routine {}on \"{}\" failed: {}", entry.name.empty() ? "" : entry.name + " ",
                                 entry.owner ? entry.owner->GetName() : "", error.what()));
            // A failure in an inner routine ends the whole entry: the routines beneath it are not
            // resumed and get no chance to catch the exception.
            entry.finished = true;
            return;
        }
        if (entry.finished) return;  // Stopped from inside.
        if (!yielded) {
            entry.stack.pop_back();
            if (entry.stack.empty()) {
                entry.finished = true;
                return;
            }
            continue;  // The routine that waited on it goes on at once.
        }
        const Value& current = top.Current();
        if (const Routine* inner = current.Get<Routine>()) {
            if (!inner->HasStarted()) {
                entry.stack.push_back(*inner);
                continue;
            }
            if (!inner->IsDone()) {
                // Another holder steps this routine, so it is only watched: the frame loop polls
                // IsDone and resumes the waiting one after that.
                entry.wait = RoutineEntry::Wait::Routine;
                entry.waitingFor = *inner;
                return;
            }
            // A routine that is over already still costs one frame, since readyAfterPass is set
            // below.
            entry.wait = RoutineEntry::Wait::Frame;
        } else if (const WaitSeconds* seconds = current.Get<WaitSeconds>()) {
            entry.wait = RoutineEntry::Wait::Seconds;
            // With 0 or negative seconds this time is already reached, yet readyAfterPass still
            // holds the routine back until the next pass.
            entry.until = double(Time::Now()) + double(seconds->seconds);
        } else if (current.Get<WaitEndOfFrame>()) {
            entry.wait = RoutineEntry::Wait::EndOfFrame;
        } else {
            entry.wait = RoutineEntry::Wait::Frame;
        }
        entry.readyAfterPass = pass;
        return;
    }
}

struct TimedDestruction {
    Ref<Object> object;
    double due = 0;
};

// Hooks and handlers may append to these lists while a frame walks them. The loops in RunFrame
// that call out therefore go by index, or over a list swapped out beforehand, since a push can
// invalidate iterators.
struct SceneRuntime::Impl {
    Options options;
    // An empty scene stands here from the start, so GetActiveScene can dereference it before the
    // first load.
    std::unique_ptr<Scene> active = std::make_unique<Scene>("");
    std::unique_ptr<Scene> kept = std::make_unique<Scene>("DontDestroyOnLoad");
    SceneSource source;
    std::vector<std::shared_ptr<SceneLoad>> loads;

    /// Every script created, in the order of creation, which is the order of their hooks. `awake` follows the
    /// script's active state, so that the frame skips sleeping scripts (pooled people, closed screens) without
    /// looking up their objects' hierarchy.
    struct ScriptEntry {
        Ref<Script> script;
        bool awake = false;
        /// The script's frame hooks found left as the base has them, which it is not called for again.
        unsigned idleHooks = 0;
    };
    std::vector<ScriptEntry> scripts;
    /// Scripts destroyed since the list was last compacted.
    std::size_t forgottenScripts = 0;
    // Scripts whose OnStart is still due. One that is inactive or disabled stays listed until a
    // frame finds it active and enabled.
    std::vector<Ref<Script>> starting;
    // Held by pointer so that an entry keeps its address while Advance works on it: the routine
    // may start others, and that can reallocate the vector.
    std::vector<std::unique_ptr<RoutineEntry>> routines;
    std::int64_t routinePass = 0;

    std::vector<Ref<Object>> pendingDestruction;
    std::vector<TimedDestruction> timedDestruction;
    // Holds shares of what was destroyed until the frame ends, so an object destroyed by its own
    // hook still has its memory when that hook returns.
    std::vector<std::shared_ptr<Object>> graveyard;

    // Guards the messages alone; the other lists are used without a lock.
    std::mutex messageMutex;
    struct Message {
        std::string objectName, method;
        std::vector<Value> arguments;
    };
    std::vector<Message> messages;

    struct Handler {
        int id;
        Phase phase;
        std::function<void()> call;
    };
    std::vector<Handler> handlers;
    int nextHandler = 1;

    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    double lastReal = 0;
    // Game time in seconds that physics has not stepped through yet; at most one step is left over
    // after a frame's physics.
    double physicsBacklog = 0;

    /// The script at this place of the list when it is to hear the frame's hooks: started, and active and
    /// enabled.
    Script* AwakeScript(std::size_t i) const {
        if (!scripts[i].awake) return nullptr;
        Script* script = scripts[i].script.TryGet();
        return script && script->started ? script : nullptr;
    }

    /// Calls one frame hook of every awake script, but of those found to leave it as the base has it.
    template <class F>
    void CallHook(unsigned idle, const char* name, F&& hook) {
        // Scripts created by a hook land at the end and are reached by this same walk, but
        // AwakeScript passes them over until they are started.
        for (std::size_t i = 0; i < scripts.size(); ++i) {
            if (scripts[i].idleHooks & idle) continue;
            Script* script = AwakeScript(i);
            if (!script) continue;
            SceneRuntime::Guard(*script, name, [&] { hook(*script); });
            // The list may have grown or been compacted meanwhile, and the script may have gone.
            if (i < scripts.size() && scripts[i].script.TryGet() == script && (script->idleHooks & idle)) {
                scripts[i].idleHooks |= idle;
            }
        }
    }

    void CompactScripts() {
        std::erase_if(scripts, [](const ScriptEntry& entry) { return !entry.script; });
        // A slot is an index into the list, so the survivors are renumbered after the erase;
        // otherwise SetAwake would miss their entries. The erase has removed the empty references,
        // which lets Raw be dereferenced here.
        for (std::size_t i = 0; i < scripts.size(); ++i) scripts[i].script.Raw()->scriptSlot = int(i);
        forgottenScripts = 0;
    }

    double RealSeconds() const {
        // The steady clock does not jump when the system's time is set, so a frame's length cannot
        // come out negative.
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

SceneRuntime::SceneRuntime(Options options) : impl(std::make_unique<Impl>()) {
    if (sCurrent) throw std::logic_error("a scene runtime exists already");
    sCurrent = this;
    impl->options = options;
    // Both scenes run from the outset, so AddRoot activates a tree put into either of them at
    // once.
    impl->active->running = true;
    impl->kept->running = true;
    // Time is static state that outlives a runtime, so each new one resets it before filling in
    // its own start.
    Time::state = {};
    Time::state.wallAtStart = options.wallClockStart > 0 ? options.wallClockStart : WallNow();
    Time::state.threadsTakeNoTime = options.simulatedClock && options.threadsTakeNoTime;
    Random::Seed(options.seed);
    RegisterEngineSceneTypes();
}

SceneRuntime::~SceneRuntime() {
    // Everything goes, with its hooks, while the runtime still answers.
    for (Scene* scene : {impl->active.get(), impl->kept.get()}) {
        // Walked as a copy, because destroying a root may take it out of the scene's own list.
        const auto roots = scene->roots;
        for (const auto& root : roots) DestroyImmediate(root.get());
        scene->roots.clear();
    }
    // Freeing coroutine frames runs the destructors of their locals, and emptying the graveyard
    // can run those of objects. Both may still call Get, so sCurrent is cleared after them.
    impl->routines.clear();
    impl->graveyard.clear();
    sCurrent = nullptr;
}

SceneRuntime& SceneRuntime::Get() {
    if (!sCurrent) throw std::logic_error("no scene runtime is running");
    return *sCurrent;
}

SceneRuntime* SceneRuntime::TryGet() {
    return sCurrent;
}

Scene& SceneRuntime::GetActiveScene() {
    return *impl->active;
}

Scene& SceneRuntime::GetKeptScene() {
    return *impl->kept;
}

void SceneRuntime::SetSceneSource(SceneSource source) {
    impl->source = std::move(source);
}

bool SceneRuntime::LoadScene(std::string_view name) {
    // The next scene is built in full before the present one is touched, so a missing source, an
    // unknown name or an exception leaves the old scene running. It is not running yet, so roots
    // added to it are not activated until the end.
    auto next = std::make_unique<Scene>(std::string(name));
    if (!impl->source) {
        LogError("no scene source to load \"" + std::string(name) + "\" from");
        return false;
    }
    // What the scene being built asks for is this scene's; what only the scenes before it used may then go.
    Resources::NewRound();
    try {
        if (!impl->source(name, *next)) {
            LogError("there is no scene \"" + std::string(name) + "\"");
            return false;
        }
    } catch (const std::exception& error) {
        LogError("scene \"" + std::string(name) + "\" cannot be loaded: " + error.what());
        return false;
    }
    // Only the roots of the active scene go; objects in the kept scene live on through the load.
    const auto oldRoots = impl->active->roots;
    for (const auto& root : oldRoots) DestroyImmediate(root.get());
    impl->active = std::move(next);
    impl->active->running = true;
    // The scene is running by now, so a hook called below may add roots to it. Those are activated
    // by AddRoot itself, and the copy keeps this loop valid.
    const auto roots = impl->active->roots;
    for (const auto& root : roots) root->RefreshActivation(true);
    return true;
}

std::shared_ptr<SceneLoad> SceneRuntime::LoadSceneAsync(std::string name) {
    // Nothing is loaded here: RunFrame later calls LoadScene for the entry, and the caller follows
    // progress and outcome through the shared SceneLoad.
    auto load = std::make_shared<SceneLoad>();
    load->sceneName = std::move(name);
    impl->loads.push_back(load);
    return load;
}

bool SceneRuntime::IsLoadingScene() const {
    return !impl->loads.empty();
}

GameObject* SceneRuntime::Find(std::string_view nameOrPath) const {
    if (nameOrPath.starts_with('/')) {
        // For "/City/Gate/Lamp" the root name is "City" and FindChild gets "Gate/Lamp". Roots of
        // the same name are tried in turn until one of them has the child.
        std::string_view path = nameOrPath.substr(1);
        const auto slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        for (GameObject* root : Roots()) {
            if (root->GetName() != rootName) continue;
            if (slash == std::string_view::npos) return root;
            if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    // Roots lists the kept scene first, so its objects win over those of the same name in the
    // active scene.
    for (GameObject* root : Roots()) {
        root->Visit(false, [&](const GameObject& o) {
            if (o.GetName() == nameOrPath) found = const_cast<GameObject*>(&o);
            return found == nullptr;
        });
        if (found) break;
    }
    return found;
}

std::vector<GameObject*> SceneRuntime::Roots() const {
    std::vector<GameObject*> roots;
    for (const Scene* scene : {impl->kept.get(), impl->active.get()}) {
        for (const auto& root : scene->roots) {
            if (!root->IsDestroyed()) roots.push_back(root.get());
        }
    }
    return roots;
}

void SceneRuntime::Destroy(Object* object) {
    if (!object || object->destroyed || object->destroyPending) return;
    // The flag drops repeated requests, so an object is queued once. RunFrame destroys it after
    // the frame is drawn, until when it stays usable.
    object->destroyPending = true;
    impl->pendingDestruction.emplace_back(object);
}

void SceneRuntime::Destroy(Object* object, float delaySeconds) {
    if (delaySeconds <= 0) return Destroy(object);
    if (object && !object->destroyed)
        impl->timedDestruction.push_back({Ref<Object>(object), Time::Now() + delaySeconds});
}

void SceneRuntime::Bury(std::shared_ptr<Object> object) {
    if (object) impl->graveyard.push_back(std::move(object));
}

void SceneRuntime::DestroyImmediate(Object* object) {
    if (!object || object->destroyed) return;
    if (auto* component = dynamic_cast<Component*>(object)) {
        // A Transform does not go alone: destroying it destroys the object it belongs to.
        if (dynamic_cast<Transform*>(component)) {
            return DestroyImmediate(component->owner);
        }
        GameObject* owner = component->owner;
        if (component->activeState) {
            // Cleared before the hook, so that a hook leading back here does not cause a second
            // OnDeactivated.
            component->activeState = false;
            Guard(*component, "OnDeactivated", [&] { component->OnDeactivated(); });
        }
        if (auto* script = dynamic_cast<Script*>(component)) StopAllRoutines(*script);
        // A component whose object was never active has not had OnCreate, and so gets no
        // OnDestroyed either.
        if (component->created) Guard(*component, "OnDestroyed", [&] { component->OnDestroyed(); });
        component->destroyed = true;
        Forget(*component);
        if (owner) {
            auto& list = owner->components;
            const auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
            if (it != list.end()) {
                // The graveyard takes its share before the list gives up its own; the other way
                // round the component could be freed while one of its hooks is still on the call
                // stack.
                Bury(*it);
                list.erase(it);
            }
        }
        return;
    }
    auto* gameObject = dynamic_cast<GameObject*>(object);
    if (!gameObject) return;
    // Deactivate the whole tree first, so that hooks see consistent state; then destroy bottom-up.
    if (gameObject->activeInHierarchy) {
        // While this is raised, a hook that destroys the same object again returns at the first
        // check. It is lowered for the steps below and set for good once the components have had
        // OnDestroyed.
        gameObject->destroyed = true;
        gameObject->RefreshActivation(false);
        gameObject->destroyed = false;
    }
    const auto children = gameObject->children;
    for (const auto& child : children) DestroyImmediate(child.get());
    const auto components = gameObject->components;
    // In reverse order, a component's OnDestroyed still finds those listed before it undestroyed
    // by this loop. The local copy holds shares of them all until they are buried.
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        Component* c = it->get();
        if (auto* script = dynamic_cast<Script*>(c)) StopAllRoutines(*script);
        if (c->created && !c->destroyed) Guard(*c, "OnDestroyed", [&] { c->OnDestroyed(); });
        c->destroyed = true;
        Forget(*c);
    }
    gameObject->destroyed = true;
    Bury(gameObject->Detach());
    for (const auto& c : components) Bury(c);
}

int SceneRuntime::AddPhaseHandler(Phase phase, std::function<void()> handler) {
    const int id = impl->nextHandler++;
    impl->handlers.push_back({id, phase, std::move(handler)});
    return id;
}

void SceneRuntime::RemovePhaseHandler(int handle) {
    std::erase_if(impl->handlers, [&](const Impl::Handler& h) { return h.id == handle; });
}

void SceneRuntime::RunPhase(Phase phase) {
    for (std::size_t i = 0; i < impl->handlers.size(); ++i) {
        if (impl->handlers[i].phase != phase) continue;
        // Copied because the handler may add or remove handlers, which can move or erase the
        // stored function while it runs.
        const auto call = impl->handlers[i].call;
        try {
            call();
        } catch (const std::exception& error) {
            LogError(std::string("engine phase failed: ") + error.what());
        }
    }
}

// Keeps a failing hook from ending the frame: a std::exception is logged with the hook, type and
// object name, and the caller carries on with a false result.
bool SceneRuntime::Guard(const Object& object, const char* hook, const std::function<void()>& call) {
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        const auto* component = dynamic_cast<const Component*>(&object);
        const std::string& where = component ? component->GetName() : object.GetName();
        const TypeInfo* type = TypeRegistry::Get().OfObject(object);
        LogError(fmt::format("{} of {} on \"{}\" failed: {}", hook, type ? type->Name() : "a component", where,
                             error.what()));
        return false;
    }
}

// Brings a component in line with its object and its own enabled flag. Repeated calls do no harm,
// as hooks run only when the recorded state changes. A disabled component on an active object gets
// OnCreate but not OnActivated.
void SceneRuntime::Activated(Component& component) {
    GameObject* owner = component.owner;
    if (!owner || component.destroyed) return;
    const bool objectActive = owner->activeInHierarchy;
    if (objectActive && !component.created) {
        // Set before the hook, so that an activation change inside OnCreate does not create the
        // component again. Created comes next because SetAwake needs the script's slot.
        component.created = true;
        Created(component);
        Guard(component, "OnCreate", [&] { component.OnCreate(); });
        if (component.destroyed) return;
    }
    // Read afresh, since OnCreate may have switched off the component or its object.
    const bool want = owner->activeInHierarchy && component.enabled && !component.destroyed && component.created;
    if (want && !component.activeState) {
        component.activeState = true;
        SetAwake(component, true);
        Guard(component, "OnActivated", [&] { component.OnActivated(); });
    } else if (!want && component.activeState) {
        component.activeState = false;
        SetAwake(component, false);
        Guard(component, "OnDeactivated", [&] { component.OnDeactivated(); });
    }
}

void SceneRuntime::SetAwake(const Component& component, bool awake) {
    const auto slot = std::size_t(component.scriptSlot);
    if (component.scriptSlot < 0 || slot >= impl->scripts.size()) return;
    Impl::ScriptEntry& entry = impl->scripts[slot];
    // The slot has to hold this very component; otherwise the flag of another script would change.
    if (entry.script.Raw() == &component) entry.awake = awake;
}

void SceneRuntime::Created(Component& component) {
    if (auto* script = dynamic_cast<Script*>(&component)) {
        // The index that the push below fills: with five scripts listed, the new one gets slot 5.
        // Its entry begins asleep, and Activated wakes it.
        script->scriptSlot = int(impl->scripts.size());
        impl->scripts.push_back({Ref<Script>(script), false});
        impl->starting.emplace_back(script);
    }
}

void SceneRuntime::Forget(Component& component) {
    // Lists hold references, which die with the component; they are compacted as they are walked, and the list
    // of scripts once enough of it has gone.
    if (component.scriptSlot < 0) return;
    // Done while the slot is still known, as SetAwake finds the entry by it. The -1 set next makes
    // a second call return early, so a script is counted as forgotten once.
    SetAwake(component, false);
    component.scriptSlot = -1;
    ++impl->forgottenScripts;
}

Routine SceneRuntime::StartRoutine(Script& owner, Routine routine, std::string name) {
    if (!routine || routine.IsDone()) return routine;
    if (!owner.GetGameObject() || !owner.GetGameObject()->IsActiveInHierarchy() || owner.IsDestroyed()) {
        LogWarning("a routine cannot start on an inactive object: " + owner.GetName());
        return routine;
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->owner = Ref<Script>(&owner);
    entry->ownerKey = &owner;
    entry->name = std::move(name);
    entry->stack.push_back(routine);
    RoutineEntry* raw = entry.get();
    impl->routines.push_back(std::move(entry));
    // Runs to its first wait inside this call. Started before this frame's routines are stepped, it is
    // stepped again with them; started while they are, it waits for the next frame.
    Advance(*raw, impl->routinePass);
    // Started from OnFrame while routinePass is 7, the entry stores 7 and pass 8 of the same frame
    // steps it. Started during pass 8 it stores 8 and waits for pass 9.
    raw->readyAfterPass = impl->routinePass;
    return routine;
}

void SceneRuntime::StopRoutines(const Script& owner, std::string_view name) {
    for (const auto& e : impl->routines) {
        // Entries are only marked here and erased at the end of the frame, because this call may
        // come from the very routine being stepped. An empty name matches routines started without
        // one.
        if (e->ownerKey == &owner && e->name == name && !e->finished) {
            e->finished = true;
            // Stopping the whole stack makes IsDone true for each routine on it, which releases
            // other entries that wait for one of them.
            for (auto& r : e->stack) r.Stop();
        }
    }
}

void SceneRuntime::StopRoutine(const Script& owner, const Routine& routine) {
    for (const auto& e : impl->routines) {
        // Only the routine that was started is matched, not an inner one further up the stack. The
        // check for an empty stack must come before front, which is undefined on an empty vector.
        if (e->ownerKey == &owner && !e->stack.empty() && e->stack.front() == routine && !e->finished) {
            e->finished = true;
            for (auto& r : e->stack) r.Stop();
        }
    }
}

void SceneRuntime::StopAllRoutines(const Script& owner) {
    for (const auto& e : impl->routines) {
        if (e->ownerKey == &owner && !e->finished) {
            e->finished = true;
            for (auto& r : e->stack) r.Stop();
        }
    }
}

void SceneRuntime::PostMessage(std::string objectName, std::string method, std::vector<Value> arguments) {
    // Only the list is touched here. The object is looked up when RunFrame delivers the message,
    // so posting from another thread does not reach into the scene.
    const std::lock_guard lock(impl->messageMutex);
    impl->messages.push_back({std::move(objectName), std::move(method), std::move(arguments)});
}

bool SceneRuntime::SendMessageTo(std::string_view objectName, std::string_view method,
                                 const std::vector<Value>& arguments) {
    GameObject* target = Find(objectName);
    if (!target) return false;
    return target->SendMessage(method, arguments);
}

}  // namespace engine

namespace engine {

void SceneRuntime::RunFrames(int count) {
    // The quit request is checked between frames, so the frame that raises it still runs to its
    // end.
    for (int i = 0; i < count && !quitRequested; ++i) RunFrame();
}

void SceneRuntime::SetSimulatedFrameSeconds(float seconds) {
    impl->options.simulatedFrameSeconds = seconds;
}

void SceneRuntime::RunFrame() {
    Impl& s = *impl;
    Time::State& time = Time::state;

    // Clocks.
    const double real =
        s.options.simulatedClock ? time.real + double(s.options.simulatedFrameSeconds) : s.RealSeconds();
    // After a stall of 2 s the frame counts as 1/3 s. As lastReal then takes the full time, the
    // remainder is dropped and not handed to later frames.
    const float unscaled = float(std::min(real - s.lastReal, double(kMaxFrameSeconds)));
    s.lastReal = real;
    time.real = real;
    time.unscaledDelta = unscaled;
    time.delta = unscaled * time.scale;
    time.now += double(time.delta);
    // Moves a fifth of the way towards the newest delta: from 0.010 with a delta of 0.020 it
    // becomes 0.012.
    time.smoothDelta += (time.delta - time.smoothDelta) * 0.2f;
    ++time.frames;

    // Scene loads asked for earlier: done after at least one frame.
    for (std::size_t i = 0; i < s.loads.size();) {
        auto load = s.loads[i];
        // At a count of 1 the load only reports half its progress and stays queued; at 2 it is
        // carried out.
        if (++load->framesWaited < 2) {
            load->progress = 0.5f;
            ++i;
            continue;
        }
        // Taken off the list before loading, because hooks run by LoadScene may queue further
        // loads. The local pointer keeps this one alive, and i now names the entry that moved up.
        s.loads.erase(s.loads.begin() + std::ptrdiff_t(i));
        load->succeeded = LoadScene(load->sceneName);
        load->progress = 1;
        load->done = true;
    }

    // Posted messages.
    std::vector<Impl::Message> messages;
    {
        const std::lock_guard lock(s.messageMutex);
        // Swapped out so that delivery runs without the lock: a method that posts a message would
        // otherwise deadlock on the mutex. What it posts is delivered next frame.
        messages.swap(s.messages);
    }
    for (const auto& m : messages) {
        if (!SendMessageTo(m.objectName, m.method, m.arguments)) {
            LogWarning("no active object \"" + m.objectName + "\" took the message " + m.method);
        }
    }

    RunPhase(Phase::Input);

    // Physics in fixed steps of game time; none at time scale 0.
    s.physicsBacklog += double(time.delta);
    for (int step = 0; s.physicsBacklog >= double(time.physicsStep) && step < kMaxPhysicsStepsPerFrame; ++step) {
        s.physicsBacklog -= double(time.physicsStep);
        s.CallHook(Script::kIdlePhysicsStep, "OnPhysicsStep", [](Script& script) { script.OnPhysicsStep(); });
        RunPhase(Phase::PhysicsStep);
    }
    // Time beyond the step cap is given up here, so one long frame does not keep the following
    // ones busy catching up.
    s.physicsBacklog = std::min(s.physicsBacklog, double(time.physicsStep));

    // Starts of scripts made since the last frame; those made by a start are started too.
    for (std::size_t i = 0; i < s.starting.size(); ++i) {
        Script* script = s.starting[i].TryGet();
        if (!script || script->started) continue;
        if (!script->IsActiveAndEnabled()) continue;
        // Set before the hook, so an OnStart that throws is not called again next frame.
        script->started = true;
        Guard(*script, "OnStart", [&] { script->OnStart(); });
    }
    std::erase_if(s.starting, [](const Ref<Script>& r) { return !r || r->started; });

    s.CallHook(Script::kIdleFrame, "OnFrame", [](Script& script) { script.OnFrame(); });

    // Routines.
    const std::int64_t pass = ++s.routinePass;
    for (std::size_t i = 0; i < s.routines.size(); ++i) {
        RoutineEntry& entry = *s.routines[i];
        if (entry.finished || entry.readyAfterPass >= pass) continue;
        bool ready = false;
        switch (entry.wait) {
            case RoutineEntry::Wait::Frame: ready = true; break;
            case RoutineEntry::Wait::Seconds: ready = double(Time::Now()) >= entry.until; break;
            case RoutineEntry::Wait::Routine: ready = entry.waitingFor.IsDone(); break;
            // Not resumed in this loop, but in the one after the Draw phase.
            case RoutineEntry::Wait::EndOfFrame: break;
        }
        if (ready) Advance(entry, pass);
    }

    RunPhase(Phase::Animation);

    s.CallHook(Script::kIdleLateFrame, "OnLateFrame", [](Script& script) { script.OnLateFrame(); });

    RunPhase(Phase::Draw);

    // Only those that waited before the frame was drawn; one that waits again now waits for the next frame.
    for (std::size_t i = 0, count = s.routines.size(); i < count; ++i) {
        RoutineEntry& entry = *s.routines[i];
        if (!entry.finished && entry.wait == RoutineEntry::Wait::EndOfFrame) Advance(entry, pass);
    }
    RunPhase(Phase::EndOfFrame);

    // Deferred destruction, then the memory of everything destroyed this frame.
    for (std::size_t i = 0; i < s.timedDestruction.size();) {
        if (double(Time::Now()) >= s.timedDestruction[i].due) {
            // Only queues the object; the walk below destroys it in this same frame. If it has
            // gone already, Destroy gets null and does nothing.
            Destroy(s.timedDestruction[i].object.TryGet());
            s.timedDestruction.erase(s.timedDestruction.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    // The size is read on each turn, so objects that an OnDestroyed hook passes to Destroy are
    // handled in this walk too.
    for (std::size_t i = 0; i < s.pendingDestruction.size(); ++i) {
        if (Object* object = s.pendingDestruction[i].TryGet()) DestroyImmediate(object);
    }
    s.pendingDestruction.clear();
    // Finished entries are erased here, where none of the frame's Advance calls holds a reference
    // to one any more.
    std::erase_if(s.routines, [](const auto& e) { return e->finished; });
    // Compacts once more than an eighth of the list has gone: of 80 entries, 10 forgotten ones are
    // left in place and 11 trigger it. The full walk is thus not paid for each destroyed script.
    if (s.forgottenScripts * 8 > s.scripts.size()) s.CompactScripts();
    s.graveyard.clear();
}

namespace {

class TreeCopy final : public CopyContext {
public:
    std::unordered_map<const Object*, Object*> map;
    Object* Map(Object* source) const override {
        const auto it = map.find(source);
        // Objects outside the copied tree map to themselves, so a copied field keeps pointing at
        // the same outside object as the original's.
        return it == map.end() ? source : it->second;
    }
};

// Copies the structure only and records each pair of components. Field values wait for
// CopyDetached, because a field may refer to a component further down the tree that has no copy
// yet.
std::shared_ptr<GameObject> CopyTree(const GameObject& original, TreeCopy& copy,
                                     std::vector<std::pair<const Component*, Component*>>& pairs) {
    auto clone = GameObject::CreateDetached(original.GetName());
    clone->SetLayer(original.GetLayer());
    Transform* from = original.GetTransform();
    Transform* to = clone->GetTransform();
    to->SetLocalPosition(from->GetLocalPosition());
    to->SetLocalRotation(from->GetLocalRotation());
    to->SetLocalScale(from->GetLocalScale());
    copy.map[&original] = clone.get();
    copy.map[from] = to;
    for (const auto& component : original.Components()) {
        // The clone already has its own Transform, whose values were copied above.
        if (component.get() == from || component->IsDestroyed()) continue;
        const TypeInfo* type = TypeRegistry::Get().OfObject(*component);
        std::shared_ptr<Component> made = type ? type->CreateComponent() : nullptr;
        if (!made) {
            LogError(fmt::format("\"{}\" holds a component of an unregistered type, which is not copied",
                                 original.GetName()));
            continue;
        }
        made->SetEnabled(component->IsEnabled());
        Component* added = clone->AddComponent(std::move(made));
        copy.map[component.get()] = added;
        pairs.emplace_back(component.get(), added);
    }
    for (const auto& child : original.Children()) {
        if (child->IsDestroyed()) continue;
        auto childCopy = CopyTree(*child, copy, pairs);
        childCopy->GetTransform()->SetParent(to, false);
        childCopy->SetActive(child->IsActiveSelf());
    }
    return clone;
}

}  // namespace

GameObject* SceneRuntime::Instantiate(const GameObject& original, Transform* parent) {
    // Without a pose the copy keeps the original's local position, rotation and scale, now
    // relative to its new parent.
    return InstantiateAt(original, parent, nullptr);
}

std::shared_ptr<GameObject> SceneRuntime::CopyDetached(const GameObject& original) {
    TreeCopy copy;
    std::vector<std::pair<const Component*, Component*>> pairs;
    auto clone = CopyTree(original, copy, pairs);
    // The map is complete by now, so references within the tree can be redirected whichever way
    // they point. The type is found again here, as CopyTree recorded only components that have
    // one.
    for (const auto& [from, to] : pairs) {
        const TypeInfo* type = TypeRegistry::Get().OfObject(*from);
        for (const FieldInfo* field : type->Fields()) {
            try {
                field->copy(type->CastTo(to, *field->declaringType), type->CastTo(from, *field->declaringType), copy);
            } catch (const std::exception& error) {
                LogError(fmt::format("field {} of {} is not copied: {}", field->name, type->Name(), error.what()));
            }
        }
    }
    // CopyTree set this flag for the children; the root's is set here, before anything activates
    // the copy.
    clone->activeSelf = original.IsActiveSelf();
    return clone;
}

GameObject* SceneRuntime::InstantiateAt(const GameObject& original, Transform* parent, const Pose* pose) {
    auto clone = CopyDetached(original);
    clone->SetName(original.GetName() + "(Clone)");
    GameObject* result = clone.get();
    if (pose) {
        // Placed before its components are created, so that their creation sees the final pose.
        const Mat4 parentWorld = parent ? parent->LocalToWorld() : Mat4(1);
        const Quat parentRotation = parent ? parent->GetRotation() : kNoRotation;
        // Turns the world pose into the parent's space: for an unrotated, unscaled parent at x =
        // 10, a pose at x = 12 gives a local x of 2. Without a parent the identity leaves it
        // unchanged.
        clone->transform->SetLocalPosition(TransformPoint(glm::inverse(parentWorld), pose->position));
        clone->transform->SetLocalRotation(glm::inverse(parentRotation) * pose->rotation);
    }
    if (parent) {
        clone->parent = nullptr;
        // The parent link, scene and transform are settled before RefreshActivation, so hooks run
        // by it see the copy in its final place.
        parent->GetGameObject()->children.push_back(clone);
        clone->parent = parent->GetGameObject();
        clone->SetScene(parent->GetGameObject()->scene);
        clone->transform->Invalidate();
        clone->RefreshActivation(clone->parent->IsActiveInHierarchy());
    } else {
        GetActiveScene().AddRoot(clone);
    }
    return result;
}

GameObject* SceneRuntime::Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
    const Pose pose{position, rotation};
    return InstantiateAt(original, parent, &pose);
}

}  // namespace engine
