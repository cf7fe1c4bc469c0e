/*
 * Checks the key and value store behind the game's state: values in memory, values kept in the
 * player preferences, listeners told of writes, lookup of a key's type by name, and numbered
 * questions with registered answers. Most tests build their own context, so that construction and
 * its seeding run under their control. The one on name lookup uses the shared instance, whose
 * values and resolutions outlast the test.
 */
#include "data/context/GameContext.h"

#include "engine/app/PlayerPrefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

using testing::ElementsAre;
using Messages = GameContext::Messages;

// Records the calls it receives, in order.
struct Recorder : std::enable_shared_from_this<Recorder> {
    std::vector<std::string> calls;
    void Int(const std::string& key, const int& old, const int& now, const Messages&) {
        calls.push_back(key + ":" + std::to_string(old) + ">" + std::to_string(now));
    }
    void Key(const std::string& key, const Messages&) { calls.push_back("key " + key); }
};

TEST(GameContextKeys, HoldOneHundredKeysInTheirSeedingOrder) {
    const auto& keys = GameContext::Keys();
    ASSERT_EQ(keys.size(), 100u);
    EXPECT_EQ(keys.front().key, "setting_music");
    // Positions are checked as well as the count, so a key inserted in the middle shows up even if
    // another one is dropped.
    EXPECT_EQ(keys[8].key, "og_time_used");
    EXPECT_EQ(keys[45].key, "missionreport_l");
    EXPECT_EQ(keys.back().key, "og_goal_count");
    int memoryInts = 0, memoryTexts = 0, prefInts = 0, prefBools = 0, prefTexts = 0;
    for (const auto& key : keys) {
        // The five counts add up to the hundred keys: 22 + 34 + 32 + 6 + 6. A memory key that is
        // not an int counts as text.
        if (!key.preference) (key.typeIndex == 0 ? memoryInts : memoryTexts)++;
        if (key.preference) (key.typeIndex == 0 ? prefInts : key.typeIndex == 2 ? prefBools : prefTexts)++;
    }
    EXPECT_EQ(memoryInts, 22);
    EXPECT_EQ(memoryTexts, 34);
    EXPECT_EQ(prefInts, 32);
    EXPECT_EQ(prefBools, 6);
    EXPECT_EQ(prefTexts, 6);
    EXPECT_EQ(GameContext::OG_KILL_COUNT, "og_kill_count");
}

TEST(GameContextTest, FirstStartSeedsThePreferencesAndLaterStartsKeepThem) {
    // This has to be stored before the context is built, because the constructor seeds the
    // preferences. It fills in setting_sound, which is absent, and leaves the 0 here alone.
    engine::PlayerPrefs::SetInt("setting_music", 0);  // Turned off in an earlier run.
    GameContext context;
    EXPECT_FALSE(context.setting_music());
    EXPECT_TRUE(context.setting_sound());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("setting_sound", -1), 1);
    EXPECT_EQ(context.st_roduza_owned(), 1);
    EXPECT_EQ(context.st_weapon_owned(), 3);
    EXPECT_EQ(context.txt_levelup_content(), "You have advanced  to LEVEL {0}. ");
    // A new context and a reset one differ: og_time_used goes from 0 to -1, and TMP_TAG exists as
    // text only after the reset.
    EXPECT_EQ(context.og_time_used(), 0);
    EXPECT_FALSE(context.ContainsKey<std::string>("TMP_TAG"));
    context.OgReset();
    EXPECT_EQ(context.og_time_used(), -1);
    EXPECT_EQ(context.GetKv<std::string>("TMP_TAG"), "");
}

TEST(GameContextTest, PreferenceBoolsReadStrictlyWithoutADefault) {
    GameContext context;
    // A stored 2 tells the two reads apart: without a default it is false, with one it is true.
    // The default passed is false, so the true comes from the stored number.
    engine::PlayerPrefs::SetInt("flag", 2);
    EXPECT_FALSE(context.GetKvPref<bool>("flag"));
    EXPECT_TRUE(context.GetKvPref<bool>("flag", false));
    context.SetKvPref<bool>("flag", true);
    EXPECT_EQ(context.GetKvPref<int>("flag"), 1);
}

TEST(GameContextTest, WritesTellListenersNewestFirstEveryTime) {
    GameContext context;
    auto recorder = std::make_shared<Recorder>();
    // The read stores its default, which is why the first write below reports 7 as the old value.
    EXPECT_EQ(context.GetKv<int>("n", 7), 7);  // Stored quietly.
    context.RegisterKvListener<int>("n", GameContext::KvListener<int>(recorder, &Recorder::Int));
    context.RegisterKvListener<int>("n", GameContext::KvListener<int>(recorder, &Recorder::Int));  // Held once.
    context.RegisterKeyListener("n", GameContext::KeyListener(recorder, &Recorder::Key));
    context.SetKv<int>("n", 9);
    // Writing an equal value is still reported, as 9>9. On each write the typed listener comes
    // before the key listener.
    context.SetKv<int>("n", 9);
    EXPECT_THAT(recorder->calls, ElementsAre("n:7>9", "key n", "n:9>9", "key n"));

    // Asking for the key's listeners under another type drops those of the first.
    recorder->calls.clear();
    // The float write drops the int listener for good, so the int write after it reaches only the
    // key listener, which has no type to disagree with.
    context.SetKv<float>("n", 1.5f);
    context.SetKv<int>("n", 3);
    EXPECT_THAT(recorder->calls, ElementsAre("key n", "key n"));
}

TEST(GameContextTest, KeyListenersThatRemoveOthersDuringAWalkNeverReadPastTheList) {
    GameContext context;
    std::vector<std::string> calls;
    // The three are declared before they are filled because the newest one's callback refers to
    // itself and to middle. Registration must wait until each holds its callback.
    GameContext::KeyListener oldest, middle, newest;
    oldest = GameContext::KeyListener([&](const std::string&, const Messages&) { calls.emplace_back("oldest"); });
    middle = GameContext::KeyListener([&](const std::string&, const Messages&) { calls.emplace_back("middle"); });
    newest = GameContext::KeyListener([&](const std::string& key, const Messages&) {
        calls.emplace_back("newest");
        // The walk starts at the newest, which removes itself and the next in line while the walk
        // is under way. The middle one must then be skipped and the oldest still reached.
        context.UnregisterKeyListener(key, newest);
        context.UnregisterKeyListener(key, middle);
    });
    context.RegisterKeyListener("k", oldest);
    context.RegisterKeyListener("k", middle);
    context.RegisterKeyListener("k", newest);
    context.SetKv<int>("k", 1);
    EXPECT_THAT(calls, ElementsAre("newest", "oldest"));
}

TEST(GameContextTest, KeysResolveByNameOnceAndTheKillTagIsAlwaysText) {
    GameContext& context = GameContext::Instance();
    context.GetKv<int>("TMP_TAG");  // A screen that reads the tag as a number.
    EXPECT_EQ(context.GetMethodName("TMP_TAG"), "GetKv<string>");
    EXPECT_EQ(context.GetMethodInfo("TMP_TAG").typeIndex, 3);

    EXPECT_TRUE(context.GetMethodInfo("og_time_used").isProperty);
    EXPECT_EQ(context.GetMethodName("og_time_used"), "GetKv<int>");
    // A key that nothing holds resolves to a bool preference, and that answer is kept: storing an
    // int under the name afterwards does not change it.
    EXPECT_EQ(context.GetMethodName("nowhere"), "GetKvPref<bool>");
    engine::PlayerPrefs::SetInt("nowhere", 1);  // The resolution stays what it was.
    EXPECT_EQ(context.GetMethodName("nowhere"), "GetKvPref<bool>");
    // An int is stored before the first lookup here, yet the key resolves just like one that
    // nothing holds.
    engine::PlayerPrefs::SetInt("sentinel", -1234);
    EXPECT_EQ(context.GetMethodName("sentinel"), "GetKvPref<bool>");

    // A bool preference is stored as an int and resolves as one.
    context.setting_music(true);
    EXPECT_EQ(context.GetValue("setting_music"), GameContext::ComparableValue(1));
    // The value must have the type the key resolved to. A bool is refused even though the setting
    // is a bool to its own accessor.
    EXPECT_THROW(context.SetValue("setting_music", true), engine::BadValueCast);
    context.SetValue("TMP_TAG", std::string("EasterEggs"));
    EXPECT_EQ(context.GetKv<std::string>("TMP_TAG"), "EasterEggs");
}

TEST(GameContextTest, AnswersComeFromTheFirstRegistration) {
    GameContext context;
    context.AddAnwser<int>(3, std::function<int()>([] { return 1; }));
    // The second registration is ignored, not queued: once the number is removed, asking gives 0
    // and not 2.
    context.AddAnwser<int>(3, std::function<int()>([] { return 2; }));
    EXPECT_EQ(context.Ask<int>(3), 1);
    EXPECT_EQ(context.Ask<int>(4), 0);
    context.RemoveAnwser(3);
    EXPECT_EQ(context.Ask<int>(3), 0);
}

}  // namespace
