/*
 * Tests how text messages from the host become typed events. They are posted to the object named
 * OrrinHandler, whose component parses the text in the next frame and calls the listeners, or logs
 * an error if the text does not fit. The other tests check that this one receiver survives a scene
 * change and that a second one gives way to it.
 */
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "platform/RegisterPlatformTypes.h"
#include "platform/messages/OrrinHandler.h"

namespace {

class OrrinHandlerTest : public CoreTest {
protected:
    OrrinHandlerTest() { RegisterPlatformTypes(); }
};

TEST_F(OrrinHandlerTest, HostMessagesBecomeTypedEventsAndBadTextsRaiseNone) {
    auto& handler = OrrinHandler::Instance();
    EXPECT_NE(runtime.Find("OrrinHandler"), nullptr);
    std::vector<std::string> heard;
    handler.onHandle += engine::Delegate<void(OrrinHandler::Message)>(
        [&](OrrinHandler::Message m) { heard.push_back("handle " + std::to_string(int(m))); });
    handler.onPurchaseSuccess +=
        engine::Delegate<void(int)>([&](int id) { heard.push_back("purchase " + std::to_string(id)); });
    handler.onGetServerTime +=
        engine::Delegate<void(std::int64_t)>([&](std::int64_t s) { heard.push_back("time " + std::to_string(s)); });

    // Handle takes a name in its exact case or a number, so onFullScreenClosed gives 6 and 3 stays
    // 3. The lower-case name, 7.5 and soon raise nothing and make up the three errors; Claim
    // reaches none of these listeners and logs no error.
    const std::pair<const char*, const char*> messages[] = {
        {"Handle", "onFullScreenClosed"}, {"Handle", "3"},
        {"Handle", "onfullscreenclosed"}, {"PurchaseSuccess", "7"},
        {"PurchaseSuccess", "7.5"},       {"GetServerTime", "1798459200"},
        {"GetServerTime", "soon"},        {"Claim", "anything"},
    };
    for (const auto& [method, text] : messages) runtime.PostMessage("OrrinHandler", method, {std::string(text)});
    runtime.RunFrame();
    EXPECT_EQ(heard, (std::vector<std::string>{"handle 6", "handle 3", "purchase 7", "time 1798459200"}));
    EXPECT_EQ(log.Lines(engine::LogLevel::Error).size(), 3u);
}

TEST_F(OrrinHandlerTest, OneMadeOnDemandKeepsItsListenersAcrossScenes) {
    runtime.SetSceneSource([](std::string_view, engine::Scene&) { return true; });
    std::vector<int> heard;
    OrrinHandler::Instance().onPurchaseSuccess += engine::Delegate<void(int)>([&](int id) { heard.push_back(id); });
    ASSERT_TRUE(runtime.LoadScene("Main"));
    runtime.RunFrame();
    runtime.PostMessage("OrrinHandler", "PurchaseSuccess", {std::string("2")});
    runtime.RunFrame();
    EXPECT_EQ(heard, std::vector<int>{2});
}

TEST_F(OrrinHandlerTest, ASecondReceiverRemovesItself) {
    auto& first = OrrinHandler::Instance();
    auto second = engine::GameObject::Create("another");
    second->AddComponent<OrrinHandler>();
    runtime.RunFrame();
    EXPECT_EQ(&OrrinHandler::Instance(), &first);
    // Only the extra component goes; the object that carried it stays.
    EXPECT_EQ(second->GetComponent<OrrinHandler>(), nullptr);
}

}  // namespace
