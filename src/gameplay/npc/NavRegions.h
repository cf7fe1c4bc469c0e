#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/singletons/SingletonScript.h"
#include "engine/base/Delegate.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"

namespace engine {
struct RenderFrame;
}

/// The agent groups that regions share: people walking (0), running (1), cars (2), people sneaking (3) and
/// running slowly (4). Stored as four parallel lists, one slot range per group index: two bytes of id and
/// avoidance type, the crowd's update flags, ten floats (the offsets below) and two pool sizes.
class AgentGroupSettings {
public:
    static constexpr int MaxGroups = 256;
    static constexpr int GroupStide = 10;
    static constexpr int WalkOffset = 0;
    static constexpr int JogOffset = 1;
    static constexpr int RunOffset = 2;
    static constexpr int TurnOffset = 3;
    static constexpr int RadiusOffset = 4;
    static constexpr int HeightOffset = 5;
    static constexpr int AccelOffset = 6;
    static constexpr int QueryOffset = 7;
    static constexpr int OptiOffset = 8;
    static constexpr int SepOffset = 9;
    static constexpr float DefaultWalk = 1.5f;
    static constexpr float DefaultJog = 2.8f;
    static constexpr float DefaultRun = 3.5f;
    static constexpr float DefaultTurn = 8;
    static constexpr float DefaultRadius = 0.4f;
    static constexpr float DefaultHeight = 1.8f;
    static constexpr float DefaultAccel = 8;
    static constexpr float DefaultQuery = 3.2f;
    static constexpr float DefaultOpti = 12;
    static constexpr float DefaultSep = 2;
    static constexpr std::uint8_t DefaultAvoidance = 2;
    static constexpr std::uint8_t DefaultUpdateFlags = 31;
    static constexpr int DefaultPool = 10;

    std::vector<std::uint8_t> mGroups;
    std::vector<std::uint8_t> mUpdateFlags;
    std::vector<float> mGroupData;
    std::vector<int> mPoolData;

    /// A group as a region's crowd takes it, with what the crowd itself does not keep.
    struct AgentGroup {
        std::uint8_t id = 0;
        engine::NavAgentGroup crowd;
        float walkSpeed = DefaultWalk, jogSpeed = DefaultJog, runSpeed = DefaultRun;
        int maxPath = 256, maxStraightPath = 4;
        int corridorPoolSize = DefaultPool, pathPoolSize = DefaultPool;
        /// The region's tolerances, copied in by the region.
        float radiusNear = 1, turnThreshold = 0.05f, angleAt = 1;
    };

    /// The game's five groups, at speeds that look right from a rooftop.
    static std::shared_ptr<AgentGroupSettings> Default();

    int GroupCount() const { return int(mGroups.size() / 2); }
    std::uint8_t GetGroup(int index) const { return mGroups[2 * std::size_t(index)]; }
    /// The first index with this id; -1 when none.
    int GetGroupIndex(std::uint8_t group) const;
    /// Changes an id, unless another index already has it.
    void SetGroup(int index, std::uint8_t value);
    std::uint8_t GetAvoidanceType(int index) const { return mGroups[2 * std::size_t(index) + 1]; }
    void SetAvoidanceType(int index, int value);

    float GetMaxWalkSpeed(int index) const { return Float(index, WalkOffset); }
    float GetMaxJogSpeed(int index) const { return Float(index, JogOffset); }
    float GetMaxRunSpeed(int index) const { return Float(index, RunOffset); }
    float GetMaxTurnSpeed(int index) const { return Float(index, TurnOffset); }
    float GetAgentRadius(int index) const { return Float(index, RadiusOffset); }
    float GetAgentHeight(int index) const { return Float(index, HeightOffset); }
    float GetMaxAcceleration(int index) const { return Float(index, AccelOffset); }
    float GetQueryRange(int index) const { return Float(index, QueryOffset); }
    float GetOptimizationRange(int index) const { return Float(index, OptiOffset); }
    float GetSeparationWeight(int index) const { return Float(index, SepOffset); }
    void SetMaxWalkSpeed(int index, float value) { SetFloat(index, WalkOffset, value); }
    void SetMaxJogSpeed(int index, float value) { SetFloat(index, JogOffset, value); }
    void SetMaxRunSpeed(int index, float value) { SetFloat(index, RunOffset, value); }
    void SetMaxTurnSpeed(int index, float value) { SetFloat(index, TurnOffset, value); }
    void SetAgentRadius(int index, float value) { SetFloat(index, RadiusOffset, value); }
    void SetAgentHeight(int index, float value) { SetFloat(index, HeightOffset, value); }
    void SetMaxAcceleration(int index, float value) { SetFloat(index, AccelOffset, value); }
    void SetQueryRange(int index, float value) { SetFloat(index, QueryOffset, value); }
    void SetOptimizationRange(int index, float value) { SetFloat(index, OptiOffset, value); }
    void SetSeparationWeight(int index, float value) { SetFloat(index, SepOffset, value); }
    int GetCorridorPoolSize(int index) const { return mPoolData[2 * std::size_t(index)]; }
    int GetPathPoolSize(int index) const { return mPoolData[2 * std::size_t(index) + 1]; }
    void SetCorridorPoolSize(int index, int value);
    void SetPathPoolSize(int index, int value);
    std::uint8_t GetCrowdUpdateFlags(int index) const { return mUpdateFlags[std::size_t(index)]; }
    void SetCrowdUpdateFlags(int index, std::uint8_t flags) { mUpdateFlags[std::size_t(index)] = flags; }

    /// Appends a group with every default; false when the id exists.
    bool AddGroup(std::uint8_t group);
    void RemoveGroup(int index);
    /// The group at `index` for a crowd: its speed is the jog speed. Its id goes to `group`.
    AgentGroup CreateAgentGroup(int index, int maxPath, int maxStraightPath, std::uint8_t& group) const;

private:
    float Float(int index, int offset) const {
        return mGroupData[std::size_t(GroupStide) * std::size_t(index) + std::size_t(offset)];
    }
    void SetFloat(int index, int offset, float value);
};

/// The crowd's eight ways of avoiding others, which each group picks from by its avoidance type.
struct NavAvoidanceSet {
    std::array<engine::NavAvoidance, 8> configurations = engine::kDefaultNavAvoidance;

    static std::shared_ptr<NavAvoidanceSet> Default();
};

/// One navigation region: a baked mesh and a box collider on the same object whose world box is the region's
/// extent. Built when its object is created; registers with the dispatcher when enabled and stays registered
/// for the rest of its scene.
class NavManagerProvider : public engine::Script {
public:
    std::unique_ptr<engine::NavManager> navManager;
    engine::Ref<engine::BoxCollider> boxCollider;
    /// Set in the editor; nothing reads it.
    engine::Vec3 offset{};
    std::shared_ptr<engine::NavMesh> mNavmeshData;
    std::shared_ptr<AgentGroupSettings> mGroupsSettings = AgentGroupSettings::Default();
    std::shared_ptr<NavAvoidanceSet> mAvoidanceSet = NavAvoidanceSet::Default();
    int mMaxQueryNodes = 2048;
    int mMaxPath = 256;
    int mMaxStraightPath = 4;
    int mMaxAgents = 200;
    /// Agents the crowd steers at once: enough for a daily mission's clones.
    int mMaxCrowdAgents = 128;
    /// Room for a car.
    float mMaxAgentRadius = 1.5f;
    engine::Vec3 mExtents{1, 1, 1};
    engine::Vec3 mWideExtents{10, 10, 10};
    float mRadiusAt = 0.1f;
    float mRadiusNear = 1;
    float mHeightTolerance = 1;
    float mTurnThreshold = 0.05f;
    float mAngleAt = 1;
    /// Draw the region's mesh and box.
    bool mDebugEnabled = false;
    /// The mesh being drawn and its outline; the version counts the times the outline was taken.
    std::shared_ptr<engine::NavMesh> mDebugMesh;
    engine::NavMesh::Outline mDebugOutline;
    int mDebugVersion = 0;

    /// Builds the region's manager; none, logged, when it cannot.
    engine::NavManager* CreateManager();
    /// The region's box in world space.
    engine::Bounds Box() const;
    /// Its groups as the manager took them, by id; none for a group it lacks.
    const AgentGroupSettings::AgentGroup* Group(std::uint8_t id) const;

    void OnCreate() override;
    void OnActivated() override;
    void OnDestroyed() override;

    /// Switching the drawing off also drops the mesh taken for it.
    void SetDebugEnabled(bool value);
    /// Adds the region's mesh and box to a frame while its drawing is on.
    void SubmitDebug(engine::RenderFrame& frame);

    // The editor's view, each write clamped.
    void SetMaxQueryNodes(int value) { mMaxQueryNodes = std::max(1, value); }
    void SetMaxAgents(int value) { mMaxAgents = std::max(1, value); }
    void SetMaxCrowdAgents(int value) { mMaxCrowdAgents = std::max(1, value); }
    void SetMaxAgentRadius(float value) { mMaxAgentRadius = std::max(0.0f, value); }
    void SetExtents(engine::Vec3 value);
    void SetWideExtents(engine::Vec3 value);
    void SetAngleAt(float value) { mAngleAt = std::max(0.0f, value); }
    void SetRadiusAt(float value) { mRadiusAt = std::max(0.0001f, value); }
    void SetRadiusNear(float value) { mRadiusNear = std::max(0.0001f, value); }
    void SetHeightTolerance(float value) { mHeightTolerance = std::max(0.0001f, value); }
    void SetTurnThreshold(float value) { mTurnThreshold = std::max(0.0f, value); }
    void SetMaxPathSize(int value) { mMaxPath = std::max(1, value); }
    void SetMaxStraightPathSize(int value) { mMaxStraightPath = std::max(2, value); }

    static void Reflect(engine::TypeBuilder<NavManagerProvider>& type);

private:
    std::vector<AgentGroupSettings::AgentGroup> groups;
    int debugSubmitter = -1;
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
class Agent : public engine::Script {
public:
    engine::Vec3 targetPosition{};
    engine::Vec3 targetPositionTmp{};
    std::uint8_t agentGroup = 0;
    engine::Ref<NavManagerProvider> srcManagerProvider;
    /// The agent's place in its region's manager; -1 without one.
    int srcManagerIndex = -1;
    /// The target of the last plan; kept across set-ups, so that the same target is not planned twice.
    engine::Vec3 lastTargetPositionTmp{};
    bool mDebugEnabled = false;
    engine::Event<engine::NavAgent&, engine::NavEvent> OnNavEvent;

    /// Sets the group and builds the agent again in its region, also when the group is the same.
    void ChangeGroup(std::uint8_t group);
    /// Sets the agent up when it is not.
    void Init();
    void InitializeOnce() { InitAgent(); }
    /// The mesh point nearest to `position`; the empty point when the agent is not set up.
    engine::NavPoint GetNearestPoint(engine::Vec3 position) const;
    bool IsSetUp() const;

    /// While user-controlled the crowd leaves the agent where its transform is put.
    bool UserControlled() const;
    void SetUserControlled(bool value);
    engine::NavPoint NavPosition() const;
    engine::NavPoint NavGoal() const;

    bool DebugEnabled() const { return mDebugEnabled; }
    /// Shows or hides the agent's debug view; it stays off while the agent has no crowd agent to show.
    void SetDebugEnabled(bool value);

    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDeactivated() override;
    void OnDestroyed() override;

    static void Reflect(engine::TypeBuilder<Agent>& type);

protected:
    /// At the end of each frame step, and on each physics step.
    virtual void PostUpdate() {}
    virtual void PostFixedUpdate() {}

private:
    /// What a set-up made: the crowd's agent that it moves with.
    engine::Ref<engine::NavAgent> srcContext;

    bool InitAgent();
    void LeaveRegion();
    void Fail(const char* message);
    void Relay(engine::NavAgent& agent, engine::NavEvent event);
    engine::NavAgent* Crowd() const;
    float Radius() const;
};

/// The agent of the game's people and cars.
class NormalAgent : public Agent {
public:
    static void Reflect(engine::TypeBuilder<NormalAgent>& type) { type.Base<Agent>(); }
};
