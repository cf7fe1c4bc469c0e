/*
 * Makes the physics components known to the type system by name and adds a loader that derives
 * collision meshes from .glb paths. The loader goes through the mesh resource of the same path and
 * takes its triangles from there.
 */
#include "engine/physics/RegisterPhysicsTypes.h"

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Resources.h"

namespace engine {

void RegisterPhysicsTypes() {
    RegisterType<Collider>("Collider");
    RegisterType<BoxCollider>("BoxCollider");
    RegisterType<SphereCollider>("SphereCollider");
    RegisterType<CapsuleCollider>("CapsuleCollider");
    RegisterType<MeshCollider>("MeshCollider");
    RegisterType<Rigidbody>("Rigidbody");
    // A mesh collider's triangles are those of the model's part of the same name.
    static const bool loaderAdded = [] {
        // This initialiser runs on the first call only, so a repeated call adds no second loader.
        Resources::AddLoader<CollisionMesh>({".glb"}, [](const std::filesystem::path&, const std::string& path) {
            const auto mesh = std::static_pointer_cast<Mesh>(Resources::LoadOrThrow(typeid(Mesh), path));
            return MeshCollider::TrianglesOf(*mesh);
        });
        return true;
    }();
    (void)loaderAdded;
}

}  // namespace engine
