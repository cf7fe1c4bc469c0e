/*
 * Binds the clothes to the hero's skeleton once, then matches his pose to the gun in his hand on
 * every frame. OnCreate indexes his bones by name, points the skinned parts at them and removes
 * the parts' own skeletons. OnFrame asks GripClip for the clip and fades to it, so whoever changes
 * the gun need not tell this script.
 */
#include "screens/parts/HeroFigure.h"

#include <unordered_map>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"
#include "gameplay/player/AssaultRifle.h"

void HeroFigure::Reflect(engine::TypeBuilder<HeroFigure>& type) {
    type.Base<engine::Script>()
        .Field("dress", &HeroFigure::dress)
        .Field("hand", &HeroFigure::hand)
        .Field("rifleClip", &HeroFigure::rifleClip)
        .Field("pistolClip", &HeroFigure::pistolClip)
        .Field("fadeSeconds", &HeroFigure::fadeSeconds);
}

void HeroFigure::OnCreate() {
    engine::Transform* parts = dress.TryGet();
    engine::Transform* own = GetTransform()->Find("Bip001");
    if (!parts || !own) return;
    std::unordered_map<std::string, engine::Transform*> bones;
    // Walks the whole skeleton with a stack of its own instead of recursion.
    std::vector<engine::Transform*> open{own};
    while (!open.empty()) {
        engine::Transform* at = open.back();
        open.pop_back();
        // emplace keeps the first bone found under a name; a later one of the same name is
        // ignored.
        bones.emplace(at->GetGameObject()->GetName(), at);
        for (int i = 0; i < at->ChildCount(); ++i) open.push_back(at->GetChild(i));
    }
    // Each part follows the hero's bones of the names it was skinned to; its own copy of the skeleton goes.
    for (engine::SkinnedMeshRenderer* skin :
         parts->GetGameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
        for (engine::Ref<engine::Transform>& bone : skin->bones) {
            const engine::Transform* joint = bone.TryGet();
            const auto found = joint ? bones.find(joint->GetGameObject()->GetName()) : bones.end();
            // A joint with no namesake in the hero's skeleton keeps its old reference.
            if (found != bones.end()) bone = engine::Ref<engine::Transform>(found->second);
        }
    }
    // This waits until all the parts are bound, because the names used above are read from the
    // joints of these copies.
    for (int p = 0; p < parts->ChildCount(); ++p) {
        engine::Transform* part = parts->GetChild(p);
        if (engine::Transform* copy = part->Find("Bip001")) engine::SceneRuntime::Get().Destroy(copy->GetGameObject());
    }
}

// An empty or unset hand counts as a rifle. The result refers to a member, so it is valid as long
// as this object is.
const std::string& HeroFigure::GripClip() const {
    const engine::Transform* point = hand.TryGet();
    const engine::Transform* held = point && point->ChildCount() > 0 ? point->GetChild(0) : nullptr;
    const bool pistol = held && held->GetGameObject()->GetComponent<Pistol>();
    return pistol ? pistolClip : rifleClip;
}

void HeroFigure::OnFrame() {
    auto* animation = GetGameObject()->GetComponent<engine::Animation>();
    if (!animation) return;
    const std::string& clip = GripClip();
    // The fade starts only when the wanted clip is not playing yet; otherwise it would begin anew
    // on each frame. If the clip is not in the animation, the present pose goes on.
    if (animation->FindState(clip) && !animation->IsPlaying(clip)) animation->CrossFade(clip, fadeSeconds);
}
