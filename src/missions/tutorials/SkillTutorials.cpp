/*
 * Teaches a power-up in a single step, with a shared flow in the base class and three small
 * subclasses that supply the panel, the text and the skill. OnStart builds the overlay around a
 * copy of the skill panel, OnClick uses the skill and ends the step, and OnEnd hides the overlay.
 * The subclasses reach the player through the current mission, which may be absent.
 */
#include "missions/tutorials/SkillTutorials.h"

#include "data/context/GameContext.h"
#include "engine/scene/GameObject.h"
#include "gameplay/player/InputPlayerController.h"
#include "gameplay/player/PlayerServices.h"
#include "gameplay/player/Skills.h"
#include "missions/GameManager.h"
#include "missions/tutorials/MissionTutorials.h"

namespace {

constexpr const char* kSkillButton = "play_01_skilbtn01";

InputPlayerController* Player() {
    GameManager* mission = GameManager::TryInstance();
    return mission ? mission->playerController : nullptr;
}

// Does nothing without a player; OnClick still goes on to end the step.
template <class TSkill>
void Use() {
    if (InputPlayerController* player = Player()) player->UseSkill<TSkill>();
}

}  // namespace

void AbsSkillTutorial::OnStart() {
    AbsRoduzaTutorial::OnStart();
    RoduzaTutorialManager& overlay = Manager();
    overlay.Show();
    overlay.ShowText(Text());
    const std::string path = std::string(MissionTutorial::kSkills) + "/" + Panel();
    engine::GameObject* panel = MissionTutorial::HudControl(path);
    if (!panel) {
        // Without the button to press, the dimmed overlay would only be in the way.
        overlay.StopTutorial();
        // StopTutorial does not leave this method, and the calls below need a real panel.
        return;
    }
    Copy(panel);
    overlay.ShowGuide(panel, -135);
}

void AbsSkillTutorial::OnClick(engine::GameObject* go, engine::Value) {
    // The whole panel is copied, so a tap may come from another control in it; only the button
    // counts.
    if (!go || go->GetName() != kSkillButton) return;
    UseSkill();
    EndTutorial();
    PlayerServices::Get().PlaySound("button", false);
}

void AbsSkillTutorial::OnEnd() {
    AbsRoduzaTutorial::OnEnd();
    Manager().Hide();
}

std::string SkillEagleEye::Text() const {
    return GameContext::Instance().txt_itemtutorial_01();
}

void SkillEagleEye::UseSkill() {
    Use<EagleEyeSkill>();
    GameManager* mission = GameManager::TryInstance();
    const auto& hideWanted = PlayerServices::Get().hideWanted;
    // hideWanted is an optional hook, so it is tested before the call.
    if (mission && mission->wanted && hideWanted) hideWanted();
}

std::string SkillExplodeBullet::Text() const {
    return GameContext::Instance().txt_itemtutorial_02();
}

void SkillExplodeBullet::UseSkill() {
    Use<ExplodeBulletSkill>();
}

std::string SkillUnlimitCart::Text() const {
    return GameContext::Instance().txt_itemtutorial_03();
}

void SkillUnlimitCart::UseSkill() {
    Use<UnlimtCartSkill>();
}
