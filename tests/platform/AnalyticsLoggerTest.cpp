/*
 * Records what the analytics logger hands to its service and compares it with the expected names
 * and parameters. The fixture swaps in a service that stores events in a vector and puts the
 * former one back at the end. The last test installs no service of its own and reads the captured
 * debug log instead.
 */
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "platform/analytics/AnalyticsLogger.h"

namespace {

struct Sent {
    std::string name;
    AnalyticsLogger::Parameters parameters;
};

class AnalyticsLoggerTest : public ::testing::Test {
protected:
    AnalyticsLoggerTest() {
        // The logger's service is shared by the whole program, and this lambda holds the fixture's
        // address, so the destructor must put the former service back before sent is gone.
        previous = AnalyticsLogger::SetService(
            [this](const std::string& name, const auto& parameters) { sent.push_back({name, parameters}); });
    }
    ~AnalyticsLoggerTest() override { AnalyticsLogger::SetService(previous); }

    AnalyticsLogger::Service previous;
    std::vector<Sent> sent;
};

using P = AnalyticsLogger::Parameters;

TEST_F(AnalyticsLoggerTest, EachEventCarriesItsKeysInOrderWithTextValues) {
    auto& logger = AnalyticsLogger::Instance();
    logger.VIP(0);
    logger.Gold_Spent("PaymentState_btn_buy", "-100");
    logger.Soccer("btn_play", "1", "0", "2", "0");
    logger.GuideInfo("Scope_btn_ok", "btn_ok");
    // An int argument arrives as text: 12 becomes "12".
    logger.Level(12);

    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0].name, "VIP");
    EXPECT_EQ(sent[0].parameters, (P{{"level", "0"}}));
    EXPECT_EQ(sent[1].name, "Gold_Spent");
    EXPECT_EQ(sent[1].parameters, (P{{"gold_type", "PaymentState_btn_buy"}, {"gold_count", "-100"}}));
    EXPECT_EQ(sent[2].parameters, (P{{"button_type", "btn_play"},
                                     {"mission1_count", "1"},
                                     {"mission2_count", "0"},
                                     {"mission3_count", "2"},
                                     {"mission4_count", "0"}}));
    EXPECT_EQ(sent[3].parameters, (P{{"id", "Scope_btn_ok"}, {"button_type", "btn_ok"}}));
    EXPECT_EQ(sent[4].parameters, (P{{"level", "12"}}));
}

TEST(AnalyticsLoggerDefault, EventsGoToTheDebugLogOnly) {
    LogCapture log;
    AnalyticsLogger::Instance().Mission_First_Start("1");
    EXPECT_EQ(log.Count(engine::LogLevel::Debug, "analytics: Mission_First_Start mission_id=\"1\""), 1);
}

}  // namespace
