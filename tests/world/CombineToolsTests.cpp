/*
 * Runs the tools that put textures into atlases and join meshes, and checks the pixels, texture
 * coordinates and vertices they leave behind. Drawn builds objects that each have a quad and a
 * material of their own, so any sharing found afterwards comes from the tool under test. Some
 * components do their work when their object is switched on or in the next frame, so those tests
 * set the fields first and then activate the object or run a frame; other tools are called
 * directly. The merged results are checked by vertex index, which relies on the inputs being
 * appended in list order.
 */
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "core/RegisterCoreTypes.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RegisterRenderTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"
#include "world/RegisterWorldTypes.h"
#include "world/combine/MeshCombiners.h"
#include "world/combine/TextureTools.h"

using namespace engine;

namespace {

/// One quad with coordinates over its whole picture.
std::shared_ptr<Mesh> Quad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetPositions({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    // Each corner's texture coordinate equals its x and y, so corner 2 is (1, 1). The tests read
    // that corner to find the far edge of a picture's cell.
    mesh->SetUv0({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetIndices(0, {0, 1, 2, 0, 2, 3});
    return mesh;
}

// A square of one colour. Each call returns a new texture object, so two calls with equal
// arguments count as two textures.
std::shared_ptr<Texture> Picture(int size, Color32 color) {
    return std::make_shared<Texture>(size, size, color);
}

class CombineTools : public ::testing::Test {
protected:
    CombineTools() {
        // Registration runs once per process, on the first fixture built, and later tests reuse
        // it.
        static const bool registered = [] {
            RegisterCoreTypes();
            RegisterRenderTypes();
            RegisterWorldTypes();
            return true;
        }();
        (void)registered;
    }

    /// An object drawing the quad with a material of its own over `texture`.
    Ref<GameObject> Drawn(const std::string& name, std::shared_ptr<Texture> texture, Vec3 at = Vec3(0)) {
        Ref<GameObject> object = GameObject::Create(name);
        object->GetTransform()->SetPosition(at);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = Quad();
        auto material = std::make_shared<Material>();
        material->SetTexture("_MainTex", std::move(texture));
        renderer->materials = {material};
        return object;
    }

    SceneRuntime runtime{{.simulatedClock = true}};
};

}  // namespace

TEST_F(CombineTools, TheGridGrowsWithTheNumberOfTextures) {
    const struct {
        int textures;
        int grid;
    } cases[] = {{1, 1}, {2, 2}, {4, 2}, {5, 4}, {16, 4}, {17, 8}, {64, 8}, {65, 0}};
    // The grid side is the smallest power of two whose square holds all the textures: 4 fit in 2
    // by 2, while 5 need 4 by 4. The largest grid is 8 by 8, so 65 textures give 0.
    for (const auto& c : cases) {
        std::vector<Ref<GameObject>> objects;
        for (int i = 0; i < c.textures; ++i) objects.push_back(Drawn("o", Picture(2, {0, 0, 0, 255})));
        objects.push_back(objects.front());  // A texture met again counts once.
        EXPECT_EQ(CombineMeshesAndTextures::GetTextureSize(objects), c.grid) << c.textures;
        for (const auto& object : objects) runtime.Destroy(object.Get());
        runtime.RunFrame();
    }
}

TEST_F(CombineTools, TheGridAtlasGivesEachTextureACellAndMergesTheStaticOnes) {
    const auto a = Picture(8, {255, 0, 0, 255}), b = Picture(8, {0, 0, 255, 255});
    std::vector<Ref<GameObject>> objects;
    // Four objects share picture a and one uses b, so there are five objects but two textures,
    // which gives a grid of two by two.
    for (int i = 0; i < 4; ++i) objects.push_back(Drawn("a" + std::to_string(i), a, {float(i), 0, 0}));
    objects.push_back(Drawn("b", b, {0, 5, 0}));
    objects[1]->AddComponent<StaticObject>();
    objects[2]->AddComponent<StaticObject>();
    GameObject* combiner = GameObject::Create("combiner").Get();
    auto* combine = combiner->AddComponent<CombineMeshesAndTextures>();
    // The list is filled after the component is added, so the combining has to take place in the
    // frame that follows.
    combine->objectsToCombine = objects;
    runtime.RunFrame();

    const MeshRenderer* last = objects[4]->GetComponent<MeshRenderer>();
    const auto atlas = std::dynamic_pointer_cast<Texture>(last->GetSharedMaterial()->GetTexture("_MainTex"));
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->Width(), 16) << "two by two cells of 8";
    EXPECT_EQ(atlas->GetPixel(2, 2), (Color32{255, 0, 0, 255})) << "a in the first cell";
    // Cells are 8 pixels wide, so x = 10 is the third pixel of the second cell.
    EXPECT_EQ(atlas->GetPixel(10, 2), (Color32{0, 0, 255, 255})) << "b in the next one";
    // The corner (1, 1) is halved for the grid and moved by b's cell: (0.5, 0.5) + (0.5, 0) = (1,
    // 0.5). Picture a sits in the first cell and gets no shift.
    EXPECT_EQ(last->mesh->Uv0()[2], Vec2(1, 0.5f));
    EXPECT_EQ(objects[0]->GetComponent<MeshRenderer>()->mesh->Uv0()[2], Vec2(0.5f, 0.5f));
    EXPECT_EQ(objects[0]->GetComponent<MeshRenderer>()->GetSharedMaterial(), last->GetSharedMaterial());

    // The two static ones are drawn by one mesh on the combiner, in world space.
    const MeshRenderer* merged = combiner->GetComponent<MeshRenderer>();
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->mesh->VertexCount(), 8);
    // Vertex 4 is the first corner of the second static quad. That corner is (0, 0, 0) in the
    // mesh, and its object stands at x = 2.
    EXPECT_EQ(merged->mesh->Positions()[4], Vec3(2, 0, 0));
    // The static object's own renderer must be off, or its quad would be drawn twice. The object
    // without StaticObject keeps drawing itself.
    EXPECT_FALSE(objects[1]->GetComponent<MeshRenderer>()->IsEnabled());
    EXPECT_TRUE(objects[3]->GetComponent<MeshRenderer>()->IsEnabled());
}

TEST_F(CombineTools, ThePackedAtlasShrinksWhatDoesNotFitAndPacksAgain) {
    const auto a = Picture(64, {255, 0, 0, 255}), b = Picture(64, {0, 255, 0, 255});
    GameObject* holder = GameObject::Create("holder").Get();
    // The holder stays off until its size and objects are set, since the packing starts once it is
    // switched on. The log capture also has to exist before that moment.
    holder->SetActive(false);
    auto* combiner = holder->AddComponent<TextureCombiner>();
    // Two pictures of 64 by 64 cannot both fit in an atlas of 64, which forces the shrinking.
    combiner->textureSize = 64;
    combiner->gameObjects = {Drawn("a", a), Drawn("b", b)};
    LogCapture log;
    holder->SetActive(true);
    runtime.RunFrame();
    EXPECT_LT(a->Width(), 64) << "shrunk in place to the size it was packed at";
    // A count of one means that a single round of shrinking was enough.
    EXPECT_EQ(log.Count(LogLevel::Debug, "needResize"), 1);
    const auto material = combiner->gameObjects[1]->GetComponent<MeshRenderer>()->GetSharedMaterial();
    EXPECT_EQ(material->GetTexture("_MainTex"), combiner->combined2Texture);
    const Vec2 scale = material->GetTextureScale("_MainTex");
    // The scale is the picture's share of the atlas, so multiplying by the atlas width gives the
    // picture's width in pixels. One pixel of rounding is allowed.
    EXPECT_NEAR(scale.x * float(combiner->combined2Texture->Width()), float(b->Width()), 1);
    // A sum above zero shows that the second picture does not start at the atlas origin.
    EXPECT_GT(material->GetTextureOffset("_MainTex").x + material->GetTextureOffset("_MainTex").y, 0);

    // Half of 5 is 2.5, which becomes 3.
    const auto half = TextureCombiner::ScaleTexture(*Picture(5, {}), 0.5f);
    EXPECT_EQ(half->Width(), 3) << "rounded up";
}

TEST_F(CombineTools, PiecesArePastedAndTheirRecordsReadOnlyWhole) {
    auto target = Picture(8, {0, 0, 0, 255});
    const auto piece = Picture(2, {255, 255, 255, 255});
    // The 2 by 2 piece covers pixels 4 and 5 on both axes, so (5, 5) is its last pixel and (3, 3)
    // lies just outside.
    Texture2DHelper::replaceTexture2D(*target, *piece, 4, 4);
    EXPECT_EQ(target->GetPixel(5, 5), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(target->GetPixel(3, 3), (Color32{0, 0, 0, 255}));

    Texture2DHelper::TextureInfo info;
    info.FromString("Character/face,1,2,3,4");
    EXPECT_EQ(info.ToString(), "Character/face,1,2,3,4");
    // One field too few, one too many, and a field that is no number. After each the earlier
    // record must be intact, including its name, so nothing may be stored until the whole text has
    // been read.
    for (const char* bad : {"Character/face,1,2,3", "a,1,2,3,4,5", "a,x,2,3,4"}) {
        info.FromString(bad);
        EXPECT_EQ(info.ToString(), "Character/face,1,2,3,4") << bad;
    }

    // A piece that cannot be found changes nothing and says so.
    GameObject* person = GameObject::Create("person").Get();
    auto* skin = person->AddComponent<SkinnedMeshRenderer>();
    auto material = std::make_shared<Material>();
    material->SetTexture("_MainTex", target);
    skin->materials = {material};
    LogCapture log;
    TextureManager::GetInstance().Set(*skin, {"no/such/piece", 0, 0, 2, 2});
    EXPECT_EQ(log.Count(LogLevel::Error, "no/such/piece"), 1);
    EXPECT_EQ(target->GetPixel(0, 0), (Color32{0, 0, 0, 255}));
}

TEST_F(CombineTools, MeshesCombineOnDemandAndASkinGetsItsPlaceAsSecondCoordinates) {
    GameObject* holder = GameObject::Create("holder").Get();
    auto* combine = holder->AddComponent<DynamicMeshCombine>();
    // Adding the component is enough to provide the filter that receives the combined mesh.
    ASSERT_TRUE(combine->combinedMeshFilter);
    combine->combineInstances = {{Quad(), 0, Mat4(1)}, {Quad(), 0, glm::translate(Mat4(1), Vec3(0, 0, 3))}};
    combine->Combine();
    EXPECT_EQ(combine->combinedMeshFilter->mesh->VertexCount(), 8);
    // Vertex 5 is the second quad's corner 1, (0, 1, 0), moved by its matrix to z = 3.
    EXPECT_EQ(combine->combinedMeshFilter->mesh->Positions()[5], Vec3(0, 1, 3));

    GameObject* person = GameObject::Create("person").Get();
    // Switched off so that smr is set before the component starts.
    person->SetActive(false);
    auto* skin = person->AddComponent<SkinnedMeshRenderer>();
    const auto shared = Quad();
    skin->mesh = shared;
    person->AddComponent<Uv2ToWorld>()->smr = Ref<SkinnedMeshRenderer>(skin);
    person->SetActive(true);
    runtime.RunFrame();
    EXPECT_NE(skin->mesh, shared) << "a copy of its own";
    // The person stands at the origin, so corner 2 at (1, 1, 0) gives (1, 1).
    EXPECT_EQ(skin->mesh->Uv1()[2], Vec2(1, 1));
    // The mesh that others may use must not gain the extra coordinates; only the copy has them.
    EXPECT_TRUE(shared->Uv1().empty());
}
