#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/RegisterAnimationTypes.h"
#include "engine/render/RenderFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"

using namespace engine;

namespace {

const Color kSkin = Color::Hex(0xD8A070);
const Color kShirt = Color::Hex(0x3060C0);
const Color kTrousers = Color::Hex(0x303030);
const Color kSky = Color::Hex(0xB8C8D8);

/// One part of a box figure: an object whose box hangs from or rises above its pivot.
struct Part {
    Ref<GameObject> object;
    Vec3 size;
    Vec3 offset;
    Color color;
};

KeyTrack<Quat> Swing(Vec3 axis, float degrees) {
    KeyTrack<Quat> track;
    for (int i = 0; i <= 4; ++i) {
        const float swing = i == 1 ? degrees : i == 3 ? -degrees : 0;
        track.Add(float(i) * 0.25f, Euler(axis * swing));
    }
    return track;
}

class PosedFigures : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        RegisterAnimationTypes();
        walk->SetWrapMode(WrapMode::Loop);
        walk->SetRotationCurve("legR", Swing(Vec3(1, 0, 0), 30));
        walk->SetRotationCurve("legL", Swing(Vec3(1, 0, 0), -30));
        walk->SetRotationCurve("armL", Swing(Vec3(1, 0, 0), 25));
        walk->SetRotationCurve("armR", Swing(Vec3(1, 0, 0), -25));
        KeyTrack<Quat> raise;
        raise.Add(0, Euler(Vec3(0, 0, 150)));
        raise.Add(1, Euler(Vec3(0, 0, 150)));
        wave->SetRotationCurve("armR", raise);
        wave->SetRotationCurve("legR", raise);  // Masked away below.
    }

    /// A figure of seven boxes standing at `x`, its parts added to `parts`.
    Animation* Figure(float x) {
        auto root = GameObject::Create("figure");
        root->GetTransform()->SetLocalPosition(Vec3(x, -1, 6));
        const auto add = [&](const char* name, GameObject* parent, Vec3 at, Vec3 size, Vec3 offset, Color color) {
            auto part = GameObject::Create(name);
            part->GetTransform()->SetParent(parent->GetTransform(), false);
            part->GetTransform()->SetLocalPosition(at);
            parts.push_back({part, size, offset, color});
            return part.Get();
        };
        GameObject* hips = add("hips", root.Get(), {0, 1, 0}, {0.4f, 0.15f, 0.2f}, {}, kTrousers);
        GameObject* spine = add("spine", hips, {0, 0.075f, 0}, {0.4f, 0.6f, 0.2f}, {0, 0.3f, 0}, kShirt);
        add("head", spine, {0, 0.6f, 0}, {0.22f, 0.25f, 0.22f}, {0, 0.15f, 0}, kSkin);
        add("armR", spine, {0.26f, 0.55f, 0}, {0.1f, 0.55f, 0.1f}, {0, -0.275f, 0}, kSkin);
        add("armL", spine, {-0.26f, 0.55f, 0}, {0.1f, 0.55f, 0.1f}, {0, -0.275f, 0}, kSkin);
        add("legR", hips, {0.1f, -0.05f, 0}, {0.14f, 0.9f, 0.14f}, {0, -0.45f, 0}, kTrousers);
        add("legL", hips, {-0.1f, -0.05f, 0}, {0.14f, 0.9f, 0.14f}, {0, -0.45f, 0}, kTrousers);
        auto* animation = root->AddComponent<Animation>();
        animation->AddClip(walk);
        const auto waving = animation->AddClip(wave);
        waving->SetLayer(1);
        waving->AddMixingTransform(spine->GetTransform());
        return animation;
    }

    void Draw() {
        frame.environment.light.direction = Normalized(Vec3(0.3f, -0.5f, 1));
        for (const Part& p : parts) {
            Add(MakeBox(p.size), MakeMaterial("Diffuse", p.color),
                p.object->GetTransform()->LocalToWorld() * Trs(p.offset, kNoRotation));
        }
    }

    SceneRuntime runtime{{.simulatedClock = true}};
    std::shared_ptr<AnimationClip> walk = std::make_shared<AnimationClip>("walk");
    std::shared_ptr<AnimationClip> wave = std::make_shared<AnimationClip>("wave");
    std::vector<Part> parts;
};

}  // namespace

TEST_F(PosedFigures, EachFigureShowsItsOwnMomentOfTheWalkAndTheWaveRaisesOnlyTheArm) {
    CameraView& camera = AddCamera(kSky);
    camera.position = Vec3(0, 0, 1.5f);
    camera.fieldOfView = 45;
    // Four figures a quarter of a stride apart; the last two wave with the upper body as they walk.
    for (int i = 0; i < 4; ++i) {
        Animation* figure = Figure(-2.4f + 1.6f * float(i));
        figure->Play("walk");
        figure->GetState("walk")->SetTime(0.25f * float(i));
        if (i >= 2) figure->Play("wave");
        figure->Sample();
    }
    const std::size_t perFigure = 7;
    const auto partOf = [&](int figure, const char* name) {
        for (std::size_t k = 0; k < perFigure; ++k) {
            const Part& p = parts[std::size_t(figure) * perFigure + k];
            if (p.object->GetName() == name) return p.object->GetTransform();
        }
        return static_cast<Transform*>(nullptr);
    };
    Draw();
    const Image image = RenderImage();
    Save(image, "posed_figures");

    // A quarter into the stride the right foot is forward (+z) and the left back; three quarters in, the reverse.
    const float footR1 = TransformPoint(partOf(1, "legR")->LocalToWorld(), Vec3(0, -0.9f, 0)).z;
    const float footL1 = TransformPoint(partOf(1, "legL")->LocalToWorld(), Vec3(0, -0.9f, 0)).z;
    const float footR3 = TransformPoint(partOf(3, "legR")->LocalToWorld(), Vec3(0, -0.9f, 0)).z;
    EXPECT_LT(footR1, 6 - 0.3f);
    EXPECT_GT(footL1, 6 + 0.3f);
    EXPECT_GT(footR3, 6 + 0.3f);
    // The waving hand is up beside the head, where the picture shows skin; the masked-out leg still walks.
    const Vec3 hand = TransformPoint(partOf(2, "armR")->LocalToWorld(), Vec3(0, -0.5f, 0));
    const Vec3 shoulder = partOf(2, "armR")->GetPosition();
    EXPECT_GT(hand.y, shoulder.y + 0.3f);
    const Color32 atHand = PixelAt(image, hand);
    EXPECT_GT(int(atHand.r), int(atHand.b) + 30) << "skin, however lit";
    EXPECT_NEAR(ToEuler(partOf(2, "legR")->GetLocalRotation()).z, 0, 1e-3f);
    // The figure that only walks has its arm down at its side, with the sky where the other's hand is.
    const Vec3 sameSpot = hand - Vec3(1.6f, 0, 0);
    EXPECT_LT(ColorDistance(PixelAt(image, sameSpot), ToColor32(kSky)), 40);
}
