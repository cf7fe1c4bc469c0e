/*
 * Steers agents over a mesh with Detour's crowd, which has a fixed number of slots, while the
 * agents' own records live in a map and may be without one. Calls such as SetDestination change
 * the record and then pass the wish to the slot through Steer, so a waiting agent keeps its goal.
 * Step hands out freed slots, caps speeds, updates Detour, copies positions back and checks goals.
 * Events gather in a pending list and reach their handlers at the end of Step, when no loop over
 * the agents is running.
 */
#include "engine/navigation/NavCrowd.h"

#include <DetourCrowd.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshImpl.h"

namespace engine {
namespace {

/// Slower than this, an agent keeps the way it faces.
constexpr float kTurnMinSpeed = 0.05f;
/// How much of its acceleration an agent brakes with as it nears its goal, leaving room for the crowd's steering.
constexpr float kBrakingShare = 0.8f;
/// The least speed an agent brakes down to, so that it still reaches its goal.
constexpr float kCreepSpeed = 0.3f;

// The crowd comes from dtAllocCrowd, so it must go back through Detour's matching function and not
// through delete.
struct CrowdFreer {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

Vec3 ToVec(const float* v) {
    return {v[0], v[1], v[2]};
}

// What is known of an agent whether or not it has a slot. A slot of -1 means that it is suspended
// or waiting; its position and any goal stay here until it takes one.
struct Agent {
    std::uint8_t group = 0;
    NavEventHandler onEvent;
    /// The agent's index in Detour's crowd, or -1 without one.
    int slot = -1;
    bool suspended = false;
    bool manual = false;
    // Keeps the warning about a full crowd to one for each wait, however often the agent tries
    // again.
    bool refusalLogged = false;
    Vec3 position{};
    Quat rotation = kNoRotation;
    Vec3 velocity{};
    std::optional<NavPoint> goal;
};

struct GroupEntry {
    NavAgentGroup settings;
    int filterIndex = 0;
};

/// Whether two points are within a cylinder's reach of each other.
bool Within(Vec3 a, Vec3 b, float radius, float height) {
    // Ground distance and height are tested apart. With a radius of 0.1 and a height of 1, a point
    // 0.05 away across and 0.9 up is within reach, while one 0.2 away on the level is not.
    const Vec2 across(a.x - b.x, a.z - b.z);
    return glm::dot(across, across) <= radius * radius && std::abs(a.y - b.y) <= height;
}

}  // namespace

struct NavCrowd::Impl {
    const NavMesh& mesh;
    NavCrowdSettings settings;
    std::unique_ptr<dtCrowd, CrowdFreer> crowd;
    std::map<std::uint8_t, GroupEntry> groups;
    /// The crowd's filters, by the index that agents name.
    std::vector<NavFilter> filters;
    std::map<NavAgentId, Agent> agents;
    NavAgentId lastId = kNoNavAgent;
    std::vector<std::pair<NavAgentId, NavEvent>> pending;
    int slotsInUse = 0;
    /// A slot has come free since waiting agents last looked for one.
    bool slotFreed = false;

    Impl(const NavMesh& mesh, const NavCrowdSettings& settings) : mesh(mesh), settings(settings) {
        // A capacity of 0 or less becomes 1. The member is corrected, not the parameter, so later
        // code must read `this->settings`.
        this->settings.capacity = std::max(settings.capacity, 1);
        crowd.reset(dtAllocCrowd());
        if (!crowd || !crowd->init(this->settings.capacity, settings.maxAgentRadius, mesh.Internals().mesh.get())) {
            throw NavMeshError("Out of memory for a navigation crowd");
        }
        for (int i = 0; i < int(settings.avoidance.size()); ++i) {
            const NavAvoidance& avoidance = settings.avoidance[std::size_t(i)];
            // Starts from a copy of Detour's own values, so that the parameters not set below keep
            // them.
            dtObstacleAvoidanceParams params = *crowd->getObstacleAvoidanceParams(i);
            params.velBias = avoidance.velocityBias;
            params.adaptiveDivs = avoidance.divisions;
            params.adaptiveRings = avoidance.rings;
            params.adaptiveDepth = avoidance.depth;
            crowd->setObstacleAvoidanceParams(i, &params);
        }
        // The default filter holds index 0 without being written to Detour, so the first different
        // filter gets index 1.
        filters.push_back(NavFilter{});
    }

    Agent* Find(NavAgentId id) {
        const auto found = agents.find(id);
        return found == agents.end() ? nullptr : &found->second;
    }
    const Agent* Find(NavAgentId id) const {
        const auto found = agents.find(id);
        return found == agents.end() ? nullptr : &found->second;
    }

    // `at` would throw for an unknown group, but AddAgent and ChangeGroup admit known groups only,
    // and groups are never removed.
    const GroupEntry& GroupOf(const Agent& agent) const { return groups.at(agent.group); }

    // Groups with equal filters share one index. The position in `filters` is also Detour's filter
    // index, so entries must not be removed or reordered. Once the table is full a new filter
    // gives -1, while one already in it is still found.
    int FilterIndex(const NavFilter& filter) {
        const auto found = std::find(filters.begin(), filters.end(), filter);
        if (found != filters.end()) return int(found - filters.begin());
        if (int(filters.size()) == DT_CROWD_MAX_QUERY_FILTER_TYPE) return -1;
        dtQueryFilter* detour = crowd->getEditableFilter(int(filters.size()));
        detour->setIncludeFlags(filter.includeFlags);
        detour->setExcludeFlags(filter.excludeFlags);
        filters.push_back(filter);
        return int(filters.size()) - 1;
    }

    static dtCrowdAgentParams ParamsOf(const GroupEntry& group) {
        const NavAgentGroup& settings = group.settings;
        dtCrowdAgentParams params{};
        params.radius = settings.radius;
        params.height = settings.height;
        params.maxAcceleration = settings.maxAcceleration;
        params.maxSpeed = settings.maxSpeed;
        params.collisionQueryRange = settings.collisionQueryRange;
        params.pathOptimizationRange = settings.pathOptimizationRange;
        params.separationWeight = settings.separationWeight;
        params.updateFlags = settings.updateFlags;
        // Detour has eight sets of avoidance parameters, so a quality of 9, say, is held to 7, the
        // last of them.
        params.obstacleAvoidanceType = std::min<std::uint8_t>(settings.avoidanceQuality, 7);
        params.queryFilterType = std::uint8_t(group.filterIndex);
        return params;
    }

    NavPoint Nearest(const Agent& agent, Vec3 point) const {
        return mesh.FindNearest(point, settings.searchExtents, GroupOf(agent).settings.filter);
    }

    void Raise(NavAgentId id, NavEvent event) { pending.emplace_back(id, event); }

    /// Asks the crowd for what the planner and the mover want of the agent now.
    void Steer(Agent& agent) {
        // Nothing is lost without a slot: the goal stays in the record, and TakeSlot calls Steer
        // again once there is one.
        if (agent.slot < 0) return;
        if (agent.manual || !agent.goal) {
            const float still[3] = {0, 0, 0};
            crowd->requestMoveVelocity(agent.slot, still);
        } else {
            const float target[3] = {agent.goal->point.x, agent.goal->point.y, agent.goal->point.z};
            crowd->requestMoveTarget(agent.slot, agent.goal->polygon, target);
        }
    }

    /// Puts the agent into the crowd where it stands; false when the crowd is full or no mesh is in reach.
    bool TakeSlot(Agent& agent) {
        if (agent.slot >= 0) return true;
        const NavPoint place = Nearest(agent, agent.position);
        if (!place.IsValid()) return false;
        const dtCrowdAgentParams params = ParamsOf(GroupOf(agent));
        const float point[3] = {place.point.x, place.point.y, place.point.z};
        // Detour returns -1 when every slot is taken. The agent then stays in the map and waits
        // for GiveWaitingAgentsSlots.
        agent.slot = crowd->addAgent(point, &params);
        if (agent.slot < 0) {
            if (!agent.refusalLogged) {
                LogWarning(fmt::format("The navigation crowd is full ({} agents); an agent waits for a slot",
                                       settings.capacity));
            }
            agent.refusalLogged = true;
            return false;
        }
        agent.refusalLogged = false;
        agent.position = place.point;
        ++slotsInUse;
        // A new crowd entry knows nothing of an earlier goal, so it has to be asked for again.
        Steer(agent);
        return true;
    }

    // The position and goal are left alone, so that a following TakeSlot can carry on from them.
    // The flag tells the next step that a waiting agent may now find room.
    void FreeSlot(Agent& agent) {
        if (agent.slot < 0) return;
        crowd->removeAgent(agent.slot);
        agent.slot = -1;
        agent.velocity = Vec3(0);
        --slotsInUse;
        slotFreed = true;
    }

    /// Forgets the goal and stops dead, rather than slowing down, so that an agent that has arrived stays put.
    void StandStill(Agent& agent) {
        agent.goal.reset();
        agent.velocity = Vec3(0);
        if (agent.slot < 0) return;
        Steer(agent);
        dtCrowdAgent* detour = crowd->getEditableAgent(agent.slot);
        // Asking for zero velocity alone would let Detour slow the agent within its acceleration.
        // The actual, desired and adjusted velocities are all cleared so that no motion carries
        // over.
        for (float* velocity : {detour->vel, detour->dvel, detour->nvel}) std::fill_n(velocity, 3, 0.0f);
    }

    void GiveWaitingAgentsSlots() {
        if (!slotFreed) return;
        slotFreed = false;
        // The map is ordered by id, so the agents added first are served first. One that finds no
        // mesh in reach is passed over until another slot comes free.
        for (auto& [id, agent] : agents) {
            if (slotsInUse == settings.capacity) break;
            if (!agent.suspended && agent.slot < 0) TakeSlot(agent);
        }
    }

    void Follow(Agent& agent, float seconds) {
        if (agent.manual) return;
        const dtCrowdAgent* detour = crowd->getAgent(agent.slot);
        agent.position = ToVec(detour->npos);
        agent.velocity = ToVec(detour->vel);
        // The height is dropped so that agents stay upright on slopes. At 360 degrees a second, a
        // step of 1/60 second turns an agent by 6 degrees at most.
        const Vec3 heading(agent.velocity.x, 0, agent.velocity.z);
        if (glm::length(heading) > kTurnMinSpeed) {
            agent.rotation =
                RotateTowards(agent.rotation, LookRotation(heading), GroupOf(agent).settings.turnSpeed * seconds);
        }
    }

    /// Caps an agent's speed so that it can still stop at its goal: a car slows down for the kerb instead of
    /// stopping dead on it. The crowd already keeps each change of speed within the group's acceleration.
    void Brake(Agent& agent) {
        if (agent.slot < 0 || agent.manual || !agent.goal) return;
        const GroupEntry& entry = GroupOf(agent);
        const float distance = glm::distance(agent.position, agent.goal->point);
        // Braking from speed v at acceleration a takes v * v / (2 * a), solved here for v. With an
        // acceleration of 8 and 0.5 left to go, it is the root of 2 * 8 * 0.8 * 0.5, about 2.53,
        // which is under the default top speed of 2.8. From about 0.61 away the top speed holds.
        const float stoppable = std::sqrt(2 * entry.settings.maxAcceleration * kBrakingShare * distance);
        const float speed = std::min(entry.settings.maxSpeed, std::max(stoppable, kCreepSpeed));
        // Skips the update when the cap is unchanged. A low cap left over from a finished walk is
        // raised here before the next walk's first update.
        if (crowd->getAgent(agent.slot)->params.maxSpeed == speed) return;
        dtCrowdAgentParams params = ParamsOf(entry);
        params.maxSpeed = speed;
        crowd->updateAgentParameters(agent.slot, &params);
    }

    /// Arrival, and the two ways a walk fails: the crowd finds no path, or the path ends short of the goal.
    void CheckGoal(NavAgentId id, Agent& agent) {
        if (agent.manual || !agent.goal) return;
        const dtCrowdAgent* detour = crowd->getAgent(agent.slot);
        const NavAgentGroup& group = GroupOf(agent).settings;
        const bool failed = detour->targetState == DT_CROWDAGENT_TARGET_FAILED;
        // In other states the path is still being sought, so it is too early to judge the walk.
        if (!failed && detour->targetState != DT_CROWDAGENT_TARGET_VALID) return;
        const bool arrived =
            !failed && Within(agent.position, agent.goal->point, group.arrivalRadius, group.arrivalHeight);
        // A partial path leads only as near to the goal as the mesh allows, and the corridor's
        // target is its end. The walk fails when the agent gets there, not when the path is found.
        const bool endsShort =
            !failed && !arrived && detour->partial &&
            Within(agent.position, ToVec(detour->corridor.getTarget()), group.arrivalRadius, group.arrivalHeight);
        if (!failed && !arrived && !endsShort) return;
        // Clearing the goal makes each walk end with a single event, as later steps return early
        // without one. The handler runs only in Deliver, so a new goal that it sets is not wiped
        // here.
        StandStill(agent);
        Raise(id, arrived ? NavEvent::ReachedGoal : NavEvent::NavFailed);
    }

    void Deliver() {
        // The list is taken out before any handler runs. Events that handlers raise go into the
        // emptied `pending` and are delivered by the next step.
        const std::vector<std::pair<NavAgentId, NavEvent>> due = std::move(pending);
        pending.clear();
        for (const auto& [id, event] : due) {
            const Agent* agent = Find(id);
            if (!agent || !agent->onEvent) continue;
            const NavEventHandler handler = agent->onEvent;  // The handler may remove its own agent.
            handler(id, event);
        }
    }
};

NavCrowd::NavCrowd(const NavMesh& mesh, const NavCrowdSettings& settings)
    : impl(std::make_unique<Impl>(mesh, settings)) {}

NavCrowd::~NavCrowd() = default;

bool NavCrowd::SetGroup(std::uint8_t group, const NavAgentGroup& settings) {
    // The filter is settled first, so that a refusal leaves an existing group as it was.
    const int filterIndex = impl->FilterIndex(settings.filter);
    if (filterIndex < 0) return false;
    impl->groups[group] = {settings, filterIndex};
    // Detour holds a copy of the parameters for each slot, so those must be written again. Agents
    // without a slot read the group when they take one.
    for (auto& [id, agent] : impl->agents) {
        if (agent.group == group && agent.slot >= 0) {
            const dtCrowdAgentParams params = Impl::ParamsOf(impl->groups[group]);
            impl->crowd->updateAgentParameters(agent.slot, &params);
        }
    }
    return true;
}

bool NavCrowd::HasGroup(std::uint8_t group) const {
    return impl->groups.contains(group);
}

const NavAgentGroup* NavCrowd::Group(std::uint8_t group) const {
    const auto found = impl->groups.find(group);
    return found == impl->groups.end() ? nullptr : &found->second.settings;
}

NavAgentId NavCrowd::AddAgent(std::uint8_t group, Vec3 position, NavEventHandler onEvent) {
    if (!HasGroup(group)) return kNoNavAgent;
    Agent agent{.group = group, .onEvent = std::move(onEvent)};
    const NavPoint place = impl->Nearest(agent, position);
    if (!place.IsValid()) return kNoNavAgent;
    agent.position = place.point;
    // Counting up before use makes the first id 1, which leaves 0 free to mean no agent.
    const NavAgentId id = ++impl->lastId;
    // The result is ignored on purpose: with the crowd full, the agent still gets its id and
    // waits.
    impl->TakeSlot(impl->agents.emplace(id, std::move(agent)).first->second);
    return id;
}

void NavCrowd::RemoveAgent(NavAgentId id) {
    const auto found = impl->agents.find(id);
    if (found == impl->agents.end()) return;
    // The slot must be freed before the record goes, since only the record knows its number.
    impl->FreeSlot(found->second);
    impl->agents.erase(found);
}

bool NavCrowd::Contains(NavAgentId id) const {
    return impl->Find(id) != nullptr;
}

bool NavCrowd::ChangeGroup(NavAgentId id, std::uint8_t group) {
    Agent* agent = impl->Find(id);
    if (!agent || !HasGroup(group)) return false;
    agent->group = group;
    if (agent->slot >= 0) {
        const dtCrowdAgentParams params = Impl::ParamsOf(impl->groups[group]);
        impl->crowd->updateAgentParameters(agent->slot, &params);
        // Asks for the goal again, so that the path is planned with the new group's filter.
        impl->Steer(*agent);
    }
    return true;
}

void NavCrowd::SetDestination(NavAgentId id, Vec3 target) {
    Agent* agent = impl->Find(id);
    if (!agent) return;
    const NavPoint goal = impl->Nearest(*agent, target);
    if (!goal.IsValid()) {
        // A target out of reach also ends the walk in progress; the agent does not go on to its
        // old goal.
        impl->StandStill(*agent);
        impl->Raise(id, NavEvent::NavFailed);
        return;
    }
    agent->goal = goal;
    impl->Steer(*agent);
    impl->Raise(id, NavEvent::NewGoal);
}

void NavCrowd::Repath(NavAgentId id) {
    if (Agent* agent = impl->Find(id)) impl->Steer(*agent);
}

void NavCrowd::Stop(NavAgentId id) {
    if (Agent* agent = impl->Find(id)) {
        // Unlike StandStill, this leaves the velocity alone, and Detour slows the agent down.
        agent->goal.reset();
        impl->Steer(*agent);
    }
}

std::optional<NavPoint> NavCrowd::Goal(NavAgentId id) const {
    const Agent* agent = impl->Find(id);
    return agent ? agent->goal : std::nullopt;
}

void NavCrowd::SetManual(NavAgentId id, bool manual) {
    Agent* agent = impl->Find(id);
    if (!agent || agent->manual == manual) return;
    agent->manual = manual;
    agent->velocity = Vec3(0);
    // The goal survives manual control: Steer holds the agent still while manual and asks for the
    // goal again afterwards.
    impl->Steer(*agent);
}

bool NavCrowd::SetPosition(NavAgentId id, Vec3 position) {
    Agent* agent = impl->Find(id);
    if (!agent) return false;
    const NavPoint place = impl->Nearest(*agent, position);
    if (!place.IsValid()) return false;
    // Without a slot only the record moves, and TakeSlot later enters the crowd from there.
    agent->position = place.point;
    // A new entry is the crowd's way to move an agent at once; the slot it frees is taken straight back.
    if (agent->slot >= 0) {
        impl->FreeSlot(*agent);
        impl->TakeSlot(*agent);
    }
    return true;
}

void NavCrowd::SetRotation(NavAgentId id, Quat rotation) {
    if (Agent* agent = impl->Find(id)) agent->rotation = rotation;
}

Vec3 NavCrowd::Position(NavAgentId id) const {
    const Agent* agent = impl->Find(id);
    return agent ? agent->position : Vec3(0);
}

Quat NavCrowd::Rotation(NavAgentId id) const {
    const Agent* agent = impl->Find(id);
    return agent ? agent->rotation : kNoRotation;
}

Vec3 NavCrowd::Velocity(NavAgentId id) const {
    const Agent* agent = impl->Find(id);
    return agent ? agent->velocity : Vec3(0);
}

void NavCrowd::Suspend(NavAgentId id) {
    Agent* agent = impl->Find(id);
    if (!agent || agent->suspended) return;
    impl->StandStill(*agent);
    impl->FreeSlot(*agent);
    // The mark keeps GiveWaitingAgentsSlots from handing a slot back to an agent that has just
    // given its own up.
    agent->suspended = true;
    impl->Raise(id, NavEvent::NavSuspended);
}

void NavCrowd::Activate(NavAgentId id) {
    Agent* agent = impl->Find(id);
    if (!agent || !agent->suspended) return;
    agent->suspended = false;
    // This may fail when the crowd is full. The event is raised all the same, and the agent waits
    // like any other.
    impl->TakeSlot(*agent);
    impl->Raise(id, NavEvent::NavActivated);
}

bool NavCrowd::IsSuspended(NavAgentId id) const {
    const Agent* agent = impl->Find(id);
    return agent && agent->suspended;
}

bool NavCrowd::HasSlot(NavAgentId id) const {
    const Agent* agent = impl->Find(id);
    return agent && agent->slot >= 0;
}

int NavCrowd::AgentCount() const {
    return int(impl->agents.size());
}

int NavCrowd::SlotsInUse() const {
    return impl->slotsInUse;
}

int NavCrowd::Capacity() const {
    return impl->settings.capacity;
}

void NavCrowd::Step(float seconds) {
    // Done before the update, so that agents given a slot already move in this step.
    impl->GiveWaitingAgentsSlots();
    // A step of no time moves nothing but still delivers events, such as those raised by
    // SetDestination.
    if (seconds > 0) {
        for (auto& [id, agent] : impl->agents) impl->Brake(agent);
        impl->crowd->update(seconds, nullptr);
        for (auto& [id, agent] : impl->agents) {
            // Follow and CheckGoal read the agent's Detour entry and rely on there being a slot.
            if (agent.slot < 0) continue;
            impl->Follow(agent, seconds);
            impl->CheckGoal(id, agent);
        }
    }
    // Handlers may add or remove agents, which would upset the loops above, so they run only after
    // these.
    impl->Deliver();
}

}  // namespace engine
