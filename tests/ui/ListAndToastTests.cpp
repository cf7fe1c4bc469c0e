/*
 * Checks how a list adapter fills, keeps and switches off its rows, and how the toaster orders
 * what it shows. The list tests give an adapter items, reset it and read back its views and what
 * it noted in filled. The toast tests send events and compare the shared journal, which the
 * callbacks write to. Time moves when a test runs frames of 1/30 s, so a check made before any
 * frame sees what the call itself did.
 */
#include <gtest/gtest.h>

#include "engine/scene/Time.h"
#include "ui/UiFixture.h"
#include "ui/lists/AbsListAdapter.h"
#include "ui/toasts/UIToaster.h"

using namespace engine;

namespace {

struct AchievementInfo {
    std::string ID;
};

/// Names each row after its item; the item "bad" fails.
class AchievementAdapter : public AbsListAdapter<std::shared_ptr<AchievementInfo>> {
public:
    // The row is noted after the check, so an item that throws leaves no entry and a test can tell
    // a failed row from a filled one.
    void ResetView(int index, GameObject& view) override {
        const auto item = GetItem(index);
        if (item->ID == "bad") throw std::runtime_error("bad row");
        filled.push_back(view.GetName() + "=" + item->ID);
    }
    std::vector<std::string> filled;
};

std::vector<std::shared_ptr<AchievementInfo>> Items(std::initializer_list<const char*> ids) {
    std::vector<std::shared_ptr<AchievementInfo>> items;
    for (const char* id : ids) items.push_back(std::make_shared<AchievementInfo>(AchievementInfo{id}));
    return items;
}

// Counts each view's own switch, so the state of the list object above the rows plays no part.
int ActiveRows(const AchievementAdapter& adapter) {
    int active = 0;
    for (const auto& view : adapter.Views()) active += view->IsActiveSelf() ? 1 : 0;
    return active;
}

}  // namespace

TEST_F(UiTest, AListReusesItsRowsNamesThemAndSwitchesOffTheRest) {
    auto* adapter = GameObject::Create("list")->AddComponent<AchievementAdapter>();
    adapter->SetItems(Items({"a", "b", "c", "d", "e"}));
    adapter->Reset();
    ASSERT_EQ(adapter->GetViewCount(), 5);
    EXPECT_EQ(adapter->filled.front(), "AchievementInfo000=a");
    EXPECT_EQ(adapter->GetView(4)->GetName(), "AchievementInfo004");
    // Kept to compare by address later: a shorter list has to use this same row object again, not
    // one that merely looks like it.
    GameObject* first = adapter->GetView(0);

    adapter->SetItems(Items({"x", "y"}));
    adapter->Reset();
    EXPECT_EQ(adapter->GetViewCount(), 5) << "rows are kept";
    EXPECT_EQ(ActiveRows(*adapter), 2);
    EXPECT_EQ(adapter->GetView(0), first);

    // Four items meet five kept rows, two of them on. Rows 2 and 3 have to come back on, row 4
    // stays off, and the throw in row 1 must not stop the rows after it.
    adapter->SetItems(Items({"p", "bad", "q", "r"}));
    adapter->filled.clear();
    adapter->Reset();
    EXPECT_EQ(ActiveRows(*adapter), 4) << "a failing row stays on";
    EXPECT_EQ(adapter->filled,
              (std::vector<std::string>{"AchievementInfo000=p", "AchievementInfo002=q", "AchievementInfo003=r"}));
    // Index 9 lies past both the four items and the five rows, so the call has to throw and not
    // grow the list.
    EXPECT_THROW(adapter->GetOrNewView(9), std::out_of_range);
    // The number is padded to three digits and not cut to them, so 1234 keeps all four.
    EXPECT_EQ(ListRowName<std::shared_ptr<AchievementInfo>>(1234), "AchievementInfo1234");
}

TEST_F(UiTest, TheListCursorWraps) {
    auto* adapter = GameObject::Create("list")->AddComponent<AchievementAdapter>();
    adapter->SetItems(Items({"a", "b", "c"}));
    // With three items, index 3 wraps to 0 and -1 to 2. Next then steps from 2 to 0 and Last from
    // 0 back to 2, so each line depends on the cursor the one before it left.
    EXPECT_EQ(adapter->Goto(3)->ID, "a");
    EXPECT_EQ(adapter->Goto(-1)->ID, "c");
    EXPECT_EQ(adapter->Next()->ID, "a");
    EXPECT_EQ(adapter->Last()->ID, "c");
    adapter->SetItems({});
    adapter->Next();
    EXPECT_EQ(adapter->GetCurrentIndex(), 0);
    adapter->Last();
    EXPECT_EQ(adapter->GetCurrentIndex(), -1);
    EXPECT_EQ(adapter->Current(), nullptr);
}

TEST_F(UiTest, ResetSpreadOverFramesEndsOnceTheSurplusIsOff) {
    auto* adapter = GameObject::Create("list")->AddComponent<AchievementAdapter>();
    adapter->SetItems(Items({"a", "b", "c"}));
    adapter->Reset();
    adapter->SetItems(Items({"a"}));
    // The routine is stepped by hand, so steps counts its pauses and no frame has to run. Three
    // rows are left from the first reset and one item is wanted: 1 + 2 = 3.
    Routine routine = adapter->ResetC();
    int steps = 0;
    while (routine.Step()) ++steps;
    EXPECT_EQ(steps, 3) << "one row filled, two switched off";
    EXPECT_EQ(ActiveRows(*adapter), 1);
}

namespace {

class Toaster : public AbsUIToaster<Toaster> {
public:
    // Both callbacks write their line before they throw, so a failing toast still shows its place
    // in the order.
    void OnShow(const std::shared_ptr<UIToastEvent>& t) override {
        journal.push_back("show " + t->content);
        if (t->content == "broken show") throw std::runtime_error("no");
    }
    void OnHide(const std::shared_ptr<UIToastEvent>& t) override {
        // The toast is null when a Now toast arrives and nothing is on screen.
        journal.push_back("hide " + (t ? t->content : std::string("none")));
        if (t && t->content == "broken hide") throw std::runtime_error("no");
    }
};

// The default time of 1 s is 30 frames, and the frame counts in the tests are chosen around that.
std::shared_ptr<UIToastEvent> Toast(const char* text, UIToastType type = UIToastType::Queue, float time = 1) {
    return std::make_shared<UIToastEvent>(text, "", type, time);
}

}  // namespace

TEST_F(UiTest, ToastsQueueANowToastCutsInAndFailuresDoNotHoldTheQueue) {
    Toaster& toaster = Toaster::Instance();
    toaster.OnToastEvent(Toast("first"));
    toaster.OnToastEvent(Toast("second"));
    EXPECT_EQ(journal, (std::vector<std::string>{"show first"}));
    // 20 frames are about 0.67 s, so "first" still has time left when the urgent toast arrives.
    runtime.RunFrames(20);
    toaster.OnToastEvent(Toast("urgent", UIToastType::Now));
    EXPECT_EQ(journal, (std::vector<std::string>{"show first", "hide first", "show urgent"}));
    // 35 frames are about 1.17 s, enough for one toast to run out and the next to show. "second"
    // kept its place in the queue while "urgent" was up.
    runtime.RunFrames(35);
    EXPECT_EQ(journal.back(), "show second");
    runtime.RunFrames(35);
    EXPECT_EQ(journal.back(), "hide second");
    EXPECT_TRUE(toaster.uiToastEvents.empty());

    journal.clear();
    toaster.OnToastEvent(Toast("broken hide"));
    toaster.OnToastEvent(Toast("broken show"));
    toaster.OnToastEvent(Toast("last"));
    // Three toasts of 1 s take about 90 frames. A toast whose show failed is still hidden in its
    // turn, and one whose hide failed still makes way for the next.
    runtime.RunFrames(100);
    EXPECT_EQ(journal, (std::vector<std::string>{"show broken hide", "hide broken hide", "show broken show",
                                                 "hide broken show", "show last", "hide last"}));

    // Game time: at time scale 0 the toast stays.
    journal.clear();
    toaster.OnToastEvent(Toast("paused"));
    Time::SetTimeScale(0);
    // At normal speed 60 frames would be 2 s, twice the time this toast asks for.
    runtime.RunFrames(60);
    EXPECT_EQ(journal, (std::vector<std::string>{"show paused"}));
    Time::SetTimeScale(1);
    toaster.OnToastEvent(Toast("now", UIToastType::Now));
    EXPECT_EQ(journal.back(), "show now");
}

TEST_F(UiTest, ANowToastOnAnEmptyScreenHidesNothingAndShows) {
    Toaster::Instance().OnToastEvent(Toast("alone", UIToastType::Now));
    EXPECT_EQ(journal, (std::vector<std::string>{"hide none", "show alone"}));
}

TEST_F(UiTest, ToastsPostedOnTheBusReachAStartedToaster) {
    Toaster& toaster = Toaster::Instance();
    PellamVantor::Instance().EventPost(UIToastEvent("too early"));
    runtime.RunFrame();  // The toaster starts.
    PellamVantor::Instance().EventPost(UIToastEvent("posted"));
    EXPECT_EQ(journal, (std::vector<std::string>{"show posted"}));
    // A toast stays in the queue while it is on screen, and the one posted before the toaster had
    // started was not kept.
    EXPECT_EQ(toaster.uiToastEvents.size(), 1u);
}
