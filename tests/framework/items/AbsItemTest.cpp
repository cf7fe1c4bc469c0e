#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/messages/SWValue.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "framework/FrameworkFixture.h"
#include "framework/items/AbsItem.h"

using engine::GameObject;
using engine::LogLevel;
using ::testing::ElementsAre;

namespace {

/// Takes damage, answers whether a shot is its last, and notes contacts with their sender.
class Target : public AbsItem {
public:
    std::vector<std::string> heard;
    int hp = 10;

protected:
    void OnMessage(IMessageHandler* source, Switch& message, const Args* messages) override {
        message
            .Case(MessageType::OnDamage,
                  [&](int damage) {
                      if (damage < 0) throw std::runtime_error("negative damage");
                      hp -= damage;
                  })
            .Case(MessageType::IsLastShot, [&](int damage) { return std::make_shared<SWValue<bool>>(damage >= hp); })
            .Case(MessageType::OnCollisionEnter,
                  [&](const std::string& contact) {
                      auto* item = dynamic_cast<AbsItem*>(source);
                      heard.push_back(contact + " from " + (item ? item->GetGameObject()->GetName() : "?"));
                  })
            .Case(MessageType::OnTriggerEnter, [&](const engine::Ref<engine::Collider>& other) {
                auto* item = dynamic_cast<AbsItem*>(source);
                heard.push_back("enter " + other->GetGameObject()->GetName() + " from " +
                                (item ? item->GetGameObject()->GetName() : "?"));
            });
        AbsItem::OnMessage(source, message, messages);
    }
};

/// Has no cases at all.
class Prop : public AbsItem {};

class Items : public FrameworkTest {
protected:
    Target& a = *GameObject::Create("A")->AddComponent<Target>();
    Target& b = *GameObject::Create("B")->AddComponent<Target>();
};

}  // namespace

TEST_F(Items, EachSideOfAContactHearsItFromTheOther) {
    a.OnContactBegin(b.GetGameObject(), std::string("bump"));
    b.OnContactBegin(a.GetGameObject(), std::string("bump"));
    EXPECT_THAT(a.heard, ElementsAre("bump from B"));
    EXPECT_THAT(b.heard, ElementsAre("bump from A"));
    a.OnContactBegin(GameObject::Create("Wall").Get(), std::string("bump"));  // No item there: no message.
    EXPECT_THAT(a.heard, ElementsAre("bump from B"));
}

TEST_F(Items, QueriesAnswerThroughTheSwitchOrWithNone) {
    Prop& prop = *GameObject::Create("Prop")->AddComponent<Prop>();
    using Answer = std::shared_ptr<SWValue<bool>>;
    const Args lethal{10};
    EXPECT_TRUE(a.Handle<Answer>(&b, MessageType::IsLastShot, &lethal)->value);
    const Args small{3};
    EXPECT_FALSE(a.Handle<Answer>(&b, MessageType::IsLastShot, &small)->value);
    EXPECT_EQ(prop.Handle<Answer>(&b, MessageType::IsLastShot, &small), nullptr);
    const Args wrongType{3.0};
    EXPECT_EQ(a.Handle<Answer>(&b, MessageType::IsLastShot, &wrongType), nullptr);
}

TEST_F(Items, TheVoidFormLogsAHandlersErrorAndTheQueryFormPassesItOn) {
    const Args negative{-1};
    a.Handle(&b, MessageType::OnDamage, negative);
    EXPECT_EQ(log.Count(LogLevel::Error, "negative damage"), 1);
    EXPECT_THROW(a.Handle<engine::Value>(&b, MessageType::OnDamage, &negative), std::runtime_error);
    a.Handle(&b, MessageType::OnDamage, Args{4});
    EXPECT_EQ(a.hp, 6);
}

TEST_F(Items, TheObserverHearsEveryMessageFirst) {
    std::vector<std::string> seen;
    a.handleListener += [&](AbsItem*, IMessageHandler*, MessageType type, const Args*) {
        seen.push_back(std::to_string(int(type)) + (a.hp == 10 ? " before" : " after"));
    };
    a.Handle(&b, MessageType::OnDamage, Args{1});
    a.Handle(&b, MessageType::OnNotify, Args{});
    EXPECT_THAT(seen, ElementsAre("8 before", "9 after"));
}

TEST_F(Items, AnOverlapInTheWorldReachesEachSideFromTheOther) {
    engine::RegisterPhysicsTypes();
    auto* zoneBox = a.GetGameObject()->AddComponent<engine::BoxCollider>();
    zoneBox->SetSize({4, 2, 4});
    zoneBox->SetTrigger(true);
    a.GetGameObject()->GetTransform()->SetPosition({0, 1, 10});
    b.GetGameObject()->AddComponent<engine::BoxCollider>()->SetSize({2, 1.5f, 4});
    for (int frame = 0; frame < 12; ++frame) {
        b.GetGameObject()->GetTransform()->Translate({0, 0, 1});
        runtime.RunFrame();
    }
    EXPECT_THAT(a.heard, ElementsAre("enter A from B"));
    EXPECT_THAT(b.heard, ElementsAre("enter B from A"));
}
