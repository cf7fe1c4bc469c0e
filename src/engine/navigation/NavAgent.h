#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"

// Scene objects that walk a navigation mesh: a manager holds the crowd of one mesh, and each walking object
// carries a `NavAgent` in it.
namespace engine {

class NavAgent;

/// The crowd of one navigation mesh and the scene objects that walk in it. Its owner updates it once a frame:
/// the crowd moves every agent on, each agent's transform is put where the crowd has it, and then the agents'
/// events are raised. Main thread only.
class NavManager {
public:
    /// Holds up to `maxAgents` agents, of which the crowd steers up to its capacity at once. Throws
    /// `NavMeshError` when the crowd cannot be made.
    explicit NavManager(std::shared_ptr<const NavMesh> mesh, const NavCrowdSettings& settings = {},
                        int maxAgents = 200);
    ~NavManager();
    NavManager(const NavManager&) = delete;
    NavManager& operator=(const NavManager&) = delete;

    NavCrowd& Crowd() { return crowd; }
    const NavMesh& Mesh() const { return *mesh; }
    const NavCrowdSettings& Settings() const { return settings; }
    /// The mesh point nearest to `point` within the search box, on areas that the filter allows.
    NavPoint FindNearest(Vec3 point, const NavFilter& filter = {}) const;
    int AgentCount() const { return int(agents.size()); }
    int MaxAgents() const { return maxAgents; }

    void Update(float seconds);

private:
    friend class NavAgent;
    std::shared_ptr<const NavMesh> mesh;
    NavCrowdSettings settings;
    int maxAgents;
    NavCrowd crowd;
    std::vector<NavAgent*> agents;
    /// Events of the crowd's step, raised once the transforms have moved.
    std::vector<std::pair<NavAgentId, NavEvent>> pending;
};

/// A scene object that walks in a `NavManager`'s crowd. Its planner chooses the walk to a goal, its mover puts
/// the transform where the crowd has taken it (or, when manual, tells the crowd where the transform is). It
/// raises NewGoal, NavFailed, NavSuspended, NavActivated and, once per goal, ReachedGoal, after which it stands
/// still. While its object is inactive it gives up its crowd slot.
class NavAgent final : public Component {
public:
    ~NavAgent() override;

    /// Joins the crowd in a group, at the mesh point nearest to the transform and facing as it does, leaving
    /// any crowd it was in. False, in no crowd, for a group the crowd lacks, with no mesh in reach or when the
    /// manager is full.
    bool Join(NavManager& target, std::uint8_t group);
    void Leave();
    bool IsJoined() const { return manager != nullptr; }
    NavManager* GetManager() const { return manager; }
    /// False, changing nothing, for a group the crowd lacks.
    bool ChangeGroup(std::uint8_t group);
    std::uint8_t GetGroup() const { return group; }
    void SetGroup(std::uint8_t value) { group = value; }

    // The planner; each does nothing outside a crowd.
    void SetDestination(Vec3 target);
    void Repath();
    void Stop();
    std::optional<NavPoint> Goal() const;

    // The mover.
    /// While manual the crowd leaves the agent where its transform is put.
    void SetManual(bool value);
    bool IsManual() const { return manual; }
    /// The crowd's view of where it is and how it moves; the transform's position outside a crowd.
    Vec3 Position() const;
    Vec3 Velocity() const;
    /// Where it stands as a point of the mesh; no polygon outside a crowd.
    NavPoint NavPosition() const;
    /// Where the agent would stand on the mesh: the point nearest to `point` within its manager's search box, on
    /// the areas its group may walk. Outside a crowd, `point` with no polygon.
    NavPoint FindNearest(Vec3 point) const;

    void Suspend();
    void Activate();
    bool IsSuspended() const;

    /// Raised with this agent and the event, after the transform has moved for the frame.
    Event<NavAgent&, NavEvent> onNavEvent;

    void OnActivated() override;
    void OnDeactivated() override;
    void OnDestroyed() override;

    static void Reflect(TypeBuilder<NavAgent>& type);

private:
    friend class NavManager;
    /// The mover's part before and after the crowd's step.
    void PushPose();
    void PullPose();

    NavManager* manager = nullptr;
    NavAgentId id = kNoNavAgent;
    std::uint8_t group = 0;
    bool manual = false;
    /// Suspended because its object went inactive, to be taken up again when it comes back.
    bool suspendedByDeactivation = false;
};

}  // namespace engine
