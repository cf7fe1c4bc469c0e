/*
 * Shows the gun camera's picture as a widget that can grow to the whole screen and be dragged to
 * turn the view. Make stores the normal offset and size before Init; Toggle animates between these
 * and full screen, and Reset jumps back to them. The texture belongs to the shared GunCamera, so
 * this part only points its widget at it, and drags go straight to that camera.
 */
#include "screens/parts/WeaponTextureHolder.h"

#include "engine/render/RenderTexture.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Widget.h"
#include "screens/bases/Screens.h"
#include "screens/parts/GunCamera.h"
#include "screens/parts/WeaponDetailHolder.h"
#include "ui/tweens/UITweens.h"

std::shared_ptr<WeaponTextureHolder> WeaponTextureHolder::Make(engine::Vec2 offset, engine::Vec2 size, bool canToggle) {
    auto part = std::make_shared<WeaponTextureHolder>();
    part->prefabName = kTemplate;
    part->relativeOffset = offset;
    part->relativeSize = size;
    part->canToggle = canToggle;
    part->Init();
    return part;
}

void WeaponTextureHolder::Init() {
    WidgetCompHolder::Init();
    if (!go) return;
    // The tweens only run when the part is tapped.
    if (auto* tween = go->GetComponent<TweenAnchor>()) tween->SetEnabled(false);
    if (auto* tween = go->GetComponent<TweenStretch>()) tween->SetEnabled(false);
    ShowTexture();
}

void WeaponTextureHolder::ShowTexture() {
    auto* texture = GetComponent<engine::TextureWidget>(kTexture);
    if (!texture) return;
    // The first part to need the picture has the camera set its resolution; later ones reuse the
    // texture. It is read after that call, so the widget does not get the empty one.
    GunCamera& camera = GunCamera::Instance();
    if (!camera.renderTexture) camera.SetResolution(GunCamera::ResolutionFactor(0, 0));
    texture->texture = camera.renderTexture;
}

void WeaponTextureHolder::SetDepth(int depth) {
    if (auto* panel = go ? go->GetComponent<engine::Panel>() : nullptr) panel->depth = depth;
}

void WeaponTextureHolder::Reset() {
    fullScreen = false;
    if (!go) return;
    // The tweens stop before the offset and size are restored, or one still running would
    // overwrite them in the next frame. The casts give both a common type for the list, and a
    // missing tween stays null.
    for (auto* tween : {static_cast<engine::Tweener*>(go->GetComponent<TweenAnchor>()),
                        static_cast<engine::Tweener*>(go->GetComponent<TweenStretch>())}) {
        if (tween) tween->SetEnabled(false);
    }
    if (auto* anchor = go->GetComponent<engine::Anchor>()) anchor->relativeOffset = relativeOffset;
    if (auto* stretch = go->GetComponent<engine::Stretch>()) stretch->relativeSize = relativeSize;
    SetDepth(kDepth);
    ShowTexture();
}

void WeaponTextureHolder::Toggle() {
    fullScreen = !fullScreen;
    auto* anchorTween = go ? go->GetComponent<TweenAnchor>() : nullptr;
    auto* stretchTween = go ? go->GetComponent<TweenStretch>() : nullptr;
    if (!anchorTween || !stretchTween) return;
    const engine::Vec2 whole{1, 1}, centre{0.5f, 0.5f};
    const float seconds = fullScreen ? kGrowSeconds : kShrinkSeconds;
    // Growing runs from the part's own place to the centre at full size, and shrinking takes the
    // same way back. A part of size 0.6 by 0.5 grows to 1 by 1.
    anchorTween->from = fullScreen ? relativeOffset : centre;
    anchorTween->to = fullScreen ? centre : relativeOffset;
    stretchTween->from = fullScreen ? relativeSize : whole;
    stretchTween->to = fullScreen ? whole : relativeSize;
    for (engine::Tweener* tween :
         {static_cast<engine::Tweener*>(anchorTween), static_cast<engine::Tweener*>(stretchTween)}) {
        tween->duration = seconds;
        tween->PlayForward();
        // The ends have just been swapped, so each tween must restart from its new beginning; one
        // that had run to its end would otherwise have nothing left to play.
        tween->ResetToBeginning();
    }
    // Growing lifts the panel at once so that it covers its neighbours from the first frame.
    // Shrinking keeps it on top until the animation is over, or they would show through a picture
    // that is still large.
    if (fullScreen) {
        SetDepth(kFullScreenDepth);
    } else {
        auto self = std::static_pointer_cast<WeaponTextureHolder>(shared_from_this());
        // Held weakly, because the screen may close before the delay ends; the late call then does
        // nothing.
        std::weak_ptr<WeaponTextureHolder> weak = self;
        Screens::DelayReal(
            [weak] {
                if (auto part = weak.lock()) part->SetDepth(kDepth);
            },
            kShrinkSeconds);
    }
}

void WeaponTextureHolder::OnClick(engine::GameObject* clicked) {
    // Taps on other widgets are ignored, as are all taps on a part made with canToggle off.
    if (clicked->GetName() == kTexture && canToggle) Toggle();
}

void WeaponTextureHolder::OnDrag(engine::GameObject* dragged, engine::Vec2 delta) {
    if (dragged->GetName() != kTexture) return;
    // The stage is seen from outside the pivot and the character scene from inside it, so an upward drag
    // must tilt them opposite ways to look the same.
    engine::GameObject* scene = WeaponDetailHolder::sSceneManGo.TryGet();
    const bool inScene = scene && scene->IsActiveInHierarchy();
    // A drag of (10, 4) turns the camera by (10, -4) on the stage and by (10, 4) in the character
    // scene.
    const float dy = inScene ? delta.y : -delta.y;
    GunCamera& camera = GunCamera::Instance();
    camera.Rotate(delta.x, dy);
    // Only the sign of the speed is changed, so the spin follows the horizontal direction of the
    // drag. A purely vertical drag has delta.x of 0 and counts as negative.
    const float speed = std::abs(camera.velocity.y);
    camera.velocity.y = delta.x > 0 ? speed : -speed;
}
