/*
 * Divides navigation into regions, each with its own mesh, crowd manager and box, and moves agents
 * between them. A region builds its manager on creation, copying the group settings into it, and
 * joins the dispatcher's list on activation. The dispatcher finds the region for a position and
 * advances the managers late in the frame. An `Agent` joins a `NavAgent` to its region's manager;
 * in `OnFrame` it changes region where needed and sends on its target, clamped to the region's
 * box. The region must have its manager and the agent's group before `InitAgent` runs, or the
 * agent is disabled.
 */
#include "gameplay/npc/NavRegions.h"

#include <algorithm>
#include <limits>

#include "core/Logger.h"
#include "engine/base/Log.h"
#include "engine/render/scene/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeBuilder.h"
#include "gameplay/npc/NavDebugView.h"

namespace {

using RelayDelegate = engine::Delegate<void(engine::NavAgent&, engine::NavEvent)>;

// Works axis by axis: a point inside the box comes back unchanged, one outside lands on the
// surface. With x from 0 to 10, an x of 14 becomes 10.
engine::Vec3 Closest(const engine::Bounds& box, engine::Vec3 point) {
    return glm::clamp(point, box.min, box.max);
}

// Group settings hold turn speeds in radians a second, while `CreateAgentGroup` hands the crowd
// degrees.
constexpr float kRadiansToDegrees = 57.29578f;

constexpr engine::Color kDebugMeshColor = engine::Color::Hex(0x3FE0D0);
constexpr engine::Color kDebugBoxColor = engine::Color::Hex(0xFFB020, 0.8f);

}  // namespace

// --- Agent groups ---------------------------------------------------------------------------------------------

std::shared_ptr<AgentGroupSettings> AgentGroupSettings::Default() {
    // Built once, on the first call. Later calls return the same object, so a change made through
    // one pointer is seen by all who hold it.
    static const std::shared_ptr<AgentGroupSettings> settings = [] {
        auto made = std::make_shared<AgentGroupSettings>();
        // id, walk, jog (the crowd's speed), run, turn (radians a second), radius, acceleration.
        const struct {
            std::uint8_t id;
            float walk, jog, run, turn, radius, acceleration;
        } groups[] = {
            {0, 1.2f, 1.4f, 1.6f, 6.3f, 0.35f, 8},   // walking
            {1, 3.0f, 3.6f, 4.2f, 9.4f, 0.35f, 10},  // running
            {2, 6.0f, 8.0f, 11.0f, 2.1f, 1.2f, 4},   // cars
            {3, 0.7f, 0.9f, 1.1f, 5.2f, 0.35f, 6},   // sneaking
            {4, 2.2f, 2.6f, 3.0f, 7.3f, 0.35f, 8},   // running slowly
        };
        for (const auto& g : groups) {
            // Must come first: it grows the arrays that the setters write into and fills in the
            // defaults for what the table leaves out.
            made->AddGroup(g.id);
            // The setters take an index, not an id. The two agree here because the rows are added
            // in id order, but `RemoveGroup` can shift them apart.
            const int i = made->GetGroupIndex(g.id);
            made->SetMaxWalkSpeed(i, g.walk);
            made->SetMaxJogSpeed(i, g.jog);
            made->SetMaxRunSpeed(i, g.run);
            made->SetMaxTurnSpeed(i, g.turn);
            made->SetAgentRadius(i, g.radius);
            made->SetMaxAcceleration(i, g.acceleration);
        }
        // Cars alone get their own height; the other groups keep `DefaultHeight`.
        made->SetAgentHeight(made->GetGroupIndex(2), 1.6f);
        return made;
    }();
    return settings;
}

// Maps an id to its present position, or -1 when no group has it. Ids are unique, so the first
// match is the one.
int AgentGroupSettings::GetGroupIndex(std::uint8_t group) const {
    for (int i = 0; i < GroupCount(); ++i) {
        if (GetGroup(i) == group) return i;
    }
    return -1;
}

void AgentGroupSettings::SetGroup(int index, std::uint8_t value) {
    // An id already in use is refused without a word, which keeps ids unique for `GetGroupIndex`.
    if (GetGroup(index) == value || GetGroupIndex(value) >= 0) return;
    // `mGroups` holds pairs, the id and then the avoidance type: group index 3 uses elements 6 and
    // 7.
    mGroups[2 * std::size_t(index)] = value;
}

void AgentGroupSettings::SetAvoidanceType(int index, int value) {
    // Clamped before the cast, so the byte cannot wrap: 9 is stored as 7 and -1 as 0.
    mGroups[2 * std::size_t(index) + 1] = std::uint8_t(std::clamp(value, 0, 7));
}

void AgentGroupSettings::SetFloat(int index, int offset, float value) {
    // Each group owns a run of `GroupStide` floats, and `offset` picks one within it. Negative
    // values become 0, and so does NaN, since `std::max` keeps its first argument when the
    // comparison fails.
    mGroupData[std::size_t(GroupStide) * std::size_t(index) + std::size_t(offset)] = std::max(0.0f, value);
}

void AgentGroupSettings::SetCorridorPoolSize(int index, int value) {
    // Pool sizes are pairs as well: corridor in the even element, path in the odd one.
    mPoolData[2 * std::size_t(index)] = std::max(0, value);
}

void AgentGroupSettings::SetPathPoolSize(int index, int value) {
    mPoolData[2 * std::size_t(index) + 1] = std::max(0, value);
}

bool AgentGroupSettings::AddGroup(std::uint8_t group) {
    // Refused before anything is appended, so the four arrays stay in step.
    if (GetGroupIndex(group) >= 0) return false;
    mGroups.insert(mGroups.end(), {group, DefaultAvoidance});
    mUpdateFlags.push_back(DefaultUpdateFlags);
    // The count of values must equal `GroupStide`, and their order must match the offsets used
    // with `SetFloat`; otherwise the later groups are read from the wrong place.
    mGroupData.insert(mGroupData.end(), {DefaultWalk, DefaultJog, DefaultRun, DefaultTurn, DefaultRadius, DefaultHeight,
                                         DefaultAccel, DefaultQuery, DefaultOpti, DefaultSep});
    mPoolData.insert(mPoolData.end(), {DefaultPool, DefaultPool});
    return true;
}

// Cuts the same group out of all four arrays. `index` must be valid. Groups behind it move down by
// one, so an index kept from before may now mean another group, while ids stay as they were.
void AgentGroupSettings::RemoveGroup(int index) {
    const auto at = [](auto& list, int first, int count) {
        list.erase(list.begin() + first, list.begin() + first + count);
    };
    at(mGroups, 2 * index, 2);
    at(mUpdateFlags, index, 1);
    at(mGroupData, GroupStide * index, GroupStide);
    at(mPoolData, 2 * index, 2);
}

// Takes a copy of one group's settings for a region. Later edits to the settings do not reach that
// copy until the region runs `CreateManager` again.
AgentGroupSettings::AgentGroup AgentGroupSettings::CreateAgentGroup(int index, int maxPath, int maxStraightPath,
                                                                    std::uint8_t& group) const {
    AgentGroup made;
    group = made.id = GetGroup(index);
    engine::NavAgentGroup& crowd = made.crowd;
    crowd.radius = GetAgentRadius(index);
    crowd.height = GetAgentHeight(index);
    crowd.maxAcceleration = GetMaxAcceleration(index);
    // The crowd's top speed is the jog speed; walk and run speeds travel beside it in the returned
    // group.
    crowd.maxSpeed = GetMaxJogSpeed(index);
    crowd.collisionQueryRange = GetQueryRange(index);
    crowd.pathOptimizationRange = GetOptimizationRange(index);
    crowd.separationWeight = GetSeparationWeight(index);
    crowd.updateFlags = GetCrowdUpdateFlags(index);
    crowd.avoidanceQuality = GetAvoidanceType(index);
    // For example, 6.3 radians become about 361 degrees a second, and the cars' 2.1 about 120.
    crowd.turnSpeed = GetMaxTurnSpeed(index) * kRadiansToDegrees;
    made.maxPath = maxPath;
    made.maxStraightPath = maxStraightPath;
    made.corridorPoolSize = GetCorridorPoolSize(index);
    made.pathPoolSize = GetPathPoolSize(index);
    made.walkSpeed = GetMaxWalkSpeed(index);
    made.jogSpeed = GetMaxJogSpeed(index);
    made.runSpeed = GetMaxRunSpeed(index);
    return made;
}

std::shared_ptr<NavAvoidanceSet> NavAvoidanceSet::Default() {
    static const auto set = std::make_shared<NavAvoidanceSet>();
    return set;
}

// --- Regions --------------------------------------------------------------------------------------------------

engine::NavManager* NavManagerProvider::CreateManager() {
    const std::string& name = GetGameObject()->GetName();
    // The old manager and groups go before any check, so a failed rebuild leaves the region
    // without a manager. `InitAgent` and the dispatcher both test for that.
    navManager.reset();
    groups.clear();
    if (!mNavmeshData || mNavmeshData->PolygonCount() == 0) {
        engine::LogError(name + ": Aborted initialization. Navigation mesh not available.");
        return nullptr;
    }
    if (!mAvoidanceSet || !mGroupsSettings) {
        engine::LogError(name + ": Aborted initialization. Avoidance and/or agent groups not available.");
        return nullptr;
    }
    engine::NavCrowdSettings crowd;
    // Capacity is raised to at least 1, whatever the configured number, and so is the agent limit
    // below.
    crowd.capacity = std::max(1, mMaxCrowdAgents);
    crowd.maxAgentRadius = std::max(0.0f, mMaxAgentRadius);
    crowd.searchExtents = mExtents;
    crowd.avoidance = mAvoidanceSet->configurations;
    try {
        navManager = std::make_unique<engine::NavManager>(mNavmeshData, crowd, std::max(1, mMaxAgents));
    } catch (const std::exception& error) {
        // The assignment never happened, so `navManager` is still null and the failure stays
        // within this region.
        engine::LogError(name + ": Aborted initialization. Failed crowd creation. " + error.what());
        return nullptr;
    }
    const AgentGroupSettings& settings = *mGroupsSettings;
    for (int i = 0; i < settings.GroupCount(); ++i) {
        std::uint8_t id = 0;
        AgentGroupSettings::AgentGroup group = settings.CreateAgentGroup(i, mMaxPath, mMaxStraightPath, id);
        // Arrival and turning tolerances belong to the region, not to the shared settings, so they
        // are added to the copy here.
        group.crowd.arrivalRadius = mRadiusAt;
        group.crowd.arrivalHeight = mHeightTolerance;
        group.radiusNear = mRadiusNear;
        group.turnThreshold = mTurnThreshold;
        group.angleAt = mAngleAt;
        if (!navManager->Crowd().SetGroup(id, group.crowd)) {
            engine::LogError(name + ": the crowd has no room for agent group " + std::to_string(id));
            // A group the crowd refused is left out of `groups`. `Group` then returns null for it,
            // and `InitAgent` turns its agents away.
            continue;
        }
        groups.push_back(group);
    }
    return navManager.get();
}

// Points into `groups`, so the result must not be kept across `CreateManager`, which clears that
// list.
const AgentGroupSettings::AgentGroup* NavManagerProvider::Group(std::uint8_t id) const {
    for (const AgentGroupSettings::AgentGroup& group : groups) {
        if (group.id == id) return &group;
    }
    return nullptr;
}

engine::Bounds NavManagerProvider::Box() const {
    if (const engine::BoxCollider* box = boxCollider.TryGet()) return box->GetBounds();
    // Without a collider the region shrinks to a point at its transform. It is then found mostly
    // by distance, and targets clamped to its box all land on that point.
    engine::Bounds point;
    point.min = point.max = GetTransform()->GetPosition();
    return point;
}

void NavManagerProvider::OnCreate() {
    CreateManager();
    boxCollider = engine::Ref<engine::BoxCollider>(GetGameObject()->GetComponent<engine::BoxCollider>());
    // Registered for the region's whole life, whether or not debug is on; `SubmitDebug` returns at
    // once while it is off.
    debugSubmitter = engine::RenderWorld::Get().AddSubmitter(
        [region = engine::Ref<NavManagerProvider>(this)](engine::RenderFrame& frame) {
            if (NavManagerProvider* live = region.TryGet()) live->SubmitDebug(frame);
        });
}

void NavManagerProvider::OnDestroyed() {
    if (debugSubmitter >= 0) engine::RenderWorld::Get().RemoveSubmitter(debugSubmitter);
    debugSubmitter = -1;
}

void NavManagerProvider::SetDebugEnabled(bool value) {
    mDebugEnabled = value;
    // Drops the cached outline, so switching debug on again takes a new one.
    if (!value) {
        mDebugMesh = nullptr;
        mDebugOutline = {};
    }
}

void NavManagerProvider::SubmitDebug(engine::RenderFrame& frame) {
    if (!mDebugEnabled) return;
    if (!mNavmeshData) {
        mDebugMesh = nullptr;
        mDebugOutline = {};
        return;
    }
    // The outline is taken again whenever the mesh data is not the one it was taken from.
    if (mDebugMesh != mNavmeshData) {
        mDebugMesh = mNavmeshData;
        mDebugOutline = mDebugMesh->GetOutline();
        ++mDebugVersion;
    }
    // Drawn from the cache; the box below is read anew each time and so follows a moving collider.
    NavDebug::AddOutline(frame, mDebugOutline, kDebugMeshColor);
    NavDebug::AddBox(frame, Box(), kDebugBoxColor);
}

void NavManagerProvider::OnActivated() {
    // Repeated activation is harmless, as `Register` skips a region it already lists.
    NavDispatcher::Instance().Register(*this);
}

void NavManagerProvider::SetExtents(engine::Vec3 value) {
    // `min()` for a float is the smallest positive normal value, not the most negative one. A
    // component of 0 or -2 is thus raised to a tiny positive number, and the search box never has
    // a zero or negative side.
    mExtents = glm::max(value, engine::Vec3(std::numeric_limits<float>::min()));
}

void NavManagerProvider::SetWideExtents(engine::Vec3 value) {
    mWideExtents = glm::max(value, engine::Vec3(std::numeric_limits<float>::min()));
}

void NavManagerProvider::Reflect(engine::TypeBuilder<NavManagerProvider>& type) {
    using P = NavManagerProvider;
    // The properties write through their setters, so values set by reflection meet the same limits
    // as those set in code. `offset` and `mNavmeshData` are written directly.
    type.Base<engine::Script>()
        .Field("offset", &P::offset)
        .Field("mNavmeshData", &P::mNavmeshData)
        .Property(
            "MaxQueryNodes", [](const P& p) { return p.mMaxQueryNodes; }, &P::SetMaxQueryNodes)
        .Property(
            "MaxPathSize", [](const P& p) { return p.mMaxPath; }, &P::SetMaxPathSize)
        .Property(
            "MaxStraightPathSize", [](const P& p) { return p.mMaxStraightPath; }, &P::SetMaxStraightPathSize)
        .Property(
            "MaxAgents", [](const P& p) { return p.mMaxAgents; }, &P::SetMaxAgents)
        .Property(
            "MaxCrowdAgents", [](const P& p) { return p.mMaxCrowdAgents; }, &P::SetMaxCrowdAgents)
        .Property(
            "MaxAgentRadius", [](const P& p) { return p.mMaxAgentRadius; }, &P::SetMaxAgentRadius)
        .Property(
            "Extents", [](const P& p) { return p.mExtents; }, &P::SetExtents)
        .Property(
            "WideExtents", [](const P& p) { return p.mWideExtents; }, &P::SetWideExtents)
        .Property(
            "RadiusAt", [](const P& p) { return p.mRadiusAt; }, &P::SetRadiusAt)
        .Property(
            "RadiusNear", [](const P& p) { return p.mRadiusNear; }, &P::SetRadiusNear)
        .Property(
            "HeightTolerance", [](const P& p) { return p.mHeightTolerance; }, &P::SetHeightTolerance)
        .Property(
            "TurnThreshold", [](const P& p) { return p.mTurnThreshold; }, &P::SetTurnThreshold)
        .Property(
            "AngleAt", [](const P& p) { return p.mAngleAt; }, &P::SetAngleAt)
        .Property("DebugEnabled", [](const P& p) { return p.mDebugEnabled; }, &P::SetDebugEnabled);
}

// --- The dispatcher -------------------------------------------------------------------------------------------

void NavDispatcher::Register(NavManagerProvider& provider) {
    for (const auto& known : navManagerProviders) {
        if (known.TryGet() == &provider) return;
    }
    // Appended at the end, and the order counts: where boxes overlap, `GetNavManagerProvider`
    // takes the earlier entry.
    navManagerProviders.emplace_back(&provider);
}

void NavDispatcher::Unregister(NavManagerProvider& provider) {
    std::erase_if(navManagerProviders, [&](const auto& known) { return known.TryGet() == &provider; });
}

// The first box that contains the position wins. If none does, the region whose transform is
// nearest is taken, even if another region's box has a closer edge. The result is null only when
// no live region is listed.
NavManagerProvider* NavDispatcher::GetNavManagerProvider(engine::Vec3 position) const {
    NavManagerProvider* nearest = nullptr;
    float best = 0;
    for (const auto& ref : navManagerProviders) {
        NavManagerProvider* region = ref.TryGet();
        // The list holds references that may have gone empty.
        if (!region) continue;
        if (region->Box().Contains(position)) return region;
        const float distance = glm::distance(region->GetTransform()->GetPosition(), position);
        // The `!nearest` test lets the first region in whatever its distance; `best` starts at 0
        // and would otherwise keep them all out.
        if (!nearest || distance < best) {
            nearest = region;
            best = distance;
        }
    }
    return nearest;
}

void NavDispatcher::OnLateFrame() {
    for (const auto& ref : navManagerProviders) {
        NavManagerProvider* region = ref.TryGet();
        if (!region || !region->navManager) continue;
        try {
            // The try block sits inside the loop, so an exception in one region does not cost the
            // others their update.
            region->navManager->Update(engine::Time::DeltaTime());
        } catch (...) {
            // A region that fails this frame is tried again in the next.
        }
    }
}

void NavDispatcher::Reflect(engine::TypeBuilder<NavDispatcher>& type) {
    type.Base<engine::Script>();
    ReflectSingleton(type);
}

// --- Agents ---------------------------------------------------------------------------------------------------

engine::NavAgent* Agent::Crowd() const {
    return GetGameObject()->GetComponent<engine::NavAgent>();
}

bool Agent::IsSetUp() const {
    const engine::NavAgent* agent = srcContext.TryGet();
    return agent && agent->IsJoined();
}

float Agent::Radius() const {
    // Read from the region's copy of the group, with the default as a fallback, so `OnFrame` can
    // ask at any time.
    const NavManagerProvider* region = srcManagerProvider.TryGet();
    const AgentGroupSettings::AgentGroup* group = region ? region->Group(agentGroup) : nullptr;
    return group ? group->crowd.radius : AgentGroupSettings::DefaultRadius;
}

// The message is joined straight onto the object's name, which is why the texts start with a
// colon.
void Agent::Fail(const char* message) {
    engine::LogError(GetGameObject()->GetName() + message);
    SetEnabled(false);
}

bool Agent::InitAgent() {
    // A region already chosen is kept. `OnFrame` relies on this: it may pick a region the agent
    // has not entered yet, which a lookup by position would undo.
    if (!srcManagerProvider) {
        srcManagerProvider = engine::Ref<NavManagerProvider>(
            NavDispatcher::Instance().GetNavManagerProvider(GetTransform()->GetPosition()));
    }
    NavManagerProvider* region = srcManagerProvider.TryGet();
    // No region at all is not treated as an error: the agent stays enabled, and a later `Init` can
    // try again.
    if (!region) return false;
    // An unset target means stay in place.
    if (glm::length(targetPosition) < 0.1f) targetPosition = GetTransform()->GetPosition();
    targetPositionTmp = Closest(region->Box(), targetPosition);
    if (!region->navManager || !region->Group(agentGroup)) {
        Fail(
            ": Failed navigation initialization. Could not get navigation agent from manager. Agent forced to "
            "disabled state.");
        return false;
    }
    engine::NavManager& manager = *region->navManager;
    // The start must lie near the mesh under this group's filter. `Group` was found non-null just
    // above.
    if (!manager.FindNearest(GetTransform()->GetPosition(), region->Group(agentGroup)->crowd.filter).IsValid()) {
        Fail(": Failed to constrain position to the navigation mesh. Agent forced to disabled state.");
        return false;
    }
    engine::NavAgent* agent = Crowd();
    if (!agent) agent = GetGameObject()->AddComponent<engine::NavAgent>();
    // A component left from an earlier region or group is used again and may have been disabled
    // since.
    agent->SetEnabled(true);
    // A full crowd still takes the agent, which waits for a slot.
    if (!agent->Join(manager, agentGroup)) {
        srcManagerIndex = -1;
        Fail(": Could not add agent to navigation manager. Agent forced to disabled state.");
        return false;
    }
    // The first agent in an empty manager gets 0. Here -1 means not joined, and `OnDestroyed`
    // tests just for that.
    srcManagerIndex = manager.AgentCount() - 1;
    srcContext = engine::Ref<engine::NavAgent>(agent);
    // Added only after a successful join. `LeaveRegion` removes it with an equal delegate, built
    // from the same object and method.
    agent->onNavEvent.Add(RelayDelegate(this, &Agent::Relay));
    return true;
}

void Agent::LeaveRegion() {
    if (engine::NavAgent* agent = srcContext.TryGet()) {
        // Removed because `InitAgent` uses the same component again and adds the relay anew. It
        // goes before `Leave`, so events raised while leaving do not reach this agent.
        agent->onNavEvent.Remove(RelayDelegate(this, &Agent::Relay));
        agent->Leave();
    }
    srcManagerIndex = -1;
}

void Agent::Relay(engine::NavAgent& agent, engine::NavEvent event) {
    OnNavEvent(agent, event);
}

void Agent::ChangeGroup(std::uint8_t group) {
    // Set before `InitAgent`, which joins under `agentGroup`. The region is kept, and a failed
    // join shows in the component being disabled.
    agentGroup = group;
    LeaveRegion();
    InitAgent();
}

void Agent::Init() {
    if (!IsSetUp()) InitAgent();
}

// Gives an empty point when the agent is not joined or the query throws, so callers test
// `IsValid()` as `OnFrame` does.
engine::NavPoint Agent::GetNearestPoint(engine::Vec3 position) const {
    try {
        const engine::NavAgent* agent = srcContext.TryGet();
        if (!agent || !agent->IsJoined()) return {};
        return agent->FindNearest(position);
    } catch (...) {
        return {};
    }
}

bool Agent::UserControlled() const {
    // Needs `srcContext`, which `InitAgent` sets once the join succeeds; the same holds for the
    // next three methods.
    return srcContext->IsManual();
}

void Agent::SetUserControlled(bool value) {
    srcContext->SetManual(value);
}

engine::NavPoint Agent::NavPosition() const {
    return srcContext->NavPosition();
}

engine::NavPoint Agent::NavGoal() const {
    return srcContext->Goal().value_or(engine::NavPoint{});
}

void Agent::SetDebugEnabled(bool value) {
    // Switching on may itself set the agent up. If that fails there is no agent, and the flag
    // stays false.
    if (value && !srcContext) InitAgent();
    engine::NavAgent* agent = srcContext.TryGet();
    mDebugEnabled = value && agent;
    auto* view = GetGameObject()->GetComponent<NavAgentDebugView>();
    if (!mDebugEnabled) {
        if (view) engine::SceneRuntime::Get().DestroyImmediate(view);
        return;
    }
    if (!view) view = GetGameObject()->AddComponent<NavAgentDebugView>();
    // An existing view is also given the current agent, which may differ from the one it had.
    view->Init(*agent);
    view->SetEnabled(true);
}

void Agent::OnFrame() {
    engine::NavAgent* agent = srcContext.TryGet();
    if (!agent) return;
    NavDispatcher& dispatcher = NavDispatcher::Instance();
    const engine::Vec3 position = GetTransform()->GetPosition();
    NavManagerProvider* here = dispatcher.GetNavManagerProvider(position);
    NavManagerProvider* there = dispatcher.GetNavManagerProvider(targetPosition);
    // Targets are clamped to the current region's box, so an agent bound for another region would
    // stop at the border. Once it is within its radius plus 0.1 of the target region's box, that
    // region takes over. With radius 0.35, a box starting at x = 10 and the agent at x = 9.6, the
    // gap of 0.4 is under 0.45.
    if (there && there != here && glm::distance(Closest(there->Box(), position), position) < Radius() + 0.1f) {
        here = there;
    }
    if (here && here != srcManagerProvider.TryGet()) {
        // Handed over to the next region: built again there.
        try {
            // A failure to leave the old region is logged and does not stop the agent from joining
            // the new one.
            LeaveRegion();
        } catch (const std::exception& error) {
            Logger::D(error);
        }
        srcManagerProvider = engine::Ref<NavManagerProvider>(here);
        if (!InitAgent()) return;
        // `InitAgent` may have put another component in `srcContext`, so the local pointer is
        // fetched again.
        agent = srcContext.TryGet();
    }
    if (NavManagerProvider* region = srcManagerProvider.TryGet()) {
        targetPositionTmp = Closest(region->Box(), targetPosition);
        // A new destination is sent only after the target has moved more than the radius from the
        // last one sent, which saves path searches. Small moves add up: at radius 0.35 a step of
        // 0.2 is ignored, but a second one the same way makes 0.4 and is sent.
        if (glm::distance(lastTargetPositionTmp, targetPositionTmp) > Radius()) {
            lastTargetPositionTmp = targetPositionTmp;
            const engine::NavPoint goal = GetNearestPoint(targetPositionTmp);
            // With no mesh point near the target, the clamped position itself is passed on.
            agent->SetDestination(goal.IsValid() ? goal.point : targetPositionTmp);
        }
    }
    PostUpdate();
}

void Agent::OnPhysicsStep() {
    PostFixedUpdate();
}

// Suspends instead of leaving, so the relay and `srcManagerIndex` stay and `OnDestroyed` can still
// undo the join.
void Agent::OnDeactivated() {
    // Enabling it again does not resume it: its owner sets it up again with `ChangeGroup`.
    if (engine::NavAgent* agent = srcContext.TryGet(); agent && agent->IsJoined()) agent->Suspend();
}

void Agent::OnDestroyed() {
    // An index of -1 means the agent never joined or has already left.
    if (srcManagerProvider && srcManagerIndex >= 0) LeaveRegion();
    srcManagerProvider = {};
}

void Agent::Reflect(engine::TypeBuilder<Agent>& type) {
    // Setting `DebugEnabled` by reflection runs `SetDebugEnabled`, which can set the agent up and
    // add or destroy the view.
    type.Base<engine::Script>()
        .Field("targetPosition", &Agent::targetPosition)
        .Field("agentGroup", &Agent::agentGroup)
        .Property("DebugEnabled", [](const Agent& a) { return a.DebugEnabled(); }, &Agent::SetDebugEnabled);
}
