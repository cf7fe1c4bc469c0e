#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/singletons/SingletonScript.h"
#include "engine/base/Delegate.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"

/// The agent groups of a region by id: people walking (0), running (1), cars (2), people sneaking (3) and
/// running slowly (4).
class AgentGroupSettings {
public:
    struct Entry {
        std::uint8_t group = 0;
        engine::NavAgentGroup settings;
    };
    std::vector<Entry> groups;

    /// The five groups that the people and cars use, at speeds that look right from a rooftop.
    static AgentGroupSettings Default();
    int GetGroupIndex(std::uint8_t group) const;
};

/// One navigation region: a baked mesh and a box collider on the same object whose world box is the region's
/// extent. Built when its object is created; registers with the dispatcher when enabled.
class NavManagerProvider : public engine::Script {
public:
    std::unique_ptr<engine::NavManager> navManager;
    engine::Ref<engine::BoxCollider> boxCollider;
    std::shared_ptr<engine::NavMesh> mNavmeshData;
    AgentGroupSettings mGroupsSettings = AgentGroupSettings::Default();
    /// Agents the crowd steers at once: enough for a daily mission's clones.
    int mMaxCrowdAgents = 128;
    int mMaxAgents = 200;
    float mMaxAgentRadius = 1.5f;
    engine::Vec3 mExtents{1, 1, 1};

    /// Builds the region's manager; none, logged, when it cannot.
    engine::NavManager* CreateManager();
    /// The region's box in world space.
    engine::Bounds Box() const;

    void OnCreate() override;
    void OnActivated() override;

    static void Reflect(engine::TypeBuilder<NavManagerProvider>& type);
};

/// Keeps the mission scene's regions, steps their crowds once a frame after every update, and says which
/// region serves a point.
class NavDispatcher : public SingletonScript<NavDispatcher> {
public:
    std::vector<engine::Ref<NavManagerProvider>> navManagerProviders;

    void Register(NavManagerProvider& provider);
    void Unregister(NavManagerProvider& provider);
    /// The first region whose box holds the point; else the one whose object is nearest; none without regions.
    NavManagerProvider* GetNavManagerProvider(engine::Vec3 position) const;
    void OnLateFrame() override;

    static void Reflect(engine::TypeBuilder<NavDispatcher>& type);
};

/// What a person or a car walks with: its owner picks a group and writes a world target; the agent finds its
/// region, keeps the target inside it, plans again only when the target moved by more than its radius, and
/// moves on to the next region near its edge. Its navigation events reach `OnNavEvent`.
class NormalAgent : public engine::Script {
public:
    engine::Vec3 targetPosition{};
    engine::Vec3 targetPositionTmp{};
    engine::Vec3 lastTargetPositionTmp{};
    std::uint8_t agentGroup = 0;
    engine::Ref<NavManagerProvider> srcManagerProvider;
    engine::Event<engine::NavAgent&, engine::NavEvent> OnNavEvent;

    /// Sets the group and builds the agent again in its region.
    void ChangeGroup(std::uint8_t group);
    /// The mesh point nearest to `position`; the empty point when the agent is not set up.
    engine::NavPoint GetNearestPoint(engine::Vec3 position) const;
    bool IsSetUp() const;

    void OnFrame() override;
    void OnDeactivated() override;

    static void Reflect(engine::TypeBuilder<NormalAgent>& type);

private:
    bool InitAgent();
    void Relay(engine::NavAgent& agent, engine::NavEvent event);
    engine::NavAgent* Crowd() const;
    float Radius() const;
};
