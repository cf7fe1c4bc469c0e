/*
 * Ties the mission HUD's widgets to the running mission, its player and the event bus. Init builds
 * the panel, subscribes to the bus and fills the PlayerServices hooks; Destroy takes all of that
 * back along with the counter's listener. Reset restarts time and ambience, binds the target
 * counter, refreshes the power-ups and puts away the parts that should not show yet. Presses,
 * drags and clicks look the player up afresh and change its state or use a skill. The push and pop
 * steps wrap the screen's transitions and stop game time on the way out.
 */
#include "screens/hud/PlayingState.h"

#include <exception>

#include "core/Logger.h"
#include "core/device/SysInfoManager.h"
#include "core/handler/Handler.h"
#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "data/context/GameContextBoolExpression.h"
#include "data/records/Records.h"
#include "data/records/SpawnInfo.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Tweener.h"
#include "framework/PellamVantor.h"
#include "framework/scenes/SceneParams.h"
#include "framework/startup/Global.h"
#include "gameplay/player/AbsGun.h"
#include "gameplay/player/InputPlayerController.h"
#include "gameplay/player/PlayerServices.h"
#include "gameplay/player/PlayerZoom.h"
#include "gameplay/player/RoduzaRifle.h"
#include "gameplay/player/Skills.h"
#include "gameplay/player/Wanted.h"
#include "missions/GameManager.h"
#include "platform/analytics/AnalyticsLogger.h"
#include "screens/bases/Screens.h"
#include "screens/result/ResultHelpers.h"
#include "ui/manager/WidgetManager.h"
#include "ui/tweens/UITweens.h"
#include "world/sound/SoundOperator.h"

namespace {

// Names of objects in the panel. The input handlers compare a touched object's name with them and
// Child looks parts up by them, so they must match the panel exactly.
constexpr const char* kRotateView = "playing_rotateview";
constexpr const char* kFire = "play_01_firebtn01";
constexpr const char* kReload = "play_01_change01";
constexpr const char* kSlowFrame = "play_01_slowmotion01";
constexpr const char* kSlow = "play_01_slowmotion01p";
constexpr const char* kSkills = "play_01_panelskill01";
// The same name in each of the three power-up groups; only the parent tells the buttons apart.
constexpr const char* kSkillButton = "play_01_skilbtn01";
constexpr const char* kSkillReady = "bn_skill_01";
constexpr const char* kSkillUsed = "bn_skill_01_P";

/// The three power-up groups, in the order of their buttons 1 to 3.
struct PowerUpSlot {
    // The path from the panel down to the group. OnClick compares the name of a button's parent
    // with its last part, so the two must be changed together.
    const char* group;
    // The item whose name and count the group shows.
    const char* itemId;
};
constexpr PowerUpSlot kPowerUps[] = {
    {"play_01_panelskill01/play_01_skill01P", "item05"},
    {"play_01_panelskill01/play_01_skill02P", "item04"},
    {"play_01_panelskill01/play_01_skill03P", "item06"},
};

/// The tutorial each guided mission starts on the HUD.
struct MissionTutorial {
    const char* missionId;
    const char* step;
};
constexpr MissionTutorial kTutorials[] = {
    {"MissionInfo_01", "Mission1Zoom"},
    {"MissionInfo_08", "SkillEagleEye"},
    {"MissionInfo_12", "SkillExplodeBullet"},
    {"MissionInfo_13", "SkillUnlimitCart"},
};

/// The scope layer's pictures, which the weapons' bake draws as plain textures.
struct ScopePicture {
    const char* path;
    const char* texture;
};
constexpr ScopePicture kScopePictures[] = {
    {"playing_scope/lens", "ui/scope_roduza"},
    {"playing_crossroduza", "ui/crosshair_roduza"},
    {"playing_crossassault", "ui/crosshair_assault"},
};

const engine::Color kYellow{1, 0.9216f, 0.0157f, 1};
const engine::Color kRed{1, 0, 0, 1};

// The search goes on behind the inserted text, so a replacement that contains the token itself is
// not replaced again. The token must not be empty: an empty string is found at every position and
// the loop would not end.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

/// A whole number read from the start of a text, if it holds one and nothing else.
std::optional<int> WholeNumber(const std::string& text) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        // stoi stops at the first character that does not belong to the number: "12" uses 2 of 2
        // characters and gives 12, "12a" uses 2 of 3 and gives nothing. Text without a leading
        // number, or a number too big for an int, makes it throw, which ends as nothing too.
        if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::shared_ptr<MissionInfo> PlayedMission() {
    auto param = Global::GetSceneParam<PlayingSceneParam>("Playing");
    return param ? param->missionInfo : nullptr;
}

Wanted* FindWanted() {
    for (engine::GameObject* root : engine::SceneRuntime::Get().Roots()) {
        if (auto* wanted = root->GetComponentInChildren<Wanted>(true)) return wanted;
    }
    return nullptr;
}

bool MissionHasWanted() {
    GameManager* manager = GameManager::TryInstance();
    // A mission has a photo when the manager's `wanted` callback is set. Having no manager counts
    // as having no photo.
    return manager && manager->wanted;
}

}  // namespace

// The mission manager's own controller comes first; the current one steps in when there is no
// manager or it holds no controller. The result can be null, so check it before use.
InputPlayerController* MissionPlayer() {
    if (GameManager* manager = GameManager::TryInstance(); manager && manager->playerController) {
        return manager->playerController;
    }
    return InputPlayerController::Current();
}

void HideWantedPhoto() {
    if (!MissionHasWanted()) return;
    if (Wanted* wanted = FindWanted()) wanted->Hide();
}

void ShowWantedPhoto() {
    if (!MissionHasWanted()) return;
    if (Wanted* wanted = FindWanted()) {
        wanted->Show();
    } else {
        // No photo is in the scene yet, so the mission's callback is run instead. MissionHasWanted
        // has just established that both the manager and the callback exist, which is why neither
        // is checked again.
        GameManager::TryInstance()->wanted();
    }
}

// "Guards", 2 and 5 give "Guards([ff0000]2/5[-])". The description goes in first, so a {1} or {2}
// inside it would be filled by the later passes as well.
std::string PlayingState::CounterText(const std::string& description, int count, int target) {
    std::string text = kCounterFormat;
    text = Replace(text, "{0}", description);
    text = Replace(text, "{1}", std::to_string(count));
    return Replace(text, "{2}", std::to_string(target));
}

void PlayingState::Init() {
    panel = WidgetCompHolder::Make(kPanel, {0.5f, 0.5f}, {1, 1});
    AddCompHolder(panel);
    for (const ScopePicture& picture : kScopePictures) {
        // A picture whose widget is not in the panel is skipped.
        if (auto* widget = panel->GetComponent<engine::TextureWidget>(picture.path)) {
            widget->texture = engine::Resources::Load<engine::Texture>(picture.texture);
        }
    }
    // The slider places its thumb; the thumb's anchor is there for the tutorial to move. A mission starts with
    // the scope down.
    if (auto* thumb = panel->GetComponent<engine::Anchor>("playing_zoom/playing_zoomthumb")) thumb->SetEnabled(false);
    if (auto* slider = panel->GetComponent<engine::Slider>("playing_zoom")) slider->SetValue(0);
    Subscribe(true);
    WirePlayer(true);
    // This background hangs on the shared widget root and not on the HUD's panel, so it has to be
    // switched off separately.
    if (WidgetManager* manager = WidgetManager::TryInstance()) {
        if (engine::Transform* root =
                manager->widgetRootHolder ? manager->widgetRootHolder->go->GetTransform() : nullptr) {
            if (engine::Transform* bg = root->Find("bgpanel")) bg->GetGameObject()->SetActive(false);
        }
    }
}

void PlayingState::Destroy() {
    AbsRoduzaPanelState::Destroy();
    Subscribe(false);
    WirePlayer(false);
    // An empty key means that BindCounter left no listener behind. Otherwise the listener comes
    // off by the same pair of object and method it was registered with.
    if (!targetKey.empty()) {
        if (GameContext* context = GameContext::TryInstance()) {
            auto self = std::static_pointer_cast<PlayingState>(shared_from_this());
            context->UnregisterKvListener<int>(targetKey, {self, &PlayingState::OnTargetKey});
        }
    }
}

void PlayingState::Subscribe(bool on) {
    PellamVantor* vantor = PellamVantor::TryInstance();
    if (!vantor) return;
    // shared_from_this works only once a shared_ptr owns the screen, so this cannot be called from
    // a constructor. Unregistering builds its actions anew, so they must name the same object and
    // methods as those registered; a new event needs a line in both branches below.
    auto self = std::static_pointer_cast<PlayingState>(shared_from_this());
    const IBus::Action<std::shared_ptr<ItemInfo>> item{self, &PlayingState::OnItemInfo};
    const IBus::Action<HeadShotEvent> headShot{self, &PlayingState::OnHeadShotEvent};
    const IBus::Action<NpcWarningEvent> warning{self, &PlayingState::OnNpcWarningEvent};
    const IBus::Action<HidePlayingEvent> hide{self, &PlayingState::OnHidePlayingEvent};
    const IBus::Action<SoccerGoalEvent> goal{self, &PlayingState::OnSoccerGoalEvent};
    const IBus::Action<SoccerOutEvent> out{self, &PlayingState::OnSoccerOutEvent};
    if (on) {
        vantor->EventRegister(item);
        vantor->EventRegister(headShot);
        vantor->EventRegister(warning);
        vantor->EventRegister(hide);
        vantor->EventRegister(goal);
        vantor->EventRegister(out);
    } else {
        vantor->EventUnregister(item);
        vantor->EventUnregister(headShot);
        vantor->EventUnregister(warning);
        vantor->EventUnregister(hide);
        vantor->EventUnregister(goal);
        vantor->EventUnregister(out);
    }
}

// Fills or clears the hooks through which the player's code reaches the interface. PlayerServices
// is shared and is not destroyed with the HUD, so each hook set further down needs its null here.
void PlayingState::WirePlayer(bool on) {
    PlayerServices& services = PlayerServices::Get();
    if (!on) {
        services.hideWanted = nullptr;
        services.resetExplodeButton = nullptr;
        services.markSkillUsed = nullptr;
        services.holdBreathRing = nullptr;
        services.lockUi = nullptr;
        services.setDragAreaDepth = nullptr;
        services.offerPowerUp = nullptr;
        services.uiBusy = nullptr;
        return;
    }
    // The hooks hold the screen weakly: a mission that outlives its HUD finds them doing nothing.
    const std::weak_ptr<PlayingState> weak = std::static_pointer_cast<PlayingState>(shared_from_this());
    const auto skillSprite = [weak](int skill, const char* sprite) {
        auto self = weak.lock();
        if (!self || skill < 1 || skill > 3) return;
        // Skills count from 1, as the buttons do: skill 2 is kPowerUps[1], so the path is
        // play_01_panelskill01/play_01_skill02P/play_01_skilbtn01. Numbers outside 1 to 3 have
        // been turned away above.
        const std::string path = std::string(kPowerUps[skill - 1].group) + "/" + kSkillButton;
        if (engine::GameObject* button = self->Child(path)) {
            if (auto* image = button->GetComponent<engine::ImageButton>()) {
                // All three looks change together, or hovering or pressing would bring the former
                // picture back.
                image->normalSprite = image->hoverSprite = image->pressedSprite = sprite;
                image->Refresh();
            } else if (auto* s = button->GetComponent<engine::Sprite>()) {
                s->spriteName = sprite;
            }
        }
    };
    services.hideWanted = [] { HideWantedPhoto(); };
    services.markSkillUsed = [skillSprite](int skill) { skillSprite(skill, kSkillUsed); };
    // Skill 2 is the group for which OnClick uses ExplodeBulletSkill.
    services.resetExplodeButton = [skillSprite] { skillSprite(2, kSkillReady); };
    services.holdBreathRing = [weak](float from, float to, float seconds) {
        auto self = weak.lock();
        engine::GameObject* slow = self ? self->Child(kSlow) : nullptr;
        auto* tween = slow ? slow->GetComponent<TweenProgress>() : nullptr;
        if (!tween) return;
        // The new range and duration go in before the rewind, so that the ring starts from this
        // call's values and not from those of the last breath.
        tween->from = from;
        tween->to = to;
        tween->duration = seconds;
        tween->ResetToBeginning();
        tween->SetEnabled(true);
        tween->PlayForward();
    };
    services.lockUi = [](bool locked) {
        if (WidgetManager* manager = WidgetManager::TryInstance()) manager->SetLocked(locked);
    };
    services.setDragAreaDepth = [weak](int depth) {
        auto self = weak.lock();
        engine::GameObject* area = self ? self->Child(kRotateView) : nullptr;
        if (auto* widget = area ? area->GetComponent<engine::Widget>() : nullptr) widget->depth = depth;
    };
    services.offerPowerUp = [](const std::string& itemId) { Screens::Next("PowerUpsBuyState", {itemId}); };
    // No widget manager counts as busy, and so does any other screen being current, such as the
    // pause screen or the power-up offer.
    services.uiBusy = [] {
        WidgetManager* manager = WidgetManager::TryInstance();
        return !manager || manager->IsLocked() || Screens::CurrentKey() != "PlayingState";
    };
}

// The HUD's "last" screen is the pause screen, so Screens::Last opens the pause from here.
std::shared_ptr<IUIState> PlayingState::GetLastState() const {
    return WidgetManager::Instance().GetState("PauseState");
}

// Gives null when there is no panel, when the panel has no object, or when the path leads nowhere;
// callers must check.
engine::GameObject* PlayingState::Child(const std::string& path) const {
    return panel && panel->go ? panel->go->FindChild(path) : nullptr;
}

void PlayingState::SetActive(const std::string& path, bool active) {
    if (engine::GameObject* child = Child(path)) child->SetActiveRecursively(active);
}

void PlayingState::Reset(const UIMessages&) {
    // The ambience that the pause screen held plays on.
    PellamVantor::Instance().EventPost(SoundOperator::OperatorType::Continue);
    engine::Time::SetTimeScale(1);
    // OnHidePlayingEvent switches the panel's object off, so a HUD that is shown again must switch
    // it back on.
    if (panel && panel->go) panel->go->SetActive(true);
    if (const std::shared_ptr<MissionInfo> mission = PlayedMission()) {
        targetDes = OneLine(mission->description);
        targetLabel = engine::Ref<engine::Label>(panel->GetComponent<engine::Label>("play_01_target01"));
        SetSkillLayout(mission->ID, mission->weapon_type);
        BindCounter(*mission);
    }
    // Passes the present items through the bus event's own handler, so that names and counts are
    // right before any item changes.
    for (const PowerUpSlot& slot : kPowerUps) OnItemInfo(GameData::Instance().GetItemInfo(slot.itemId));
    HideWantedPhoto();
    for (const char* marker : {"headshot", "warning", "tips_goal", "tips_out"}) SetActive(marker, false);
    RestoreScopeLayer();
    // Last, so that the lesson's copy of a control shows it as the HUD now draws it, power-up counts and all.
    if (const std::shared_ptr<MissionInfo> mission = PlayedMission()) {
        for (const MissionTutorial& tutorial : kTutorials) {
            if (mission->ID == tutorial.missionId) Screens::StartTutorial(tutorial.step);
        }
    }
}

void PlayingState::RestoreScopeLayer() {
    // Showing the screen switched every part on; the scope layer shows again what the gun's state asks for.
    PlayerZoom* zoom = PlayerZoom::TryInstance();
    if (!zoom) return;
    for (const engine::Ref<engine::GameObject>& part : {zoom->deadglass, zoom->reloading, zoom->reloadingbg}) {
        if (engine::GameObject* live = part.TryGet()) live->SetActive(false);
    }
    zoom->HideAssault();
    zoom->HideRoduzaScope();
    InputPlayerController* player = MissionPlayer();
    AbsGun* gun = player ? player->gun.TryGet() : nullptr;
    // All scope parts are down by now, and the gun decides what returns. Without a gun the cross
    // goes off too. A RoduzaRifle gets its scope back only while the player is aiming, and any
    // other gun swaps the cross for the assault sight.
    if (!gun) {
        if (engine::GameObject* cross = zoom->corssFireRoduza.TryGet()) cross->SetActive(false);
    } else if (dynamic_cast<RoduzaRifle*>(gun)) {
        if (player->CurrentState() == PlayerState::Aim) zoom->ShowRoduzaScope();
    } else {
        if (engine::GameObject* cross = zoom->corssFireRoduza.TryGet()) cross->SetActive(false);
        zoom->ShowAssault();
    }
}

void PlayingState::SetSkillLayout(const std::string& missionId, int weaponType) {
    // The id is looked for as plain text inside the list: "MissionInfo_01" is found and hides the
    // skills, "MissionInfo_04" is not and keeps them. Any fragment of an entry would match as
    // well, so ids must be passed whole.
    const bool skills = std::string(kNoSkillMissions).find(missionId) == std::string::npos;
    // Holding the breath needs both a mission with skills and a weapon of type TYPE_RODUZA; the
    // power-ups need only the first.
    const bool breath = skills && weaponType == MissionInfo::TYPE_RODUZA;
    SetActive(kSkills, skills);
    SetActive(kSlowFrame, breath);
    SetActive(kSlow, breath);
    // The scope shows the hold-breath button as it opens, but only on a mission that has one.
    if (PlayerZoom* zoom = PlayerZoom::TryInstance()) {
        zoom->slowmotion = engine::Ref<engine::GameObject>(breath ? Child(kSlowFrame) : nullptr);
        zoom->slowmotionP = engine::Ref<engine::GameObject>(breath ? Child(kSlow) : nullptr);
    }
}

void PlayingState::BindCounter(const MissionInfo& mission) {
    GameContext& context = GameContext::Instance();
    auto self = std::static_pointer_cast<PlayingState>(shared_from_this());
    const GameContext::KvListener<int> listener{self, &PlayingState::OnTargetKey};
    // Reset can run more than once for the same screen. The listener leaves the old key before a
    // new one is chosen, or it would stay registered twice or on a key no longer counted.
    if (!targetKey.empty()) context.UnregisterKvListener<int>(targetKey, listener);
    if (mission.type == MissionInfo::TYPE_DAILY || mission.type == MissionInfo::TYPE_EVENT) {
        const GameContextBoolExpression& win = GameContextBoolExpression::Get(mission.win_trigger);
        targetKey = win.GameContextKeys().empty() ? std::string() : win.GameContextKeys()[0];
        // The target is the win expression's second value, if that is a whole number: "5" gives 5.
        // With a word there, or fewer than two values, a daily mission gets 0 and an event mission
        // 1.
        const std::optional<int> number = win.Values().size() > 1 ? WholeNumber(win.Values()[1]) : std::optional<int>();
        if (mission.type == MissionInfo::TYPE_DAILY) {
            targetValue = number.value_or(0);
        } else {
            // At least 1, so an event whose value reads "0" still shows a target of 1.
            targetValue = std::max(1, number.value_or(1));
        }
    } else {
        // Other missions count kills against the spawn rows tagged "Target": three such rows give
        // a target of 3, and none still gives 1.
        targetKey = "og_kill_target_count";
        int targets = 0;
        for (const auto& row : GameData::Instance().GetSpawnInfos(mission.ID)) {
            if (row->tag == "Target") ++targets;
        }
        targetValue = std::max(1, targets);
    }
    // A win expression without keys has nothing to listen to, so the label is left as it is.
    if (targetKey.empty()) return;
    context.RegisterKvListener<int>(targetKey, listener);
    // Called once by hand, so that the label shows the present count without waiting for the first
    // change. The handler ignores the old value, so 0 will do.
    OnTargetKey(targetKey, 0, context.GetKv<int>(targetKey), {});
}

void PlayingState::OnTargetKey(const std::string&, const int&, const int& newValue, const std::vector<engine::Value>&) {
    try {
        if (engine::Label* label = targetLabel.TryGet()) label->text = CounterText(targetDes, newValue, targetValue);
    } catch (const std::exception&) {
        // The counter keeps what it showed.
    }
}

void PlayingState::OnItemInfo(const std::shared_ptr<ItemInfo>& itemInfo) {
    // A null item is ignored, whether it comes from the bus or from Reset's lookup. An item that
    // is not in kPowerUps passes through the loop without effect.
    if (!itemInfo || !panel) return;
    try {
        for (const PowerUpSlot& slot : kPowerUps) {
            if (itemInfo->ID != slot.itemId) continue;
            const std::string group = slot.group;
            if (engine::GameObject* name = Child(group + "/play_01_skilname01")) {
                if (auto* label = name->GetComponent<engine::Label>()) label->text = itemInfo->name;
            }
            if (engine::GameObject* count = Child(group + "/play_01_nub101")) {
                if (auto* label = count->GetComponent<engine::Label>()) label->text = std::to_string(itemInfo->count);
            }
        }
    } catch (const std::exception&) {
    }
}

void PlayingState::OnHeadShotEvent(const HeadShotEvent&) {
    try {
        engine::GameObject* marker = Child("headshot");
        if (!marker) return;
        marker->SetActiveRecursively(true);
        engine::Tweener* labelTween = nullptr;
        engine::Ref<engine::Tweener> bgTween;
        for (const char* part : {"bg", "label"}) {
            engine::GameObject* child = marker->FindChild(part);
            if (!child) continue;
            // Both parts start invisible, so nothing flashes up before their tweens, which may
            // have a delay, begin to fade them.
            if (auto* widget = child->GetComponent<engine::Widget>()) widget->SetAlpha(0);
            if (auto* tween = child->GetComponent<engine::TweenAlpha>()) {
                tween->ResetToBeginning();
                tween->SetEnabled(true);
                tween->PlayForward();
                if (std::string(part) == "bg")
                    bgTween = engine::Ref<engine::Tweener>(tween);
                else
                    labelTween = tween;
            }
        }
        // The wait covers the label's whole tween and a little more: a duration of 0.5 and a delay
        // of 0.2 give 0.8 seconds. Without a label tween it is just 0.1.
        const float wait = labelTween ? labelTween->duration + labelTween->delay + 0.1f : 0.1f;
        // The timer fires after this call has returned, when the panel may be gone. It therefore
        // holds refs, which give null for a destroyed object, and not bare pointers.
        const engine::Ref<engine::GameObject> shown(marker);
        Screens::DelayReal(
            [shown, bgTween] {
                engine::Tweener* tween = bgTween.TryGet();
                engine::GameObject* live = shown.TryGet();
                if (live && tween && tween->IsEnabled()) live->SetActive(false);
            },
            wait);
    } catch (const std::exception&) {
    }
}

void PlayingState::OnNpcWarningEvent(const NpcWarningEvent& event) {
    try {
        engine::GameObject* warning = Child("warning");
        if (!warning) return;
        auto* scale = warning->GetComponent<engine::TweenScale>();
        const bool underAttack = event.content == NpcWarningEvent::C_UNDERATTACK;
        // While the marker is still animating, a further under-attack event ends here, so a burst
        // of hits does not keep restarting the animation. It is not remembered as the last event
        // either.
        if (underAttack && warning->IsActiveInHierarchy() && scale && scale->IsEnabled()) return;
        if (event.show) {
            if (GameManager* manager = GameManager::TryInstance()) manager->Nervous();
            warning->SetActiveRecursively(true);
            auto* content = warning->FindChild("content");
            auto* label = warning->FindChild("label");
            if (auto* text = content ? content->GetComponent<engine::Label>() : nullptr) text->text = event.content;
            for (engine::GameObject* part : {content, label}) {
                if (auto* text = part ? part->GetComponent<engine::Label>() : nullptr) {
                    // Yellow marks being under attack, red any other warning; the icon below
                    // follows the same split.
                    text->color = underAttack ? kYellow : kRed;
                }
            }
            if (auto* icon = warning->FindChild("icon")) {
                if (auto* sprite = icon->GetComponent<engine::Sprite>()) {
                    sprite->spriteName = underAttack ? "warningcion_01" : "warningcion_02";
                }
            }
            if (scale) {
                scale->ResetToBeginning();
                scale->SetEnabled(true);
                scale->PlayForward();
            }
        } else if (!lastNpcWarningEvent || lastNpcWarningEvent->id == event.id) {
            warning->SetActive(false);
        }
        lastNpcWarningEvent = event;
    } catch (const std::exception&) {
    }
}

void PlayingState::ShowTip(const char* path) {
    engine::GameObject* tip = Child(path);
    if (!tip) return;
    tip->SetActiveRecursively(true);
    // Held as a ref, because the tip may be destroyed before its second is over.
    const engine::Ref<engine::GameObject> shown(tip);
    Screens::DelayReal(
        [shown] {
            if (engine::GameObject* live = shown.TryGet()) live->SetActive(false);
        },
        kTipSeconds);
}

void PlayingState::OnSoccerGoalEvent(const SoccerGoalEvent&) {
    try {
        ShowTip("tips_goal");
    } catch (const std::exception&) {
    }
}

void PlayingState::OnSoccerOutEvent(const SoccerOutEvent&) {
    try {
        ShowTip("tips_out");
    } catch (const std::exception&) {
    }
}

void PlayingState::OnHidePlayingEvent(const HidePlayingEvent&) {
    try {
        if (panel && panel->go) panel->go->SetActive(false);
        // The mission's end takes the screen: a dialog still open over the HUD (the power-up offer, opened a
        // moment before the last shot struck) goes first, or the result screen, a panel, would come in over a
        // dialog, do nothing, and leave the player on a screen without a button.
        const auto current = WidgetManager::Instance().CurrentState();
        // Only a dialog whose way back is this very screen is closed; one that leads back
        // elsewhere stays.
        if (std::dynamic_pointer_cast<AbsRoduzaDialogState>(current) && current->GetLastState().get() == this)
            Screens::Last();
    } catch (const std::exception&) {
    }
}

void PlayingState::Drag(engine::Vec2 delta) {
    HideWantedPhoto();
    if (InputPlayerController* player = MissionPlayer()) {
        // Dividing by the dpi makes the finger's travel count and not the pixels: 80 pixels at 160
        // dpi and 160 pixels at 320 dpi both come to 10.
        player->RotateView(delta * kDragFactor / ScreenHelper::GetDpi());
    }
}

void PlayingState::OnDrag(engine::GameObject* go, engine::Vec2 delta) {
    if (go->GetName() == kRotateView) Drag(delta);
}

void PlayingState::OnPress(engine::GameObject* go, bool pressed) {
    if (go->GetName() != kFire) return;
    InputPlayerController* player = MissionPlayer();
    if (!player || !player->fsmMachine) return;
    if (pressed) {
        player->ChangeState(PlayerState::Fire);
        return;
    }
    // Any gun but a RoduzaRifle counts as automatic, and so does having no gun, since the cast of
    // a null pointer gives null.
    const bool automatic = !dynamic_cast<RoduzaRifle*>(player->gun.TryGet());
    // An automatic gun fires for as long as the button is held, so letting go returns to the state
    // before. A RoduzaRifle's shot, once begun, is not cut short by the release.
    if (player->CurrentState() == PlayerState::Fire && automatic) {
        player->LastState();
        return;
    }
    // A Fire asked for while another change still ran must not start after the finger has lifted.
    auto& machine = *player->fsmMachine;
    machine.waitForChangeStates.clear();
    // One the machine has already taken up only waits for the state in hand to finish leaving, a frame: it
    // is this press's own shot, which a press and release between two frames (a quick tap at a low frame
    // rate) must still fire. An automatic gun fires it and then goes back.
    if (machine.changingState && machine.changingState->enumValue == PlayerState::Fire) {
        if (automatic && machine.Current()) machine.ChangeState(machine.CurrentEnum());
    }
}

void PlayingState::OnHover(engine::GameObject* go, bool isOver) {
    // Only the pointer coming onto the fire button matters here, not its leaving. It ends a Fire
    // that is running, and otherwise drops the state changes still waiting, so that none of them
    // starts afterwards.
    if (go->GetName() != kFire || !isOver) return;
    InputPlayerController* player = MissionPlayer();
    if (!player || !player->fsmMachine) return;
    if (player->CurrentState() == PlayerState::Fire) {
        player->LastState();
    } else {
        player->fsmMachine->waitForChangeStates.clear();
    }
}

void PlayingState::OnClick(engine::GameObject* go) {
    AbsRoduzaPanelState::OnClick(go);
    const std::string& name = go->GetName();
    InputPlayerController* player = MissionPlayer();
    if (name == kRotateView) {
        HideWantedPhoto();
    } else if (name == kSlow) {
        if (player) player->UseSkill<HoldBreathSkill>();
    } else if (name == kReload) {
        AbsGun* gun = player ? player->gun.TryGet() : nullptr;
        // A full magazine makes the reload button do nothing.
        if (gun && !gun->IsFull()) player->ChangeState(PlayerState::Reload);
    } else if (name == "play_01_pause01" || name == "play_01_pause01p") {
        Screens::Last();
    } else if (name == kSkillButton && player) {
        // The three buttons share one name, so the group above the clicked one decides which skill
        // is used.
        engine::Transform* parent = go->GetTransform()->GetParent();
        const std::string group = parent ? parent->GetGameObject()->GetName() : std::string();
        if (group == "play_01_skill01P") {
            player->UseSkill<UnlimtCartSkill>();
        } else if (group == "play_01_skill02P") {
            player->UseSkill<ExplodeBulletSkill>();
        } else if (group == "play_01_skill03P") {
            player->UseSkill<EagleEyeSkill>();
        }
    }
    // Reached for handled and unhandled names alike, so clicks without an effect are logged too.
    AnalyticsLogger::Instance().btn_Play(name);
}

engine::Routine PlayingState::ExitThenStopC(std::shared_ptr<IUIState> other) {
    // A reload under way is broken off to Idle while time still runs, so that the player is not
    // left frozen halfway through it.
    if (InputPlayerController* player = MissionPlayer(); player && player->CurrentState() == PlayerState::Reload) {
        player->InterruptState(PlayerState::Idle);
    }
    // Time stops before the exit begins, so the mission already stands still while the HUD is
    // leaving.
    engine::Time::SetTimeScale(0);
    co_yield ExitC(std::move(other));
}

engine::Routine PlayingState::EnterThenRestartC(std::shared_ptr<IUIState> other, UIMessages messages) {
    // Read before `other` is moved into EnterC on the next line; after that it can no longer be
    // asked for its key.
    const bool fromPowerUps = other && other->Key() == "PowerUpsBuyState";
    co_yield EnterC(std::move(other), std::move(messages));
    // Leaving the HUD for the offer set the time scale to 0. It is set to 1 here once the entry
    // has finished, whatever the transition did to it meanwhile.
    if (fromPowerUps) engine::Time::SetTimeScale(1);
}

engine::Routine PlayingState::PushInStep(std::shared_ptr<IUIState> state, UIMessages messages) {
    return EnterC(std::move(state), std::move(messages));
}

// Only the way back into the HUD checks for the power-up offer; a fresh push enters plainly.
engine::Routine PlayingState::PopInStep(std::shared_ptr<IUIState> state, UIMessages messages) {
    return EnterThenRestartC(std::move(state), std::move(messages));
}

// Leaving for a pushed screen and being popped take the same path, so neither leaves game time
// running behind the next screen.
engine::Routine PlayingState::PushOutStep(std::shared_ptr<IUIState> state, UIMessages) {
    return ExitThenStopC(std::move(state));
}

engine::Routine PlayingState::PopOutStep(std::shared_ptr<IUIState> state, UIMessages) {
    return ExitThenStopC(std::move(state));
}
