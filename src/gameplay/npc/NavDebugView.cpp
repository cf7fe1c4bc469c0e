/*
 * Turns outlines, boxes, rings and crosses into single line segments appended to `frame.lines`,
 * and keeps no geometry between frames. The view registers a callback with `RenderWorld` when it
 * is activated and removes it when it is deactivated. In between, the callback runs `Submit`,
 * which reads the agent's present state and builds its lines, partly through the same helpers that
 * the regions use for their mesh and box.
 */
#include "gameplay/npc/NavDebugView.h"

#include <numbers>

#include "engine/render/RenderFrame.h"
#include "engine/render/scene/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeBuilder.h"
#include "gameplay/npc/NavRegions.h"

namespace NavDebug {
namespace {

constexpr int kRingSegments = 20;
/// How far ahead the heading line reaches, in seconds at the agent's speed.
constexpr float kHeadingSeconds = 1;
constexpr engine::Color kGoalColor = engine::Color::Hex(0xFFFFFF);

void Line(engine::RenderFrame& frame, engine::Vec3 from, engine::Vec3 to, engine::Color color) {
    frame.lines.push_back({.from = from, .to = to, .color = color});
}

}  // namespace

engine::Color GroupColor(std::uint8_t group) {
    // Indexed by group id, so the order must follow the ids 0 to 4 set up in
    // `AgentGroupSettings::Default`. Id 5 is already past the end and takes the grey.
    static constexpr engine::Color kColors[] = {
        engine::Color::Hex(0x4CD964),  // walking
        engine::Color::Hex(0xFF9500),  // running
        engine::Color::Hex(0x2F8CFF),  // cars
        engine::Color::Hex(0xB46CFF),  // sneaking
        engine::Color::Hex(0xFFE14C),  // running slowly
    };
    return group < std::size(kColors) ? kColors[group] : engine::Color::Hex(0x9A9A9A);
}

void AddOutline(engine::RenderFrame& frame, const engine::NavMesh::Outline& outline, engine::Color color) {
    const engine::Vec3 up(0, kLift, 0);
    // Scales the alpha it was given, so a translucent colour stays in proportion: 0.8 becomes
    // 0.36.
    const engine::Color faint = color.WithAlpha(color.a * 0.45f);
    for (const auto& [a, b] : outline.inner) Line(frame, a + up, b + up, faint);
    for (const auto& [a, b] : outline.outer) Line(frame, a + up, b + up, color);
}

void AddBox(engine::RenderFrame& frame, const engine::Bounds& box, engine::Color color) {
    // The three low bits of `i` choose max over min for x, y and z. Corner 5 is binary 101: max x,
    // min y, max z.
    const auto corner = [&](int i) {
        return engine::Vec3((i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                            (i & 4) ? box.max.z : box.min.z);
    };
    // Each corner joins the three corners that differ from it in one axis; each edge is drawn from its lower end.
    for (int i = 0; i < 8; ++i) {
        for (const int axis : {1, 2, 4}) {
            // A set bit means that the edge was already drawn from the other end. Corner 0 draws
            // three edges, corner 1 draws two (to 3 and 5) and corner 7 none, which makes twelve.
            if ((i & axis) == 0) Line(frame, corner(i), corner(i | axis), color);
        }
    }
}

void AddRing(engine::RenderFrame& frame, engine::Vec3 centre, float radius, engine::Color color) {
    const auto at = [&](int i) {
        // The cast keeps the division in floats; with integers each `i` below 20 would give 0. One
        // step is 18 degrees, starting from +z.
        const float angle = float(i) / kRingSegments * 2 * std::numbers::pi_v<float>;
        return centre + engine::Vec3(std::sin(angle) * radius, kLift, std::cos(angle) * radius);
    };
    // The last segment ends at `at(20)`, a full turn, which closes the ring on its start.
    for (int i = 0; i < kRingSegments; ++i) Line(frame, at(i), at(i + 1), color);
}

void AddCross(engine::RenderFrame& frame, engine::Vec3 at, float size, engine::Color color) {
    const engine::Vec3 up(0, kLift, 0);
    Line(frame, at + up + engine::Vec3(-size, 0, -size), at + up + engine::Vec3(size, 0, size), color);
    Line(frame, at + up + engine::Vec3(-size, 0, size), at + up + engine::Vec3(size, 0, -size), color);
}

}  // namespace NavDebug

void NavAgentDebugView::Submit(engine::RenderFrame& frame) const {
    const engine::NavAgent* agent = navAgent.TryGet();
    // `GetManager()` is used below, so an agent outside a crowd has to stop here.
    if (!agent || !agent->IsJoined()) return;
    const std::uint8_t group = agent->GetGroup();
    const engine::Color color = NavDebug::GroupColor(group);
    const engine::NavAgentGroup* settings = agent->GetManager()->Crowd().Group(group);
    // The crowd may have no settings for this group; the defaults then still give the body a size.
    const float radius = settings ? settings->radius : AgentGroupSettings::DefaultRadius;
    const float height = settings ? settings->height : AgentGroupSettings::DefaultHeight;
    const engine::Vec3 position = agent->Position();
    NavDebug::AddRing(frame, position, radius, color);
    frame.lines.push_back({.from = position, .to = position + engine::Vec3(0, height, 0), .color = color});
    const engine::Vec3 ahead = position + agent->Velocity() * NavDebug::kHeadingSeconds;
    frame.lines.push_back(
        {.from = position + engine::Vec3(0, 0.5f, 0), .to = ahead + engine::Vec3(0, 0.5f, 0), .color = color});
    if (const auto goal = agent->Goal()) {
        frame.lines.push_back({.from = position + engine::Vec3(0, NavDebug::kLift, 0),
                               .to = goal->point + engine::Vec3(0, NavDebug::kLift, 0),
                               .color = NavDebug::kGoalColor.WithAlpha(0.6f)});
        // Uses the agent's own radius as the arm length, so the cross spans the same square as the
        // ring round its body.
        NavDebug::AddCross(frame, goal->point, radius, NavDebug::kGoalColor);
    }
    // Where the owner asked to go, as the region's box keeps it.
    if (const Agent* owner = GetGameObject()->GetComponent<Agent>()) {
        // Half the body's radius keeps this ring apart from the body ring when the agent stands on
        // its target.
        NavDebug::AddRing(frame, owner->targetPositionTmp, radius * 0.5f, color);
    }
}

void NavAgentDebugView::OnActivated() {
    // A submitter id of zero or more means already registered. Without this test a second
    // activation would add the callback twice and lose the first id.
    if (submitter < 0) {
        submitter = engine::RenderWorld::Get().AddSubmitter(
            [view = engine::Ref<NavAgentDebugView>(this)](engine::RenderFrame& frame) {
                // The callback holds a `Ref`, not a bare pointer, and looks the view up on each
                // call, so it draws nothing once the view is gone.
                if (const NavAgentDebugView* live = view.TryGet()) live->Submit(frame);
            });
    }
}

void NavAgentDebugView::OnDeactivated() {
    if (submitter >= 0) engine::RenderWorld::Get().RemoveSubmitter(submitter);
    // Back to the unregistered state, so that the next activation registers again.
    submitter = -1;
}

void NavAgentDebugView::Reflect(engine::TypeBuilder<NavAgentDebugView>& type) {
    type.Base<engine::Script>();
}
