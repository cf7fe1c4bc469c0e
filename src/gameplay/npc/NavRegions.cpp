#include "gameplay/npc/NavRegions.h"

#include <algorithm>

#include "core/Logger.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeBuilder.h"

namespace {

engine::Vec3 Closest(const engine::Bounds& box, engine::Vec3 point) {
    return glm::clamp(point, box.min, box.max);
}

}  // namespace

AgentGroupSettings AgentGroupSettings::Default() {
    AgentGroupSettings settings;
    auto add = [&](std::uint8_t id, float speed, float radius, float acceleration, float turn) {
        Entry entry;
        entry.group = id;
        entry.settings.maxSpeed = speed;
        entry.settings.radius = radius;
        entry.settings.maxAcceleration = acceleration;
        entry.settings.turnSpeed = turn;
        settings.groups.push_back(entry);
    };
    add(0, 1.4f, 0.35f, 8, 360);   // walking
    add(1, 3.6f, 0.35f, 10, 540);  // running
    add(2, 8.0f, 1.2f, 4, 120);    // cars
    add(3, 0.9f, 0.35f, 6, 300);   // sneaking
    add(4, 2.6f, 0.35f, 8, 420);   // running slowly
    settings.groups[2].settings.height = 1.6f;
    settings.groups[2].settings.arrivalRadius = 0.5f;
    return settings;
}

int AgentGroupSettings::GetGroupIndex(std::uint8_t group) const {
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].group == group) return int(i);
    }
    return -1;
}

engine::NavManager* NavManagerProvider::CreateManager() {
    const std::string& name = GetGameObject()->GetName();
    if (!mNavmeshData) {
        engine::LogError(name + ": Aborted initialization. Navigation mesh not available.");
        return nullptr;
    }
    try {
        engine::NavCrowdSettings crowd;
        crowd.capacity = std::max(1, mMaxCrowdAgents);
        crowd.maxAgentRadius = std::max(0.0f, mMaxAgentRadius);
        crowd.searchExtents = mExtents;
        navManager = std::make_unique<engine::NavManager>(mNavmeshData, crowd, std::max(1, mMaxAgents));
        for (const AgentGroupSettings::Entry& entry : mGroupsSettings.groups) {
            navManager->Crowd().SetGroup(entry.group, entry.settings);
        }
    } catch (const std::exception& error) {
        engine::LogError(name + ": Aborted initialization. Failed crowd creation. " + error.what());
        navManager.reset();
    }
    return navManager.get();
}

engine::Bounds NavManagerProvider::Box() const {
    if (const engine::BoxCollider* box = boxCollider.TryGet()) return box->GetBounds();
    engine::Bounds point;
    point.min = point.max = GetTransform()->GetPosition();
    return point;
}

void NavManagerProvider::OnCreate() {
    CreateManager();
    boxCollider = engine::Ref<engine::BoxCollider>(GetGameObject()->GetComponent<engine::BoxCollider>());
}

void NavManagerProvider::OnActivated() {
    NavDispatcher::Instance().Register(*this);
}

void NavManagerProvider::Reflect(engine::TypeBuilder<NavManagerProvider>& type) {
    type.Base<engine::Script>()
        .Field("mNavmeshData", &NavManagerProvider::mNavmeshData)
        .Field("mMaxCrowdAgents", &NavManagerProvider::mMaxCrowdAgents)
        .Field("mMaxAgents", &NavManagerProvider::mMaxAgents)
        .Field("mMaxAgentRadius", &NavManagerProvider::mMaxAgentRadius)
        .Field("mExtents", &NavManagerProvider::mExtents);
}

void NavDispatcher::Register(NavManagerProvider& provider) {
    for (const auto& known : navManagerProviders) {
        if (known.TryGet() == &provider) return;
    }
    navManagerProviders.emplace_back(&provider);
}

void NavDispatcher::Unregister(NavManagerProvider& provider) {
    std::erase_if(navManagerProviders, [&](const auto& known) { return known.TryGet() == &provider; });
}

NavManagerProvider* NavDispatcher::GetNavManagerProvider(engine::Vec3 position) const {
    NavManagerProvider* nearest = nullptr;
    float best = 0;
    for (const auto& ref : navManagerProviders) {
        NavManagerProvider* region = ref.TryGet();
        if (!region) continue;
        if (region->Box().Contains(position)) return region;
        const float distance = glm::distance(region->GetTransform()->GetPosition(), position);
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

engine::NavAgent* NormalAgent::Crowd() const {
    return GetGameObject()->GetComponent<engine::NavAgent>();
}

bool NormalAgent::IsSetUp() const {
    const engine::NavAgent* agent = Crowd();
    return agent && agent->IsJoined();
}

float NormalAgent::Radius() const {
    const NavManagerProvider* region = srcManagerProvider.TryGet();
    const engine::NavAgentGroup* group =
        region && region->navManager ? region->navManager->Crowd().Group(agentGroup) : nullptr;
    return group ? group->radius : 0.4f;
}

bool NormalAgent::InitAgent() {
    NavDispatcher& dispatcher = NavDispatcher::Instance();
    if (!srcManagerProvider) {
        srcManagerProvider =
            engine::Ref<NavManagerProvider>(dispatcher.GetNavManagerProvider(GetTransform()->GetPosition()));
    }
    NavManagerProvider* region = srcManagerProvider.TryGet();
    if (!region) return false;
    // An unset target means stay in place.
    if (glm::length(targetPosition) < 0.1f) targetPosition = GetTransform()->GetPosition();
    targetPositionTmp = Closest(region->Box(), targetPosition);
    engine::NavAgent* agent = Crowd();
    if (!agent) agent = GetGameObject()->AddComponent<engine::NavAgent>();
    agent->SetEnabled(true);
    const std::string& name = GetGameObject()->GetName();
    if (!region->navManager || !region->navManager->Crowd().HasGroup(agentGroup)) {
        engine::LogError(name +
                         ": Failed navigation initialization. Could not get navigation agent from manager. Agent "
                         "forced to disabled state.");
        SetEnabled(false);
        return false;
    }
    if (!agent->Join(*region->navManager, agentGroup)) {
        engine::LogError(name + ": Could not add agent to navigation manager. Agent forced to disabled state.");
        SetEnabled(false);
        return false;
    }
    agent->onNavEvent.Add(engine::Delegate<void(engine::NavAgent&, engine::NavEvent)>(this, &NormalAgent::Relay));
    return true;
}

void NormalAgent::Relay(engine::NavAgent& agent, engine::NavEvent event) {
    OnNavEvent(agent, event);
}

void NormalAgent::ChangeGroup(std::uint8_t group) {
    agentGroup = group;
    if (engine::NavAgent* agent = Crowd(); agent && agent->IsJoined()) {
        agent->onNavEvent.Remove(
            engine::Delegate<void(engine::NavAgent&, engine::NavEvent)>(this, &NormalAgent::Relay));
        agent->Leave();
    }
    InitAgent();
}

engine::NavPoint NormalAgent::GetNearestPoint(engine::Vec3 position) const {
    try {
        const engine::NavAgent* agent = Crowd();
        if (!agent || !agent->IsJoined()) return {};
        return agent->FindNearest(position);
    } catch (...) {
        return {};
    }
}

void NormalAgent::OnFrame() {
    engine::NavAgent* agent = Crowd();
    if (!agent || !agent->IsJoined()) return;
    NavDispatcher& dispatcher = NavDispatcher::Instance();
    const engine::Vec3 position = GetTransform()->GetPosition();
    NavManagerProvider* here = dispatcher.GetNavManagerProvider(position);
    NavManagerProvider* there = dispatcher.GetNavManagerProvider(targetPosition);
    if (there && there != here && glm::distance(Closest(there->Box(), position), position) < Radius() + 0.1f) {
        here = there;
    }
    if (here && here != srcManagerProvider.TryGet()) {
        // Handed over to the next region: built again there.
        agent->onNavEvent.Remove(
            engine::Delegate<void(engine::NavAgent&, engine::NavEvent)>(this, &NormalAgent::Relay));
        agent->Leave();
        srcManagerProvider = engine::Ref<NavManagerProvider>(here);
        if (!InitAgent()) return;
    }
    NavManagerProvider* region = srcManagerProvider.TryGet();
    if (!region) return;
    targetPositionTmp = Closest(region->Box(), targetPosition);
    if (glm::distance(lastTargetPositionTmp, targetPositionTmp) > Radius()) {
        lastTargetPositionTmp = targetPositionTmp;
        const engine::NavPoint goal = GetNearestPoint(targetPositionTmp);
        agent->SetDestination(goal.IsValid() ? goal.point : targetPositionTmp);
    }
}

void NormalAgent::OnDeactivated() {
    if (engine::NavAgent* agent = Crowd(); agent && agent->IsJoined()) agent->Stop();
}

void NormalAgent::Reflect(engine::TypeBuilder<NormalAgent>& type) {
    type.Base<engine::Script>().Field("agentGroup", &NormalAgent::agentGroup);
}
