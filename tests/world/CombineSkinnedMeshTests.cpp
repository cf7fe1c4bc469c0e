/*
 * Builds small skinned people out of one-triangle parts, merges them with CombineSkinnedMesh and
 * inspects the renderer that results. Each test hangs the output of Part under a person, calls
 * Combine, runs one frame and only then looks up the merged SkinnedMeshRenderer. The checks follow
 * the data through the merge: vertices and bone slots are appended part by part, textures go into
 * one atlas, and material tints go into vertex colours. The last test covers what several people
 * may share after merging and what must stay their own.
 */
#include <gtest/gtest.h>

#include "core/RegisterCoreTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"
#include "world/RegisterWorldTypes.h"
#include "world/combine/CombineSkinnedMesh.h"

using namespace engine;

namespace {

class CombineTest : public ::testing::Test {
protected:
    CombineTest() {
        // The static local runs the registration once per process, although a new fixture is built
        // for each test.
        static const bool registered = [] {
            RegisterCoreTypes();
            RegisterWorldTypes();
            return true;
        }();
        (void)registered;
    }

    /// A skinned part of one triangle bound to two bones by name, with a texture of its own colour.
    SkinnedMeshRenderer& Part(GameObject& under, const std::string& name, const std::vector<Transform*>& bones,
                              Color32 colour) {
        Ref<GameObject> object = GameObject::Create(name);
        object->GetTransform()->SetParent(under.GetTransform());
        auto mesh = std::make_shared<Mesh>();
        mesh->SetPositions({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
        mesh->SetUv0({{0, 0}, {0, 1}, {1, 0}});
        // Joint numbers index this part's own bones list, not the skeleton. Vertex 0 follows bone
        // 0, and vertices 1 and 2 follow bone 1, each with full weight, so a merge has to renumber
        // them once another part's bones come first.
        mesh->SetSkin({{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}}, {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}});
        mesh->SetSubmeshCount(1);
        mesh->SetIndices(0, {0, 1, 2});
        SkinnedMeshRenderer* renderer = object->AddComponent<SkinnedMeshRenderer>();
        renderer->mesh = mesh;
        auto material = std::make_shared<Material>();
        material->SetTexture("_MainTex", std::make_shared<Texture>(32, 32, colour));
        // Each call makes a new mesh, texture and material, so two parts share nothing unless a
        // test assigns one part's objects to the other.
        renderer->materials = {material};
        for (Transform* bone : bones) renderer->bones.emplace_back(bone);
        return *renderer;
    }

    SceneRuntime runtime{{.simulatedClock = true}};
};

}  // namespace

TEST_F(CombineTest, PartsMergeIntoOneSkinnedMeshAndAnUnmatchedBoneKeepsItsSlot) {
    Ref<GameObject> person = GameObject::Create("person");
    Ref<GameObject> hips = GameObject::Create("Bip001 Pelvis"), head = GameObject::Create("Bip001 Head");
    hips->GetTransform()->SetParent(person->GetTransform());
    head->GetTransform()->SetParent(person->GetTransform());
    // The hat's bones come from its own model; one of them has no bone of that name on the person.
    Ref<GameObject> hatHead = GameObject::Create("Bip001 Head"), hatBrim = GameObject::Create("Brim");
    // The order of the two calls fixes every index checked below: the body gets vertices 0 to 2
    // and bone slots 0 and 1, the hat gets vertices 3 to 5 and slots 2 and 3.
    Part(*person, "body", {hips->GetTransform(), head->GetTransform()}, {200, 40, 40, 255});
    Part(*person, "hat", {hatBrim->GetTransform(), hatHead->GetTransform()}, {40, 40, 200, 255});
    CombineSkinnedMesh* combiner = person->AddComponent<CombineSkinnedMesh>();
    combiner->Combine();
    runtime.RunFrame();

    SkinnedMeshRenderer* merged = person->GetComponent<SkinnedMeshRenderer>();
    // Fatal checks are used here because the lines after them dereference the renderer and index
    // into its arrays.
    ASSERT_NE(merged, nullptr);
    ASSERT_EQ(merged->mesh->VertexCount(), 6);
    EXPECT_EQ(merged->mesh->TriangleCount(), 2);
    // Four slots: the body's two bones, then the hat's unmatched brim (empty) and its head (the person's).
    ASSERT_EQ(merged->bones.size(), 4u);
    EXPECT_EQ(merged->bones[0].TryGet(), hips->GetTransform());
    EXPECT_EQ(merged->bones[1].TryGet(), head->GetTransform());
    // The empty slot has to stay in the list. If it were dropped, the hat's head would move to
    // slot 2 and joint number 3 would point past the end.
    EXPECT_EQ(merged->bones[2].TryGet(), nullptr);
    EXPECT_EQ(merged->bones[3].TryGet(), head->GetTransform());
    // The hat's second vertex still follows the hat's second bone: the person's head.
    EXPECT_EQ(merged->mesh->Joints()[4].x, 3);
    // The parts' objects are gone; their pictures share one atlas, each part's texture coordinates inside its own.
    EXPECT_EQ(person->FindChild("body"), nullptr);
    const auto atlas = std::dynamic_pointer_cast<Texture>(merged->GetSharedMaterial()->GetTexture("_MainTex"));
    ASSERT_TRUE(atlas);
    // The weights 0.9, 0.05 and 0.05 add up to 1, so the sample lies inside the triangle, close to
    // its first corner but off the edge of the part's atlas area, where filtering could mix in a
    // neighbour. Only the stronger channel is compared, not the exact colour.
    const Color body =
        atlas->Sample(merged->mesh->Uv0()[0] * 0.9f + merged->mesh->Uv0()[1] * 0.05f + merged->mesh->Uv0()[2] * 0.05f);
    const Color hat =
        atlas->Sample(merged->mesh->Uv0()[3] * 0.9f + merged->mesh->Uv0()[4] * 0.05f + merged->mesh->Uv0()[5] * 0.05f);
    EXPECT_GT(body.r, body.b);
    EXPECT_GT(hat.b, hat.r);
}

TEST_F(CombineTest, PaintedPartsKeepTheirColoursAndASecondCombineKeepsTheMergedMesh) {
    Ref<GameObject> person = GameObject::Create("person");
    Ref<GameObject> body = GameObject::Create("body"), hips = GameObject::Create("Bip001 Pelvis");
    body->GetTransform()->SetParent(person->GetTransform());
    hips->GetTransform()->SetParent(person->GetTransform());
    // A grey cloth picture that the vertices paint, under a tinted material: the way the dressed parts come.
    SkinnedMeshRenderer& shirt = Part(*person, "shirt", {hips->GetTransform()}, {255, 255, 255, 255});
    // One colour for each of the part's three vertices. The trousers get none, which covers mixing
    // painted and unpainted parts in one merge.
    shirt.mesh->SetColors(std::vector<Color32>(3, Color32(200, 20, 20, 255)));
    shirt.GetSharedMaterial()->SetColor("_Color", Color{1, 0.5f, 1, 1});
    Part(*person, "trousers", {hips->GetTransform()}, {255, 255, 255, 255});
    CombineSkinnedMesh* combiner = person->AddComponent<CombineSkinnedMesh>();
    // With a destination set, the merged renderer is looked for on the body object instead of on
    // the person.
    combiner->dstTrans = Ref<Transform>(body->GetTransform());
    // The second pass starts from the result of the first. It must neither lose the six vertices
    // nor apply the tint again: a second tint would bring green from 10 down to 5.
    for (int pass = 0; pass < 2; ++pass) {
        combiner->Combine();
        runtime.RunFrame();
        // The destination object itself must survive the merge, even though the parts' objects are
        // removed.
        ASSERT_TRUE(body) << "pass " << pass;
        SkinnedMeshRenderer* merged = body->GetComponent<SkinnedMeshRenderer>();
        ASSERT_NE(merged, nullptr);
        ASSERT_EQ(merged->mesh->Colors().size(), 6u);
        // The tint multiplies each channel: 200 * 1 = 200, 20 * 0.5 = 10, 20 * 1 = 20.
        EXPECT_EQ(merged->mesh->Colors()[0], Color32(200, 10, 20, 255));
        // Vertex 3 is the first of the trousers, which had no colours and so counts as white.
        EXPECT_EQ(merged->mesh->Colors()[3], Color32(255, 255, 255, 255));
        // The tint now lives in the vertices, so the merged material must be back at full green,
        // or it would be drawn twice.
        EXPECT_EQ(merged->GetSharedMaterial()->GetColor("_Color").g, 1.0f);
    }
}

TEST_F(CombineTest, PeopleDressedAlikeShareTheMergeButKeepTheirOwnBones) {
    // Three people: two of the same parts (as a crowd of one character comes), one with a hat of its own.
    std::shared_ptr<Mesh> shirtMesh, trousersMesh;
    std::shared_ptr<Material> shirtMaterial, trousersMaterial;
    std::vector<Ref<GameObject>> hipsOf;
    std::vector<SkinnedMeshRenderer*> merged;
    for (int i = 0; i < 3; ++i) {
        Ref<GameObject> person = GameObject::Create("person");
        Ref<GameObject> hips = GameObject::Create("Bip001 Pelvis");
        hips->GetTransform()->SetParent(person->GetTransform());
        SkinnedMeshRenderer& shirt = Part(*person, "shirt", {hips->GetTransform()}, {200, 40, 40, 255});
        SkinnedMeshRenderer& trousers = Part(*person, "trousers", {hips->GetTransform()}, {40, 40, 200, 255});
        if (i == 0) {
            // The first person's meshes and materials are kept so that the others can use the very
            // same objects. Equal content in separate objects would not test sharing by identity.
            shirtMesh = shirt.mesh, trousersMesh = trousers.mesh;
            shirtMaterial = shirt.materials[0], trousersMaterial = trousers.materials[0];
        } else {
            shirt.mesh = shirtMesh, trousers.mesh = trousersMesh;
            shirt.materials = {shirtMaterial}, trousers.materials = {trousersMaterial};
        }
        // One more part makes a different set, so this person must get a merge of its own, with
        // three triangles instead of two.
        if (i == 2) Part(*person, "hat", {hips->GetTransform()}, {40, 200, 40, 255});
        person->AddComponent<CombineSkinnedMesh>()->Combine();
        merged.push_back(person->GetComponent<SkinnedMeshRenderer>());
        hipsOf.push_back(hips);
    }
    runtime.RunFrame();
    for (SkinnedMeshRenderer* renderer : merged) ASSERT_NE(renderer, nullptr);
    // These compare pointers, so equality means one mesh object is in use by both people, not two
    // alike.
    EXPECT_EQ(merged[0]->mesh, merged[1]->mesh);
    EXPECT_EQ(merged[0]->coarseMesh, merged[1]->coarseMesh);
    EXPECT_EQ(merged[0]->middleMesh, merged[1]->middleMesh);
    EXPECT_EQ(merged[0]->GetSharedMaterial(), merged[1]->GetSharedMaterial());
    EXPECT_NE(merged[0]->mesh, merged[2]->mesh);
    EXPECT_EQ(merged[2]->mesh->TriangleCount(), 3);
    for (std::size_t i = 0; i < merged.size(); ++i) {
        ASSERT_FALSE(merged[i]->bones.empty());
        // Bones cannot be shared along with the mesh: each renderer must point at the hips of its
        // own person, or the whole crowd would move with one skeleton.
        EXPECT_EQ(merged[i]->bones[0].TryGet(), hipsOf[i]->GetTransform()) << i;
    }
    // A highlight on one person stays on that person.
    merged[0]->GetMaterial()->SetColor("_Color", Color{1, 0, 0, 1});
    // The write above went through GetMaterial, which must have given the first person a copy. Had
    // it changed the shared material, green would be 0 here.
    EXPECT_EQ(merged[1]->GetSharedMaterial()->GetColor("_Color").g, 1.0f);
}
