/*
 * Moves another spawned item along a tween path once a delay has passed. WakeUp makes a helper
 * transform and queues Begin, which looks up the item, puts it on the first node and passes the
 * walk either to the engine's path follower or to the MoveTo routine. MoveTo asks PointAt for a
 * position each frame and calls Complete at the end.
 */
#include "gameplay/npc/PathOperator.h"

#include <algorithm>
#include <cctype>

#include "core/handler/Handler.h"
#include "data/records/SpawnInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeBuilder.h"

void AbsOperator::Reflect(engine::TypeBuilder<AbsOperator>& type) {
    type.Base<AbsSpawnItem>()
        .Field("targetId", &AbsOperator::targetId, SpawnInfo::MoreAttribute{})
        .Field("duration", &AbsOperator::duration, SpawnInfo::MoreAttribute{})
        .Field("delay", &AbsOperator::delay, SpawnInfo::MoreAttribute{});
}

void PathOperator::WakeUp() {
    AbsOperator::WakeUp();
    // The helper must exist before Begin runs, since MoveTo turns it without checking.
    engine::GameObject* look = engine::GameObject::Create("lookTrans").Get();
    look->GetTransform()->SetParent(GetTransform(), false);
    lookTrans = engine::Ref<engine::Transform>(look->GetTransform());
    Handler::Instance().HandleDelay(Handler::Action::Owned(this, [this] { Begin(); }), delay, true);
}

void PathOperator::Begin() {
    targetItem = engine::Ref<AbsSpawnItem>(FindSpawnItem(targetId));
    const engine::TweenPath* path = tweenPath.TryGet();
    // PointAt reads the node after the current one, so fewer than two nodes cannot be walked.
    // Begin then returns without completing.
    if (!targetItem || !path || path->nodes.size() < 2) return;
    std::string name = SpawnId();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    engine::TweenPath::Register(name, path->nodes);
    engine::Transform* trans = targetItem->GetTransform();
    trans->SetPosition(path->nodes[0]);
    trans->LookAt(path->nodes[1], engine::kUp);
    if (useTween) {
        engine::PathTweenSettings settings;
        settings.duration = duration;
        settings.lookAhead = 0.1f;
        engine::PathFollower::Start(*targetItem->GetGameObject(), path->nodes, settings, GetGameObject(), "OnComplete");
    } else {
        StartRoutine(MoveTo());
    }
}

// Weights hold the running length at each segment's end. Nodes at x = 0, 3, 3, 10 give 3, 3, 10; 2
// s into 5 s, 4 units are travelled, so k stops at 2 and the result is 3 + 7 * 1/7 = 4.
engine::Vec3 PathOperator::PointAt(const std::vector<engine::Vec3>& nodes, const std::vector<float>& weights,
                                   float elapsed, float duration, engine::Vec3* segmentEnd) {
    const float total = weights.empty() ? 0 : weights.back();
    const float fraction = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    if (total <= 0) {
        // Every node on one spot: nowhere to go.
        if (segmentEnd) *segmentEnd = nodes.back();
        return nodes.back();
    }
    const float travelled = fraction * total;
    // The segment under way is found by distance along the path, not by nearness to a node, so a path that
    // comes back to its start is walked round, and a zero-length segment is stepped over.
    std::size_t k = 0;
    while (k + 1 < weights.size() && weights[k] < travelled) ++k;
    const float from = k == 0 ? 0 : weights[k - 1];
    const float length = weights[k] - from;
    const float t = length > 0 ? std::clamp((travelled - from) / length, 0.0f, 1.0f) : 1.0f;
    if (segmentEnd) *segmentEnd = nodes[k + 1];
    return nodes[k] + (nodes[k + 1] - nodes[k]) * t;
}

engine::Routine PathOperator::MoveTo() {
    // The routine keeps its own copy, so nodes and weights still match after a yield.
    const std::vector<engine::Vec3> nodes = tweenPath->nodes;
    std::vector<float> weights;
    float sum = 0;
    for (std::size_t k = 0; k + 1 < nodes.size(); ++k) {
        sum += glm::distance(nodes[k], nodes[k + 1]);
        weights.push_back(sum);
    }
    float elapsed = 0;
    for (;;) {
        // The target can vanish between frames; the walk then ends without Complete.
        if (!targetItem) co_return;
        if (elapsed > duration) {
            // Frames rarely end on the duration: the walk ends on the last node.
            targetItem->GetTransform()->SetPosition(nodes.back());
            Complete();
            co_return;
        }
        engine::Transform* trans = targetItem->GetTransform();
        engine::Vec3 end;
        const engine::Vec3 position = PointAt(nodes, weights, elapsed, duration, &end);
        trans->SetPosition(position);
        // At the segment's end there is no direction to look in, so the rotation is kept.
        if (glm::distance(position, end) > 1e-4f) {
            lookTrans->SetPosition(position);
            lookTrans->LookAt(end, engine::kUp);
            // At rotateSpeed 5 a 0.02 s frame turns a tenth of what remains; the clamp stops a
            // long frame from overshooting.
            const float share = std::clamp(engine::Time::DeltaTime() * rotateSpeed, 0.0f, 1.0f);
            trans->SetRotation(engine::Slerp(trans->GetRotation(), lookTrans->GetRotation(), share));
        }
        elapsed += engine::Time::DeltaTime();
        co_yield nullptr;
    }
}

void PathOperator::Complete() {
    if (completed) return;
    // Set before the call, so a completion arriving from inside OnComplete is ignored.
    completed = true;
    OnComplete();
}

// The method name must match the string Begin gives the path follower.
void PathOperator::Reflect(engine::TypeBuilder<PathOperator>& type) {
    type.Base<AbsOperator>()
        .Field("tweenPath", &PathOperator::tweenPath)
        .Field("rotateSpeed", &PathOperator::rotateSpeed)
        .Field("useTween", &PathOperator::useTween)
        .Method("OnComplete", &PathOperator::Complete);
}
