/*
 * Tests the script rules of spawned items: text such as "5-Idle-False" becomes a trigger that
 * fires on a time, a notification, an event or a condition. The parse tests call
 * AITriggers::NewAITrigger alone. Most others spawn Recorder items, send them notifications or
 * events, run frames and read which actions fired and when. Plain event rules fire within the send
 * itself, while rules with a clock need frames to run. The last tests cover paths and rule texts
 * as tools write them, and how a waking item finds its parent.
 */
#include "data/context/GameContext.h"
#include "gameplay/npc/AITrigger.h"
#include "gameplay/npc/NpcFixture.h"

namespace {

using AITriggers_ = NpcTest;

struct ParseCase {
    std::string text;
    std::string kind;  // "time", "notify", "event", "condition", or "" for a dropped entry
    float threshold;   // seconds, or the delay of an event rule
    bool once;
    std::string action;
};

// Reads the kind from the object's dynamic type. Null stands for a dropped entry, and "?" matches
// no expected kind, so an unknown trigger class fails the test.
std::string KindOf(const AbsAITrigger* trigger) {
    if (!trigger) return "";
    if (dynamic_cast<const AITimeTrigger*>(trigger)) return "time";
    if (dynamic_cast<const AINotifyTrigger*>(trigger)) return "notify";
    if (dynamic_cast<const AICustomEventTrigger*>(trigger)) return "event";
    if (dynamic_cast<const AIGameContextTrigger*>(trigger)) return "condition";
    return "?";
}

// Each clocked kind keeps its seconds in a field of its own. A condition has none, so the 0
// returned for it means nothing and the parse test does not compare it.
float ThresholdOf(const AbsAITrigger* trigger) {
    if (auto* t = dynamic_cast<const AITimeTrigger*>(trigger)) return t->targetGenerateTime;
    if (auto* t = dynamic_cast<const AINotifyTrigger*>(trigger)) return t->targetNotifyTime;
    if (auto* t = dynamic_cast<const AICustomEventTrigger*>(trigger)) return t->eventTime;
    return 0;
}

TEST_F(AITriggers_, EntriesParseIntoTheirKinds) {
    // An entry is written when-action-once, and a missing once part counts as True. In the when
    // part "N_" marks a notification, "E_" an event and ">=" a condition; the rest are times. A
    // time that does not read becomes 9999, which is how "group_2_killed>1" ends up as a time
    // rule. An entry without a dash, such as "1.0", is dropped.
    const std::vector<ParseCase> cases = {
        {"0-Idle-True", "time", 0, true, "Idle"},
        {"39-ShowWarning:TARGET IS ESCAPING!", "time", 39, true, "ShowWarning:TARGET IS ESCAPING!"},
        {"0-:b02.15_2-True", "time", 0, true, ":b02.15_2"},
        {"5-Idle- false ", "time", 5, false, "Idle"},
        {"5-Idle-False-True", "time", 5, true, "Idle"},
        {"group_2_killed>1-Idle", "time", 9999, true, "Idle"},
        {"N_40-KillerPlayer", "notify", 40, true, "KillerPlayer"},
        {"E_Dead-SendEvent:MissionInfo_10_SpawnInfo_008*E_go8-True", "event", 9999, true,
         "SendEvent:MissionInfo_10_SpawnInfo_008*E_go8"},
        {"E_fire9+30-Kill:MissionInfo_11_SpawnInfo_002", "event", 30, true, "Kill:MissionInfo_11_SpawnInfo_002"},
        {"E_fire9+x-Idle", "event", 9999, true, "Idle"},
        {"group_2_killed>=1-RunTo:b01.4_23", "condition", 0, true, "RunTo:b01.4_23"},
        {"1.0", "", 0, true, ""},
        {"", "", 0, true, ""},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto trigger = AITriggers::NewAITrigger(c.text);
        EXPECT_EQ(KindOf(trigger.get()), c.kind);
        // A dropped entry has no fields to compare.
        if (!trigger) continue;
        EXPECT_EQ(trigger->aiAction, c.action);
        EXPECT_EQ(trigger->once, c.once);
        if (c.kind != "condition") EXPECT_EQ(ThresholdOf(trigger.get()), c.threshold);
    }
}

TEST_F(AITriggers_, SecondsAreReadAsWrittenWholeOrNot) {
    // when-part, and the seconds it is read as (9999: never)
    const std::vector<std::pair<std::string, float>> cases = {
        {"0", 0},
        {"45", 45},
        {"+3", 3},
        {"1.5", 1.5f},
        {"0.25", 0.25f},
        {".5", 0.5f},
        {"2.", 2},
        {"1.50", 1.5f},
        {"9998.5", 9998.5f},
        {"N_0.5", 0.5f},
        {"N_N_5", 5},
        {"E_fire9+1.5", 1.5f},
        {"E_fire9+0", 0},
        {"E_fire9+", 9999},
        {"E_fire9", 9999},
        {"", 9999},
        {".", 9999},
        {"1.5.2", 9999},
        {"1,5", 9999},
        {"1e3", 9999},
        {"0x10", 9999},
        {"inf", 9999},
        {"nan", 9999},
        {" 2", 9999},
        {"2 ", 9999},
        {"1.5s", 9999},
        {"N_", 9999},
        {"E_fire9+2.5x", 9999},
    };
    // The number must fill its whole part: "1.5s" gives 9999 and not 1.5. Exponents, hex, "inf"
    // and leading spaces are refused too, although the C library's float parser would take them,
    // so swapping that in would break these cases.
    for (const auto& [when, seconds] : cases) {
        SCOPED_TRACE(when);
        // With the action added no entry is dropped: even an empty when part gives a rule, one
        // that stays at 9999.
        const auto trigger = AITriggers::NewAITrigger(when + "-Idle");
        ASSERT_TRUE(trigger);
        EXPECT_FLOAT_EQ(ThresholdOf(trigger.get()), seconds);
    }
}

TEST_F(AITriggers_, FractionalTimesFireInTheFrameThatPassesThem) {
    // Each rule on a row of its own, so that one cannot hold back another.
    Recorder& awake = Spawn("a", "1.5-Idle");
    Recorder& alerted = Spawn("b", "N_0.5-Attack:x/x");
    Recorder& evented = Spawn("c", "E_go+0.25-RunTo:b01.1_1");
    // Both clocks started below and the one running since the spawn are measured from this frame.
    const std::int64_t start = engine::Time::FrameCount();
    AITriggers::Notify(*alerted.spawnInfo);
    Send(evented, "E_go");
    RunSeconds(3);
    // At 30 frames a second: the first frame whose clock has passed the time.
    const std::vector<std::pair<Recorder*, int>> expected = {{&awake, 46}, {&alerted, 16}, {&evented, 8}};
    for (const auto& [item, frame] : expected) {
        SCOPED_TRACE(item->SpawnId());
        ASSERT_EQ(item->fired.size(), 1u);
        // 1.5 seconds are 45 frames, so 46 is the first one past it; 0.5 seconds are 15 frames,
        // giving 16; 0.25 seconds are 7.5 frames, giving 8. One frame of slack absorbs rounding in
        // the summed clock.
        EXPECT_NEAR(double(item->frames[0] - start), frame, 1);
    }
}

TEST_F(AITriggers_, TimeRulesFireOnePerFrameInTextOrder) {
    // The last entry has no action and is dropped, which leaves three rules. Both "0" rules are
    // due at once, but one fires per frame, so "Idle" comes a frame after "ShowWarning:x".
    Recorder& item = Spawn("a", "0-ShowWarning:x,0-Idle,2-RunTo:b01.1_1,1.0");
    EXPECT_EQ(item.aiTriggers.All().size(), 3u);
    RunSeconds(3);
    ASSERT_EQ(item.fired, (std::vector<std::string>{"ShowWarning:x", "Idle", "RunTo:b01.1_1"}));
    EXPECT_EQ(item.frames[1], item.frames[0] + 1);
}

TEST_F(AITriggers_, ARuleThatIsNotSpentIsOfferedAgainAndHoldsBackTheNext) {
    Recorder& item = Spawn("a", "0-Idle,0-Talk");
    // While this is false a fired rule is not used up. It stays first in line, and "Talk" gets no
    // turn although it is due as well.
    item.spend = false;
    runtime.RunFrames(3);
    EXPECT_EQ(item.fired, (std::vector<std::string>{"Idle", "Idle", "Idle"}));
    item.spend = true;
    // The first of these frames fires "Idle" once more and uses it up; the second reaches "Talk".
    runtime.RunFrames(2);
    EXPECT_EQ(item.fired.back(), "Talk");
}

TEST_F(AITriggers_, ANotificationStartsTheNotifyRulesAndStopsTheTimeRules) {
    // "20-Talk" is there to catch a time clock that keeps running: the test lasts over 40 seconds,
    // so it would fire if the notification did not stop the time rules.
    Recorder& item = Spawn("a",
                           "0-Idle-True,N_0-Attack:M_pistolshoot_stand_01/M_pistolshoot_stand_01-True,N_40-"
                           "KillerPlayer:M_pistolshoot_stand_01-True,20-Talk");
    runtime.RunFrames(1);
    EXPECT_EQ(item.fired, (std::vector<std::string>{"Idle"}));
    RunSeconds(1);
    AITriggers::Notify(*item.spawnInfo);
    RunSeconds(0.5f);
    AITriggers::Notify(*item.spawnInfo);  // Once running, the clock is not restarted.
    ASSERT_EQ(item.fired.size(), 2u);
    EXPECT_EQ(item.fired[1].substr(0, 7), "Attack:");
    // This makes 39.9 seconds since the first notification, just short of 40, and the next 0.2
    // pass it. Had the second notification restarted the clock, it would then stand at 39.6 and
    // the rule would not fire.
    RunSeconds(39.4f);
    EXPECT_EQ(item.fired.size(), 2u);
    RunSeconds(0.2f);
    ASSERT_EQ(item.fired.size(), 3u);
    EXPECT_EQ(item.fired[2].substr(0, 13), "KillerPlayer:");
    RunSeconds(5);
    EXPECT_EQ(item.fired.size(), 3u) << "the time rule stays blocked once notified";
}

TEST_F(AITriggers_, ANotificationBeforeTheFirstFrameKeepsTheTimeRuleFromFiring) {
    Recorder& item = Spawn("a", "0-Idle-True,N_0-Attack:x/x-True");
    // No frame has run yet, so "0-Idle" is due but has had no turn, and the notification must win.
    AITriggers::Notify(*item.spawnInfo);
    runtime.RunFrames(3);
    EXPECT_EQ(item.fired, (std::vector<std::string>{"Attack:x/x"}));
}

TEST_F(AITriggers_, ARowWithoutNotifyRulesIgnoresNotifications) {
    Recorder& item = Spawn("a", "1-Idle");
    AITriggers::Notify(*item.spawnInfo);
    RunSeconds(1.2f);
    EXPECT_EQ(item.fired, (std::vector<std::string>{"Idle"}));
    // A negative notifyTime means that the clock is not running. With no "N_" rule to serve, the
    // notification leaves it so, and the time rules go on.
    EXPECT_LT(item.spawnInfo->notifyTime, 0);
}

TEST_F(AITriggers_, DelayedEventRulesShareOneClockStartedByTheFirstArrival) {
    Recorder& item = Spawn("a",
                           "0-A_M_wall_idle_01-True,E_fire9+2-Attack:M_pistolshoot_stand_01/M_wall_idle_01-True,"
                           "E_fire9+30-Kill:MissionInfo_11_SpawnInfo_002-True");
    runtime.RunFrames(1);
    ASSERT_EQ(item.fired.size(), 1u);
    Send(item, "E_fire9");
    // The clock stands at 1.9 seconds here, then at 2.1, 29.9 and 30.1, so each rule is checked
    // just before and just after its time. A clock restarted by the second arrival would end at
    // 28.2 and never reach the last rule.
    RunSeconds(1.9f);
    EXPECT_EQ(item.fired.size(), 1u);
    Send(item, "E_fire9");  // Does not restart the clock.
    RunSeconds(0.2f);
    ASSERT_EQ(item.fired.size(), 2u);
    EXPECT_EQ(item.fired[1].substr(0, 7), "Attack:");
    RunSeconds(27.8f);
    EXPECT_EQ(item.fired.size(), 2u);
    RunSeconds(0.2f);
    ASSERT_EQ(item.fired.size(), 3u);
    EXPECT_EQ(item.fired[2], "Kill:MissionInfo_11_SpawnInfo_002");
}

TEST_F(AITriggers_, AnEventFiresItsExactRulesAtOnce) {
    // "E_go+0" has a delay, even if it is 0, so it waits for a frame. "E_gone" merely begins with
    // the event's name and must stay silent.
    Recorder& item = Spawn("a", "E_go-RunTo:b01.1_1,E_go-Talk-False,E_go+0-Idle,E_gone-Catch");
    Send(item, "E_go");
    // Send fires the plain event rules itself, in text order, before any frame has run.
    EXPECT_EQ(item.fired, (std::vector<std::string>{"RunTo:b01.1_1", "Talk"}));
    Send(item, "E_go");
    EXPECT_EQ(item.fired.size(), 3u) << "only the rule written with False fires again";
    runtime.RunFrames(1);
    EXPECT_EQ(item.fired.back(), "Idle") << "the delayed rule with delay 0 on the next frame";
}

TEST_F(AITriggers_, SendEventActsOnEveryArrivalAndReachesItsRow) {
    // The receiving row stands before the star and the event after it. Unlike other actions, this
    // one is carried out on each arrival even though the rule is written with True.
    Recorder& sender = Spawn("a", "E_go-SendEvent:b*E_hello-True");
    Recorder& receiver = Spawn("b", "E_hello-Idle-False");
    Send(sender, "E_go");
    Send(sender, "E_go");
    // Sending an event is not handed to the item as an action, so the sender records nothing.
    EXPECT_TRUE(sender.fired.empty());
    EXPECT_EQ(receiver.fired.size(), 2u);
    Send(sender, "E_unknown");
    Recorder& lonely = Spawn("c", "E_go-SendEvent:nobody*E_hello");
    Send(lonely, "E_go");  // Nothing to send to: nothing happens.
    EXPECT_EQ(receiver.fired.size(), 2u);
}

TEST_F(AITriggers_, TwoRowsThatAnswerEachOthersEventsStop) {
    // The first rule sends "E_pong" to b, whose answer sends "E_ping" back while that rule is
    // still at work. The busy rule is skipped, which ends the loop, but "Idle" fires for the inner
    // and the outer "E_ping", hence two entries.
    Recorder& a = Spawn("a", "E_ping-SendEvent:b*E_pong-False,E_ping-Idle-False");
    Recorder& b = Spawn("b", "E_pong-SendEvent:a*E_ping-False");
    Send(a, "E_ping");
    EXPECT_EQ(a.fired.size(), 2u) << "the rule that is answering is not fired from inside itself";
    EXPECT_TRUE(b.fired.empty());
}

TEST_F(AITriggers_, AConditionRuleIsDueOnceItsConditionHoldsOnAWrite) {
    GameContext& context = GameContext::Instance();
    // Starts the counter at 0, so the condition is false when the rule begins to listen.
    context.SetKv<int>("group_7_killed", 0);
    Recorder& item = Spawn("a", "group_7_killed>=1-RunTo:b01.2_2");
    runtime.RunFrames(2);
    EXPECT_TRUE(item.fired.empty());
    context.SetKv<int>("group_7_killed", 1);
    runtime.RunFrames(1);
    EXPECT_EQ(item.fired, (std::vector<std::string>{"RunTo:b01.2_2"}));
    // The condition still holds after this write, but the rule fires once by default and is
    // already used up.
    context.SetKv<int>("group_7_killed", 2);
    runtime.RunFrames(2);
    EXPECT_EQ(item.fired.size(), 1u);
}

TEST_F(AITriggers_, AConditionThatDoesNotReadNeverFiresAndTheOtherRulesStillRun) {
    // Nothing follows ">=", so the condition cannot be parsed. The rule still counts among the
    // two, and the write below gives it a chance to fire that it must not take.
    Recorder& item = Spawn("a", "group_7_killed>=-RunTo:b01.2_2,0-Idle");
    ASSERT_EQ(item.aiTriggers.All().size(), 2u);
    GameContext::Instance().SetKv<int>("group_7_killed", 1);
    runtime.RunFrames(3);
    EXPECT_EQ(item.fired, (std::vector<std::string>{"Idle"}));
    // The fault is reported once, not again on each write or frame.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "group_7_killed>="), 1);
}

TEST_F(AITriggers_, AnEmptyScriptOnlyRunsTheClocks) {
    Recorder& item = Spawn("a", "");
    RunSeconds(1);
    EXPECT_TRUE(item.fired.empty());
    // The clock counts from the spawn even without rules. The tolerance of 0.05 covers one frame,
    // which lasts about 0.033 seconds.
    EXPECT_NEAR(item.spawnInfo->generateTime, 1, 0.05f);
}

TEST(SpawnTools, TemplatePathsAndRulesReadAsTheRowsWriteThem) {
    // The lead up to "resources/" and the extension are cut off; a path that has neither comes
    // back unchanged.
    EXPECT_EQ(AbsSpawnItem::GetResPath("content/resources/items/man/man.json"), "items/man/man");
    EXPECT_EQ(AbsSpawnItem::GetResPath("items/ForceAimPosition"), "items/ForceAimPosition");
    const AbsSpawnItem::AITriggerDescription attack{"E_fire9+2", "Attack:M_a/M_b"};
    EXPECT_EQ(attack.ToString(), "E_fire9+2-Attack:M_a/M_b");
    // What a tool writes, the game reads back as the same rule.
    const AbsSpawnItem::AITriggerDescription talk{"1.5", "Talk"};
    // The written text has no once part, so reading it back relies on the default.
    const auto rule = AITriggers::NewAITrigger(talk.ToString());
    ASSERT_TRUE(rule);
    // The when part is kept as text too, even for a rule that waits for a time.
    EXPECT_EQ(rule->aiEvent, "1.5");
    EXPECT_EQ(rule->aiAction, "Talk");
}

TEST_F(AITriggers_, WakingSeatsTheItemUnderItsParentOrReportsIt) {
    Recorder& car = Spawn("car", "");
    engine::GameObject* seat = engine::GameObject::Create("Dummy_v02_1").Get();
    engine::GameObject* body = engine::GameObject::Create("V02:Body").Get();
    body->GetTransform()->SetParent(car.GetTransform(), false);
    seat->GetTransform()->SetParent(body->GetTransform(), false);
    // Off the origin, so that sitting on the seat differs from sitting on the body.
    seat->GetTransform()->SetLocalPosition({1, 2, 3});

    // The last argument leaves the item asleep, so that its parent path can be set before WakeUp
    // reads it.
    Recorder& driver = Spawn("driver", "", false);
    // The spawn id stands before the dot and a path of child names after it; the colon is part of
    // a child's name.
    driver.parentPath = "car.V02:Body/Dummy_v02_1";
    driver.GetTransform()->SetPosition({50, 0, 0});
    driver.WakeUp();
    EXPECT_EQ(driver.GetTransform()->GetParent(), seat->GetTransform());
    // The item sits exactly on the seat: its earlier position of 50 is not carried over as an
    // offset.
    EXPECT_EQ(driver.GetTransform()->GetLocalPosition(), engine::Vec3(0));
    // The item's parent is the spawned car, while its transform hangs under the seat deep inside
    // it.
    EXPECT_EQ(driver.parentItem.TryGet(), &car);

    Recorder& rider = Spawn("rider", "", false);
    // Without a dot the parent is the item's own transform.
    rider.parentPath = "car";
    rider.WakeUp();
    EXPECT_EQ(rider.GetTransform()->GetParent(), car.GetTransform());

    Recorder& lost = Spawn("lost", "", false);
    // The car exists but has no such child. The item then stays without a parent, not even the
    // car, and one error names the path.
    lost.parentPath = "car.nowhere";
    lost.WakeUp();
    EXPECT_EQ(lost.GetTransform()->GetParent(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "nowhere"), 1);
}

}  // namespace
