/*
 * Checks how addresses resolve to pooled objects and components, and how their query and path text
 * is split. The fixture puts one object in the shared pool, and the lookup tests go through a
 * resolver by type and address. The splitting checks call static helpers that do not use that
 * object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/CoreFixture.h"
#include "core/resolver/GameObjectPool.h"

using engine::GameObject;
using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

class Resolver : public AbsOrrinManager<Resolver> {};

class Marker : public engine::Script {};

class Addresses : public CoreTest {
protected:
    // Members are initialised before this body runs, so gate already exists although it is
    // declared further down. The same object is added twice, and the first test then counts two
    // entries in the pool.
    Addresses() {
        GameObjectPool::Instance().Add(gate.Get());
        GameObjectPool::Instance().Add(gate.Get());
    }
    engine::Ref<GameObject> gate = GameObject::Create("Gate");
    Resolver resolver;
};

}  // namespace

TEST_F(Addresses, RegisteredObjectsResolveUnderTheirSchemeOnly) {
    EXPECT_EQ(resolver._Get<GameObject>(Resolver::NewUri("GameObject", "Gate")), gate.Get());
    EXPECT_EQ(resolver._Get<GameObject>("orrin3d:///GameObject/Gate?x=1"), gate.Get());
    // The scheme is matched without regard to case and a query does not disturb the lookup, but
    // another scheme gives null even though the path names a pooled object.
    EXPECT_EQ(resolver._Get<GameObject>("ORRIN3D:///GameObject/Gate"), gate.Get());
    EXPECT_EQ(resolver._Get<GameObject>("http:///GameObject/Gate"), nullptr);
    EXPECT_EQ(resolver._Get<GameObject>("orrin3d:///GameObject/Wall"), nullptr);
    EXPECT_EQ(resolver._Get<GameObject>(""), nullptr);
    EXPECT_EQ(GameObjectPool::Instance().gameObjects.size(), 2u);
}

TEST_F(Addresses, AComponentAddressAddsTheComponentWhenMissing) {
    EXPECT_EQ(gate->GetComponent<Marker>(), nullptr);
    Marker* marker = resolver._Get<Marker>("orrin3d:///Component/Gate");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(gate->GetComponent<Marker>(), marker);
    // The second lookup must return the component that the first one added, not add another.
    EXPECT_EQ(resolver._Get<Marker>("orrin3d:///Component/Gate"), marker);
}

TEST_F(Addresses, QueriesAndPathsSplitIntoTheirParts) {
    EXPECT_THAT(Resolver::GetParams("?a=1&b=2"), ElementsAre(Pair("a", "1"), Pair("b", "2")));
    EXPECT_TRUE(Resolver::GetParams("").empty());
    // A part without "=" throws, while an empty query is simply an empty result.
    EXPECT_THROW(Resolver::GetParams("?a"), std::out_of_range);
    EXPECT_THAT(Resolver::GetPaths("/root/x/y"), ElementsAre("root", "x", "y"));
    EXPECT_EQ(Resolver::GetRootPath("/root/x"), "root");
    EXPECT_EQ(Resolver::GetRootPath(""), "");
}
