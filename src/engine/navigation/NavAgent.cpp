/*
 * Ties scene objects to the crowd of a navigation mesh. Joining puts an agent into both the crowd
 * and the manager's list, and leaving takes it out of both, so the list holds just the agents
 * whose manager and id are set. In each update manual agents tell the crowd where their transforms
 * are, the crowd steps, and the other agents' transforms follow it. The crowd's events are
 * collected during the step and raised last.
 */
#include "engine/navigation/NavAgent.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {

// The crowd is built from the member, because the parameter of the same name has been moved from
// by then. This needs `mesh` to stay declared before `crowd`.
NavManager::NavManager(std::shared_ptr<const NavMesh> mesh, const NavCrowdSettings& settings, int maxAgents)
    : mesh(std::move(mesh)), settings(settings), maxAgents(maxAgents), crowd(*this->mesh, settings) {}

NavManager::~NavManager() {
    // Agents may outlive the manager. With their pointer cleared, a later Leave or destructor does
    // not reach into a crowd that is gone.
    for (NavAgent* agent : agents) {
        agent->manager = nullptr;
        agent->id = kNoNavAgent;
    }
}

NavPoint NavManager::FindNearest(Vec3 point, const NavFilter& filter) const {
    return mesh->FindNearest(point, settings.searchExtents, filter);
}

void NavManager::Update(float seconds) {
    for (NavAgent* agent : agents) agent->PushPose();
    crowd.Step(seconds);
    for (NavAgent* agent : agents) agent->PullPose();

    // Handlers may join, leave or destroy agents, and move other agents to new goals.
    std::vector<std::pair<NavAgentId, NavEvent>> events;
    events.swap(pending);
    for (const auto& [id, event] : events) {
        // Looked up afresh for each event, since an earlier handler may have removed the agent.
        // Ids are never reused, so an agent that left and joined again does not get events meant
        // for its former id.
        const auto found = std::find_if(agents.begin(), agents.end(), [id](const NavAgent* a) { return a->id == id; });
        if (found == agents.end()) continue;
        NavAgent& agent = **found;
        SceneRuntime::Guard(agent, "onNavEvent", [&] { agent.onNavEvent(agent, event); });
    }
}

NavAgent::~NavAgent() {
    Leave();
}

bool NavAgent::Join(NavManager& target, std::uint8_t newGroup) {
    Leave();
    group = newGroup;
    if (target.AgentCount() >= target.maxAgents) return false;
    const Transform* transform = GetTransform();
    const Vec3 position = transform ? transform->GetPosition() : Vec3(0);
    // The callback captures the manager and not the agent, and only stores the event for Update to
    // raise.
    NavManager* host = &target;
    const NavAgentId joined = target.crowd.AddAgent(
        group, position, [host](NavAgentId agent, NavEvent event) { host->pending.emplace_back(agent, event); });
    if (joined == kNoNavAgent) return false;
    manager = &target;
    id = joined;
    target.agents.push_back(this);
    if (transform) target.crowd.SetRotation(id, transform->GetRotation());
    target.crowd.SetManual(id, manual);
    // An agent that joins while inactive gives its slot up at once; the flag lets OnActivated take
    // it up again.
    if (!IsActiveAndEnabled() && owner && owner->IsLive()) {
        target.crowd.Suspend(id);
        suspendedByDeactivation = true;
    }
    return true;
}

void NavAgent::Leave() {
    if (!manager) return;
    manager->crowd.RemoveAgent(id);
    std::erase(manager->agents, this);
    manager = nullptr;
    id = kNoNavAgent;
    suspendedByDeactivation = false;
}

bool NavAgent::ChangeGroup(std::uint8_t newGroup) {
    if (!manager) {
        group = newGroup;
        return true;
    }
    if (!manager->crowd.ChangeGroup(id, newGroup)) return false;
    group = newGroup;
    return true;
}

void NavAgent::SetDestination(Vec3 target) {
    if (manager) manager->crowd.SetDestination(id, target);
}

void NavAgent::Repath() {
    if (manager) manager->crowd.Repath(id);
}

void NavAgent::Stop() {
    if (manager) manager->crowd.Stop(id);
}

std::optional<NavPoint> NavAgent::Goal() const {
    return manager ? manager->crowd.Goal(id) : std::nullopt;
}

void NavAgent::SetManual(bool value) {
    manual = value;
    if (manager) manager->crowd.SetManual(id, value);
}

Vec3 NavAgent::Position() const {
    if (manager) return manager->crowd.Position(id);
    const Transform* transform = GetTransform();
    return transform ? transform->GetPosition() : Vec3(0);
}

Vec3 NavAgent::Velocity() const {
    return manager ? manager->crowd.Velocity(id) : Vec3(0);
}

NavPoint NavAgent::NavPosition() const {
    return manager ? FindNearest(manager->crowd.Position(id)) : NavPoint{.point = Position()};
}

NavPoint NavAgent::FindNearest(Vec3 point) const {
    if (!manager) return NavPoint{.point = point};
    const NavAgentGroup* settings = manager->crowd.Group(group);
    return manager->FindNearest(point, settings ? settings->filter : NavFilter{});
}

void NavAgent::Suspend() {
    if (manager) manager->crowd.Suspend(id);
}

void NavAgent::Activate() {
    suspendedByDeactivation = false;
    if (manager) manager->crowd.Activate(id);
}

bool NavAgent::IsSuspended() const {
    return manager && manager->crowd.IsSuspended(id);
}

void NavAgent::OnActivated() {
    if (suspendedByDeactivation) Activate();
}

void NavAgent::OnDeactivated() {
    // An agent that was already suspended by a call stays unflagged, so that reactivating its
    // object does not wake it.
    if (!manager || manager->crowd.IsSuspended(id)) return;
    manager->crowd.Suspend(id);
    suspendedByDeactivation = true;
}

void NavAgent::OnDestroyed() {
    Leave();
}

void NavAgent::PushPose() {
    // Manual agents push and the others pull, so the transform and the crowd never overwrite each
    // other in one update.
    if (!manual || IsSuspended()) return;
    if (const Transform* transform = GetTransform()) {
        manager->crowd.SetPosition(id, transform->GetPosition());
        manager->crowd.SetRotation(id, transform->GetRotation());
    }
}

void NavAgent::PullPose() {
    if (manual || IsSuspended()) return;
    Transform* transform = GetTransform();
    if (!transform) return;
    const Vec3 position = manager->crowd.Position(id);
    const Quat rotation = manager->crowd.Rotation(id);
    if (position != transform->GetPosition() || rotation != transform->GetRotation()) {
        transform->SetPositionAndRotation(position, rotation);
    }
}

void NavAgent::Reflect(TypeBuilder<NavAgent>& type) {
    type.Base<Component>().Property("group", &NavAgent::GetGroup, &NavAgent::SetGroup);
}

}  // namespace engine
