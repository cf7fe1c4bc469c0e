#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/base/Math.h"
#include "engine/navigation/NavTypes.h"

namespace engine {

class NavMesh;

/// How the agents of one group move: people walking, people running, cars.
struct NavAgentGroup {
    float maxSpeed = 2.8f;
    float maxAcceleration = 8;
    float radius = 0.4f;
    float height = 1.8f;
    /// Degrees a second that an agent turns to face the way it goes.
    float turnSpeed = 360;
    float collisionQueryRange = 3.2f;
    float pathOptimizationRange = 12;
    float separationWeight = 2;
    /// The crowd's steering, as bits: anticipate turns 1, avoid others 2, keep apart 4, cut corners by sight 8,
    /// straighten the path 16.
    std::uint8_t updateFlags = 31;
    /// How carefully agents avoid each other: 0 cheapest to 3 best; 4 to 7 are plain.
    std::uint8_t avoidanceQuality = 2;
    /// How near an agent must come to its goal, across and up, to have reached it.
    float arrivalRadius = 0.1f;
    float arrivalHeight = 1;
    NavFilter filter;
};

/// One of the crowd's eight ways of sampling velocities to avoid others: more divisions, rings and depth look
/// further and cost more; the bias leans toward the agent's desired velocity.
struct NavAvoidance {
    float velocityBias = 0.4f;
    std::uint8_t divisions = 7, rings = 2, depth = 5;
};

/// Slots 0 to 3 from cheap to careful; 4 to 7 plain.
inline constexpr std::array<NavAvoidance, 8> kDefaultNavAvoidance = {{
    {0.5f, 5, 2, 1},
    {0.5f, 5, 2, 2},
    {0.5f, 7, 2, 3},
    {0.5f, 7, 3, 3},
    {},
    {},
    {},
    {},
}};

struct NavCrowdSettings {
    /// Agents that the crowd steers at once; the others wait for a slot.
    int capacity = 512;
    float maxAgentRadius = 2;
    /// Half-extents of the box in which agents, their goals and their hand-set positions look for the mesh.
    Vec3 searchExtents{1, 1, 1};
    /// What each group's `avoidanceQuality` picks.
    std::array<NavAvoidance, 8> avoidance = kDefaultNavAvoidance;
};

enum class NavEvent { ReachedGoal, NewGoal, NavFailed, NavSuspended, NavActivated };

/// An agent of a `NavCrowd`. Ids are never reused; 0 is none.
using NavAgentId = std::uint32_t;
inline constexpr NavAgentId kNoNavAgent = 0;

using NavEventHandler = std::function<void(NavAgentId agent, NavEvent event)>;

/// The agents that walk one navigation mesh, steered together so that they go round each other. Each agent has a
/// planner (its goal, and the walk there) and a mover (where it is, which follows the crowd unless its owner places
/// it by hand). Agents hold an id and a callback, never the scene. Main thread only.
///
/// Events are raised by the calls and by the steps, and delivered by `Step` in the order they were raised.
/// ReachedGoal is raised once, and the agent then stands still until it is given a new goal.
class NavCrowd {
public:
    /// The mesh must outlive the crowd. Throws `NavMeshError` when the crowd cannot be made.
    explicit NavCrowd(const NavMesh& mesh, const NavCrowdSettings& settings = {});
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    /// Adds or changes a group; agents of it change at once. False when the crowd already has 16 other filters.
    bool SetGroup(std::uint8_t group, const NavAgentGroup& settings);
    bool HasGroup(std::uint8_t group) const;
    /// The group's settings; none for an unknown group.
    const NavAgentGroup* Group(std::uint8_t group) const;

    /// An agent of the group, at the mesh point nearest to `position`; none for an unknown group or a position
    /// with no mesh in reach. When the crowd is full the refusal is logged and the agent waits for a slot.
    NavAgentId AddAgent(std::uint8_t group, Vec3 position, NavEventHandler onEvent = {});
    /// Gives the agent's slot back. Events not yet delivered to it are dropped.
    void RemoveAgent(NavAgentId id);
    bool Contains(NavAgentId id) const;
    /// False, changing nothing, for an unknown group.
    bool ChangeGroup(NavAgentId id, std::uint8_t group);

    // The planner. Each of these ignores an unknown agent.
    /// Walks to the mesh point nearest to `target`: NewGoal, or NavFailed when there is none in reach.
    void SetDestination(NavAgentId id, Vec3 target);
    /// Plans the walk to the current goal again, from where the agent is.
    void Repath(NavAgentId id);
    /// Forgets the goal; the agent slows to a stop.
    void Stop(NavAgentId id);
    std::optional<NavPoint> Goal(NavAgentId id) const;

    // The mover.
    /// While manual, the crowd no longer steers the agent: its owner places it with `SetPosition`, and others
    /// still go round it.
    void SetManual(NavAgentId id, bool manual);
    /// Puts the agent on the mesh point nearest to `position`; false, and nothing moves, when there is none.
    bool SetPosition(NavAgentId id, Vec3 position);
    void SetRotation(NavAgentId id, Quat rotation);
    Vec3 Position(NavAgentId id) const;
    /// Facing the way the agent walks, turned at its group's turn speed.
    Quat Rotation(NavAgentId id) const;
    Vec3 Velocity(NavAgentId id) const;

    /// Gives the crowd slot back and forgets the goal (NavSuspended).
    void Suspend(NavAgentId id);
    /// Takes a slot again where the agent stands (NavActivated), or waits for one.
    void Activate(NavAgentId id);
    bool IsSuspended(NavAgentId id) const;
    bool HasSlot(NavAgentId id) const;

    int AgentCount() const;
    int SlotsInUse() const;
    int Capacity() const;

    /// Moves every agent on by a frame, then delivers the events.
    void Step(float seconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
