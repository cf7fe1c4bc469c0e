/*
 * Bakes the block scene into bytes, loads them as a mesh and asks it for nearest points and paths.
 * The scene is simple enough for expected values to follow from its sizes: ground to 10 on each
 * side, a block reaching 2 from the centre and a roof at 1.5. The later tests damage the bytes or
 * the builder's input and expect a NavMeshError instead of a mesh.
 */
#include "engine/navigation/NavMesh.h"

#include <gmock/gmock.h>

#include "engine/navigation/NavSceneFixture.h"

namespace engine {
namespace {

// How far a search may reach from its point along each axis. From the floor, 1 is too little to
// find the roof at 1.5.
const Vec3 kExtents{1, 1, 1};
constexpr NavFilter kGroundOnly{.includeFlags = NavAreaFlag(kNavGroundArea)};

float PathLength(const NavPath& path) {
    float length = 0;
    // Starting at 1 keeps an empty path from reading a corner; it and a path of one corner have
    // length 0.
    for (std::size_t i = 1; i < path.corners.size(); ++i) length += glm::distance(path.corners[i - 1], path.corners[i]);
    return length;
}

TEST(NavMesh, NearestPointsKeepToTheGroundAndTheFilter) {
    const NavMesh mesh(NavScene().Blob());

    const NavPoint ground = mesh.FindNearest({5, 0.5f, 5}, kExtents);
    ASSERT_TRUE(ground.IsValid());
    EXPECT_NEAR(glm::distance(ground.point, Vec3(5, 0, 5)), 0, 0.1f);

    // Inside the block there is no ground within a metre; further out the nearest is beside the block, kept a
    // little way off its wall.
    const NavPoint inside = mesh.FindNearest({0, 0, 0.5f}, kExtents);
    EXPECT_FALSE(inside.IsValid());
    // A failed search hands back the point it was asked about.
    EXPECT_EQ(inside.point, Vec3(0, 0, 0.5f));
    const NavPoint beside = mesh.FindNearest({0, 0, 0.5f}, {3, 1, 3});
    ASSERT_TRUE(beside.IsValid());
    EXPECT_FALSE(NavScene::InsideBlock(beside.point));
    EXPECT_GT(std::abs(beside.point.z), NavScene::kBlockHalf + 0.3f);
    EXPECT_LT(std::abs(beside.point.z), NavScene::kBlockHalf + 0.8f);

    // The roof is walkable, but not for a filter of ground only.
    const Vec3 onRoof{0, NavScene::kBlockHeight, 0};
    EXPECT_NEAR(mesh.FindNearest(onRoof, kExtents).point.y, NavScene::kBlockHeight, 0.15f);
    // Half a metre down from the roof does not reach the ground, so the roof is the one candidate
    // and the filter rejects it.
    EXPECT_FALSE(mesh.FindNearest(onRoof, {0.5f, 0.5f, 0.5f}, kGroundOnly).IsValid());
    EXPECT_FALSE(mesh.FindNearest({30, 0, 0}, kExtents).IsValid());
}

TEST(NavMesh, PathsGoRoundTheBlockAndStopShortOfWhatCannotBeReached) {
    const NavMesh mesh(NavScene().Blob());

    const NavPath round = mesh.FindPath({-8, 0, 0.3f}, {8, 0, 0.3f}, kExtents);
    EXPECT_TRUE(round.complete);
    // Start, end and at least one turn between them.
    ASSERT_GE(round.corners.size(), 3u);
    EXPECT_NEAR(glm::distance(round.corners.front(), Vec3(-8, 0, 0.3f)), 0, 0.1f);
    EXPECT_NEAR(glm::distance(round.corners.back(), Vec3(8, 0, 0.3f)), 0, 0.1f);
    // The straight line is 16 m long, so a longer path has gone round.
    EXPECT_GT(PathLength(round), 16.5f);
    for (std::size_t i = 1; i < round.corners.size(); ++i) {
        EXPECT_FALSE(NavScene::InsideBlock((round.corners[i - 1] + round.corners[i]) * 0.5f));
    }

    const NavPath toRoof = mesh.FindPath({-8, 0, 0}, {0, NavScene::kBlockHeight, 0}, kExtents);
    // Both ends are on the mesh but not connected, so the path comes back incomplete and ends on
    // the ground. A start off the mesh gives no corners at all.
    EXPECT_FALSE(toRoof.complete);
    ASSERT_FALSE(toRoof.corners.empty());
    EXPECT_NEAR(toRoof.corners.back().y, 0, 0.1f);
    EXPECT_TRUE(mesh.FindPath({30, 0, 0}, {8, 0, 0}, kExtents).corners.empty());
}

TEST(NavMesh, BlobsAreRepeatableAndReadBack) {
    const NavScene scene;
    const std::vector<std::uint8_t> blob = scene.Blob();
    // Building the same scene twice must give the same bytes.
    EXPECT_EQ(scene.Blob(), blob);

    const NavMesh mesh(blob);
    EXPECT_GT(mesh.PolygonCount(), 2);
    const Bounds bounds = mesh.GetBounds();
    EXPECT_NEAR(bounds.min.x, -10, 0.5f);
    EXPECT_NEAR(bounds.max.z, 10, 0.5f);
}

TEST(NavMesh, ACorruptBlobIsRefusedWithAReasonAndNeverReadOutOfBounds) {
    const std::vector<std::uint8_t> blob = NavScene().Blob();
    // Cut by a single byte, cut near the start, and with no bytes at all.
    EXPECT_THROW(NavMesh(std::span(blob).first(blob.size() - 1)), NavMeshError);
    EXPECT_THROW(NavMesh(std::span(blob).first(20)), NavMeshError);
    EXPECT_THROW(NavMesh(std::vector<std::uint8_t>{}), NavMeshError);
    try {
        std::vector<std::uint8_t> foreign = blob;
        foreign[0] ^= 0xff;
        NavMesh mesh(foreign);
        // Reached only if the constructor accepted the data.
        ADD_FAILURE() << "foreign data was read";
    } catch (const NavMeshError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("not navigation mesh data"));
    }

    // Whatever a single damaged byte does, the mesh is refused, or it loads and answers.
    int refused = 0;
    for (std::size_t at = 0; at < blob.size(); ++at) {
        std::vector<std::uint8_t> damaged = blob;
        // The mask is not zero, so this changes the byte whatever its value was.
        damaged[at] ^= 0xa5;
        try {
            const NavMesh mesh(damaged);
            mesh.FindNearest({5, 0, 5}, kExtents);
            mesh.FindPath({-8, 0, 0}, {8, 0, 0}, kExtents);
        } catch (const NavMeshError&) {
            // NavMeshError is the one exception allowed here; another type would leave the loop
            // and fail the test.
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
}

TEST(NavMeshBuilder, RefusesInputItCannotUse) {
    const NavScene scene;
    NavMeshSource source = scene.Source();
    // The scene has 24 vertices, six quads of four, so 99 is out of range. The list is a named
    // local because the source only refers to it.
    const std::vector<std::uint32_t> pastTheEnd = {0, 1, 99};
    source.indices = pastTheEnd;
    source.areas = {};
    EXPECT_THROW(BuildNavMeshBlob(source), NavMeshError);

    source = scene.Source();
    // Twelve triangles need twelve areas, not three.
    source.areas = source.areas.first(3);
    EXPECT_THROW(BuildNavMeshBlob(source), NavMeshError);

    // Only walls: nothing to stand on.
    source = scene.Source();
    // The fixture adds ground and roof first: two quads, which are 12 indices and 4 areas. What
    // remains is the four walls.
    source.indices = source.indices.subspan(12);
    source.areas = source.areas.subspan(4);
    EXPECT_THROW(BuildNavMeshBlob(source), NavMeshError);
}

}  // namespace
}  // namespace engine
