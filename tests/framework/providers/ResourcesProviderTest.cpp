#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/TypeBuilder.h"
#include "framework/FrameworkFixture.h"
#include "framework/providers/ResourcesProvider.h"

using engine::GameObject;
using engine::LogLevel;
using ::testing::ElementsAre;

namespace {

class Lamp : public engine::Script {
public:
    static void Reflect(engine::TypeBuilder<Lamp>& type) { type.Base<engine::Script>(); }
};

/// A packaged template "items/lamp" with a `Lamp`, and bundles served by a fake loader.
class Resources : public FrameworkTest {
protected:
    Resources() {
        engine::RegisterType<Lamp>("Lamp");
        lamp->AddComponent<Lamp>();
        lamp->GetTransform()->SetPosition({1, 2, 3});
        engine::Resources::Add(typeid(GameObject), "items/lamp", lamp);
        ResourcesProvider::SetBundleLoader([this](const std::string& name, const auto& onAnswer) {
            asked.push_back(name);
            int answers = 0;
            for (const auto& [record, event] : bundles) {
                if (record != name) continue;
                ++answers;
                ResourcesProvider::BundleAnswer answer{event, [this](std::type_index, const std::string& asset) {
                                                           return asset == "block" ? lamp : nullptr;
                                                       }};
                onAnswer(answer);
            }
            return answers;
        });
    }
    ~Resources() override { ResourcesProvider::SetBundleLoader(nullptr); }

    std::shared_ptr<GameObject> lamp = GameObject::CreateDetached("lamp");
    std::multimap<std::string, ResourcesProvider::BundleAnswer::Event> bundles;
    std::vector<std::string> asked;
};

using Event = ResourcesProvider::BundleAnswer::Event;

}  // namespace

TEST_F(Resources, PackagedPathsHandTheTemplateOrItsComponentAndNoneWhenMissing) {
    std::vector<std::string> got;
    ResourcesProvider::LoadAsync<GameObject>(
        "items/lamp", [&](const std::shared_ptr<GameObject>& o) { got.push_back(o ? o->GetName() : "none"); });
    ResourcesProvider::LoadAsync<Lamp>("l://items/lamp", [&](Lamp* l) { got.emplace_back(l ? "lamp" : "none"); });
    ResourcesProvider::LoadAsync<Lamp>("items/gone", [&](Lamp* l) { got.emplace_back(l ? "lamp" : "none"); });
    EXPECT_THAT(got, ElementsAre("lamp", "lamp", "none"));
    EXPECT_EQ(log.Count(LogLevel::Error, "items/gone"), 1);
}

TEST_F(Resources, BundleAddressesAskByAssetNameAndAnswerOnce) {
    bundles = {{"block", Event::Loaded}, {"block", Event::Loaded}, {"broken", Event::Error}};
    std::vector<std::string> got;
    const auto note = [&](const std::shared_ptr<GameObject>& o) { got.push_back(o ? o->GetName() : "none"); };
    ResourcesProvider::LoadAsync<GameObject>("r://city_a.block", note);
    ResourcesProvider::LoadAsync<GameObject>("x/r://city_b.block", note);
    ResourcesProvider::LoadAsync<GameObject>("r://city_c.broken", note);
    ResourcesProvider::LoadAsync<GameObject>("r://city_d.unknown", note);
    EXPECT_THAT(asked, ElementsAre("block", "block", "broken", "unknown"));
    EXPECT_THAT(got, ElementsAre("lamp", "lamp", "none", "none"));
    EXPECT_THROW(ResourcesProvider::LoadAsync<GameObject>("r://nodot", note), std::out_of_range);
    const auto address = ResourcesProvider::RemoteAddress::Of("r://weapons.m4.high");
    EXPECT_EQ(address.assetBundleName, "weapons");
    EXPECT_EQ(address.objName, "m4");
}

TEST_F(Resources, CopiesComeIntoTheSceneWhereTheTemplateStands) {
    Lamp* copied = nullptr;
    ResourcesProvider::InstantiateCompAsync<Lamp>("items/lamp", [&](Lamp* l) { copied = l; });
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->GetGameObject()->IsLive());
    Lamp* placed = ResManager::InstantiateComponent<Lamp>("items/lamp");
    EXPECT_EQ(placed->GetGameObject()->GetTransform()->GetPosition().y, 2);
    EXPECT_THROW(ResManager::Instantiate("items/gone"), std::runtime_error);
    EXPECT_EQ(ResManager::LoadComponent<Lamp>("items/lamp"), lamp->GetComponent<Lamp>());
}

TEST_F(Resources, TheCoreLoaderCallsBackOnceForPackagedAddressesAndFindsNoBundles) {
    std::vector<std::string> got;
    const auto note = [&](const std::shared_ptr<GameObject>& o) { got.push_back(o ? o->GetName() : "none"); };
    ResManager::LoadAsync<GameObject>("l://items/lamp", note);
    ResManager::LoadAsync<GameObject>("items/gone", note);
    bundles = {{"block", Event::Loaded}};
    ResManager::LoadAsync<GameObject>("r://city_a.block", note);
    EXPECT_THAT(got, ElementsAre("lamp", "none", "none"));
    EXPECT_TRUE(asked.empty());
    EXPECT_THROW(ResManager::NewObjectLoader("r://nodot"), std::out_of_range);
    const auto loader = ResManager::NewObjectLoader("r://weapons.m4.high");
    const auto* remote = dynamic_cast<const ResManager::RemoteObjectLoader*>(loader.get());
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->assetBundleName, "weapons");
    EXPECT_EQ(remote->objName, "m4");

    GameObject* copy = nullptr;
    ResManager::InstantiateAsync("items/lamp", [&](GameObject* o) { copy = o; });
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, lamp.get());
}
