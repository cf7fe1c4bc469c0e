#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/navigation/NavAgent.h"
#include "engine/scene/Script.h"

namespace engine {
struct RenderFrame;
}

class Agent;

/// The lines that show how navigation sees the street: a region's mesh and box, and each agent's body, heading,
/// goal and clamped target, in its group's colour. For a developer watching people and cars find their way.
namespace NavDebug {

/// The colour of an agent group: walking green, running orange, cars blue, sneaking violet, running slowly
/// yellow; grey for any other.
engine::Color GroupColor(std::uint8_t group);

/// How far lines float over the surface they mark, so that the ground does not hide them.
inline constexpr float kLift = 0.08f;

/// Adds the edges of a mesh outline: inner edges faint, the rim bright.
void AddOutline(engine::RenderFrame& frame, const engine::NavMesh::Outline& outline, engine::Color color);
/// Adds the twelve edges of a box.
void AddBox(engine::RenderFrame& frame, const engine::Bounds& box, engine::Color color);
/// Adds a flat ring round a point.
void AddRing(engine::RenderFrame& frame, engine::Vec3 centre, float radius, engine::Color color);
/// Adds a small flat cross at a point.
void AddCross(engine::RenderFrame& frame, engine::Vec3 at, float size, engine::Color color);

}  // namespace NavDebug

/// The debug view of one agent, switched on through `Agent::SetDebugEnabled`: while enabled it draws the crowd
/// agent it was given, and the target of the `Agent` beside it.
class NavAgentDebugView : public engine::Script {
public:
    engine::Ref<engine::NavAgent> navAgent;

    void Init(engine::NavAgent& agent) { navAgent = engine::Ref<engine::NavAgent>(&agent); }
    /// Adds this frame's lines of the agent, when it is in a crowd.
    void Submit(engine::RenderFrame& frame) const;

    void OnActivated() override;
    void OnDeactivated() override;

    static void Reflect(engine::TypeBuilder<NavAgentDebugView>& type);

private:
    int submitter = -1;
};
