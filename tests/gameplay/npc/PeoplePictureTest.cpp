/*
 * Dresses people from the shipped template, renders them offscreen and judges the result by
 * reading pixels back. `Dressed` builds and wakes a person, the camera is aimed, and `Snap` runs a
 * frame and returns the picture. Checks compare pixels with the sky colour in a corner, or one
 * figure with another, so they need that corner free of figures. Pictures go through `Keep`, which
 * saves them when a folder is set.
 */
#include "core/res/ResManager.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/render/Image.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/SceneDrawer.h"
#include "gameplay/npc/AbsManController.h"
#include "gameplay/npc/OffscreenNpcTest.h"
#include "gameplay/player/PlayerServices.h"
#include "gameplay/player/Skills.h"
#include "missions/SpawnManager.h"

namespace {

/// Dressed people of the shipped template, drawn offscreen as the player would see them from close by.
class PeoplePicture : public OffscreenNpcTest {
protected:
    // The face shot stands 0.9 m from its subject, and a near plane of 5 cm keeps the head from
    // being cut off. The drawer comes last because it needs the renderer made by the base
    // constructor.
    PeoplePicture() : OffscreenNpcTest({50, -30, 0}, {0, 1.2f, -4.2f}, {4, 0, 0}) {
        mainCamera->nearClipPlane = 0.05f;
        drawer = std::make_unique<engine::SceneDrawer>(runtime, *renderer);
    }
    // The drawer was built on the renderer, so it has to go before the base destructor resets
    // that.
    ~PeoplePicture() override { drawer.reset(); }

    // Makes a person from the template, which already carries its controller, so `Spawn` cannot be
    // used. The row must be complete before `WakeUp`, while clothes and prop are loaded onto the
    // woken person. The final entry in `items` lets rules find the person by ID.
    AbsManController& Dressed(const std::string& id, engine::Vec3 at, const std::vector<std::string>& parts,
                              const std::string& prop, const std::string& aiTriggers) {
        engine::GameObject* object = ResManager::Instantiate("items/man/man");
        object->SetActive(false);
        object->GetTransform()->SetPosition(at);
        // Half a turn makes the person face the camera, which stands on the negative z side.
        object->GetTransform()->SetEulerAngles({0, 180, 0});
        auto* person = object->GetComponent<AbsManController>();
        person->spawnInfo = std::make_shared<SpawnInfo>();
        person->spawnInfo->ID = id;
        person->spawnInfo->ai_triggers = aiTriggers;
        person->awake = true;
        person->WakeUp();
        for (const std::string& part : parts) person->LoadDecor(part);
        person->LoadProp(prop);
        items[id] = engine::Ref<AbsSpawnItem>(person);
        return *person;
    }

    // Runs a frame before reading, so camera moves, poses and highlights made since the last one
    // are in the picture.
    engine::Image Snap(const std::string& name) {
        runtime.RunFrame();
        engine::Image picture = renderer->ReadScreen();
        Keep(picture, name);
        return picture;
    }

    /// Holds a person still in `clip` at this fraction of it.
    static void Hold(AbsManController& person, const std::string& clip, float fraction) {
        auto* animation = person.GetGameObject()->GetComponent<engine::Animation>();
        // A failed assertion here leaves only `Hold`; the calling test carries on.
        ASSERT_TRUE(animation);
        // Nothing of the clip before: a clip that moves only the upper body would keep its legs.
        animation->Stop();
        animation->Play(clip);
        const std::shared_ptr<engine::AnimationState> state = animation->GetState(clip);
        // Speed 0 stops the frame run by `Snap` from moving the clip on from the chosen moment.
        state->SetSpeed(0);
        state->SetTime(state->GetLength() * fraction);
        // Applies the pose at once instead of waiting for the next animation update.
        animation->Sample();
    }

    /// How many pixels differ from the picture's top left corner, the clear sky.
    static int Covered(const engine::Image& picture, int x0, int x1) {
        // Row `height - 2` is near the top, so rows count upwards from the bottom.
        const engine::Color32 sky = picture.At(2, picture.height - 2);
        int count = 0;
        for (int y = 0; y < picture.height; ++y) {
            // `x1` is excluded, so neighbouring columns never count the same pixel twice. Any
            // difference from the sky colour counts, however slight.
            for (int x = x0; x < x1; ++x) count += picture.At(x, y) == sky ? 0 : 1;
        }
        return count;
    }

    std::unique_ptr<engine::SceneDrawer> drawer;
};

TEST_F(PeoplePicture, DressedPeopleStandWalkAndAimWithTheirProps) {
    AbsManController& gunman = Dressed("gunman", {-1.2f, 0, 0},
                                       {"npc_M_head_01", "hair_M_02", "clothing_M_upper_outside_03",
                                        "clothing_M_lower_outside_02", "clothing_M_shoes_01", "npc_M_hand_01"},
                                       "pistol_01", "0-HideAndFire:M_pistolaim_stand_01");
    AbsManController& walker =
        Dressed("walker", {0, 0, 0},
                {"npc_M_head_02", "hair_M_05", "clothing_M_upper_inside_02", "clothing_M_lower_outside_05",
                 "clothing_M_shoes_04", "npc_M_hand_02", "clothing_M_hat_02"},
                "", "0-PlayAnimation:npc_M_walk_01");
    AbsManController& caller = Dressed("caller", {1.2f, 0, 0},
                                       {"npc_M_head_01", "hair_M_07", "npc_beard_02", "clothing_M_upper_outside_08",
                                        "clothing_M_lower_outside_09", "clothing_M_shoes_06", "npc_M_hand_01"},
                                       "phone_01", "0-A_M_call_idle_01");
    // Gives the rules with a delay of 0 time to start their states and clips before anything is
    // checked.
    RunSeconds(1.5f);
    // Stops the test before the line below dereferences a missing state machine.
    for (AbsManController* man : {&gunman, &walker, &caller}) ASSERT_TRUE(man->fsmMachine);
    EXPECT_EQ(gunman.fsmMachine->CurrentEnum(), ManState::HideAndFire);
    ASSERT_TRUE(gunman.propGo);
    EXPECT_TRUE(gunman.fireTrans) << "a gun prop's fire point";
    EXPECT_EQ(gunman.fireSoundName, "pistol_shoot_npc");
    // Hanging under the hand is what makes the gun follow the aiming pose.
    EXPECT_TRUE(gunman.propGo->GetTransform()->IsChildOf(gunman.rightHandTrans.Get()));

    // `RunSeconds` has already run the frames, so the screen is read without another one.
    const engine::Image picture = renderer->ReadScreen();
    Keep(picture, "people_states");
    // Each figure covers its own column of the picture: something other than the clear colour at chest height.
    const engine::Color32 sky = picture.At(5, picture.height - 5);
    // These are the x positions given to `Dressed` above and must change with them.
    for (float x : {-1.2f, 0.0f, 1.2f}) {
        const engine::Vec3 screen = engine::Camera::Main()->WorldToScreenPoint({x, 1.25f, 0});
        const engine::Color32 chest = picture.At(int(screen.x), int(screen.y));
        EXPECT_NE(chest, sky) << "no figure at x " << x;
    }
}

TEST_F(PeoplePicture, OutfitsFacesAndClipsReadAsWhatTheyAre) {
    // A line-up of outfits that a briefing tells apart: caps, hats, jackets, beards, glasses and props.
    const struct {
        std::vector<std::string> parts;
        const char* prop;
    } outfits[] = {
        {{"npc_M_head_01", "hair_M_01", "clothing_M_hat_01", "clothing_M_upper_outside_01",
          "clothing_M_lower_outside_01", "clothing_M_shoes_01", "npc_M_hand_01"},
         "briefcase_01"},
        {{"npc_M_head_02", "hair_M_03", "npc_beard_03", "clothing_M_upper_inside_03", "clothing_M_lower_inside_02",
          "clothing_M_shoes_02", "npc_M_hand_02"},
         ""},
        {{"npc_M_head_01", "hair_M_04", "clothing_M_accessory_02", "clothing_M_upper_outside_05",
          "clothing_M_lower_outside_04", "clothing_M_shoes_03", "npc_M_hand_01"},
         "umbrella_01"},
        {{"npc_M_head_02", "hair_M_06", "clothing_M_hat_04", "clothing_M_upper_outside_09",
          "clothing_M_lower_outside_07", "clothing_M_shoes_05", "npc_M_hand_02"},
         "phone_01"},
        // The drop-leg holster rig goes over trousers, as the outfit table wears it.
        {{"npc_M_head_01", "hair_M_08", "npc_beard_07", "clothing_M_upper_inside_08", "clothing_M_lower_inside_04",
          "clothing_M_lower_outside_10", "clothing_M_shoes_07", "npc_M_hand_01"},
         "assault_01"},
        {{"npc_M_head_02", "hair_M_02", "clothing_M_hat_06", "clothing_M_upper_outside_11",
          "clothing_M_lower_inside_05", "clothing_M_shoes_08", "npc_M_hand_02"},
         "knife_01"},
    };
    // Pointers stay valid as the vector grows, because the people belong to the scene and not to
    // it.
    std::vector<AbsManController*> people;
    for (std::size_t i = 0; i < std::size(outfits); ++i) {
        // Six people stand 1 m apart, centred on the origin: x runs from -2.5 to 2.5.
        people.push_back(&Dressed("man" + std::to_string(i), {(float(i) - 2.5f) * 1.0f, 0, 0}, outfits[i].parts,
                                  outfits[i].prop, ""));
    }
    RunSeconds(0.5f);
    Aim({0, 1.1f, -5.2f}, {0, 0.95f, 0}, 40);
    const engine::Image lineUp = Snap("people_lineup");
    // Each of the six stands in its own sixth of the picture.
    for (int i = 0; i < 6; ++i) {
        // Multiplying before dividing keeps the columns gapless: at 640 pixels they start at 0,
        // 106, 213, 320, 426 and 533, and the last ends at 640. At a height of 360, 2500 pixels is
        // about a fifteenth of one column.
        EXPECT_GT(Covered(lineUp, lineUp.width * i / 6, lineUp.width * (i + 1) / 6), 2500) << "outfit " << i;
    }

    // The first face, filling the picture as the narrowest scope shows it.
    const engine::Vec3 face = people[1]->GetTransform()->GetPosition() + engine::Vec3(0, 1.68f, 0);
    // The camera sits 0.9 m in front and 2 cm above the point it looks at, with half the field of
    // view of the line-up.
    Aim(face + engine::Vec3(0, 0.02f, -0.9f), face, 20);
    const engine::Image close = Snap("people_face");
    EXPECT_GT(Covered(close, 0, close.width), close.width * close.height / 3) << "the face fills the view";

    // Strips of the walk, run, shoot and death, five moments of each side by side.
    for (AbsManController* person : people) person->GetGameObject()->SetActive(false);
    std::vector<AbsManController*> strip;
    for (int i = 0; i < 5; ++i) {
        strip.push_back(&Dressed("strip" + std::to_string(i), {(float(i) - 2) * 1.2f, 0, 0}, outfits[0].parts, "", ""));
    }
    // The same five people are posed again for each clip, which is why `Hold` stops the previous
    // one first.
    for (const char* clip : {"npc_M_walk_01", "npc_M_run_01", "npc_M_pistolshoot_stand_01", "npc_M_dead_01"}) {
        for (int i = 0; i < 5; ++i) {
            // Turned side on, so the stride and the fall read across the picture.
            strip[std::size_t(i)]->GetTransform()->SetEulerAngles({0, 90, 0});
            // Dividing by 4 spreads five figures over the whole clip: 0, 0.25, 0.5, 0.75 and 1.
            Hold(*strip[std::size_t(i)], clip, float(i) / 4.0f);
        }
        Aim({0, 1.0f, -6.2f}, {0, 0.8f, 0}, 40);
        const engine::Image picture = Snap(std::string("people_strip_") + clip);
        EXPECT_GT(Covered(picture, 0, picture.width), 8000) << clip;
    }
}

TEST_F(PeoplePicture, TheEagleEyeDrawsTheStandingTargetsHot) {
    // Both wear the same clothes, so a difference in colour at the chest comes from the highlight
    // and not the outfit.
    const std::vector<std::string> outfit{
        "npc_M_head_01",       "hair_M_02",    "clothing_M_upper_outside_03", "clothing_M_lower_outside_02",
        "clothing_M_shoes_01", "npc_M_hand_01"};
    AbsManController& target = Dressed("target", {-0.6f, 0, 0}, outfit, "", "");
    AbsManController& bystander = Dressed("bystander", {0.6f, 0, 0}, outfit, "", "");
    // The tag is the only thing in the rows, apart from the ID, that sets the two apart, and it is
    // in place before the highlight runs.
    target.spawnInfo->tag = SpawnInfo::TAG_TARGET;
    RunSeconds(1.5f);
    SpawnManager& spawner = SpawnManager::Instance();
    // `Dressed` enters people only in the fixture's own map, so the spawner's list is filled by
    // hand before highlighting.
    spawner.spawnItems = {engine::Ref<AbsSpawnItem>(&target), engine::Ref<AbsSpawnItem>(&bystander)};
    const auto& highlight = PlayerServices::Get().highlightTargets;
    ASSERT_TRUE(highlight);
    highlight(EagleEyeSkill::EAGLEEYE_SHADER);
    Aim({0, 1.1f, -4.2f}, {0, 1.0f, 0}, 40);
    const engine::Image picture = Snap("people_eagle_eye");
    // Projects through the main camera as it stands now, so it must be called before the camera is
    // aimed elsewhere; otherwise it would sample the wrong pixel of `picture`.
    const auto chest = [&](const AbsManController& man) {
        const engine::Vec3 at = man.GetTransform()->GetPosition() + engine::Vec3(0, 1.25f, 0);
        const engine::Vec3 screen = engine::Camera::Main()->WorldToScreenPoint(at);
        return picture.At(int(screen.x), int(screen.y));
    };
    // The target glows warm, well above the bystander in the same clothes.
    const engine::Color32 hot = chest(target), plain = chest(bystander);
    EXPECT_GT(int(hot.r), int(plain.r) + 60);
    // Red well above blue shows a warm tint; mere brightening towards white would pass the check
    // above but not this one.
    EXPECT_GT(int(hot.r), int(hot.b) + 80);
}

}  // namespace
