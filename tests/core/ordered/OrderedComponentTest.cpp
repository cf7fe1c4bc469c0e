/*
 * Tests that OrderedComponentManager calls the hooks of its listed components in list order, phase
 * by phase. Each Step writes its object's name and the hook to a shared journal, which the tests
 * compare with the expected sequence.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "core/ordered/OrderedComponentManager.h"

using engine::GameObject;
using ::testing::ElementsAre;

namespace {

// Shared by all tests in this file, so the fixture clears it before each one.
std::vector<std::string> journal;

class Step : public AbsOrderedComponent {
public:
    void OrderOnCreate() override { Note("create"); }
    void OrderOnStart() override { Note("start"); }
    void OrderOnFrame() override {
        Note("frame");
        // Empties onFrame before calling it, so the action runs in one frame and not in later
        // ones.
        if (onFrame) std::exchange(onFrame, nullptr)();
    }
    void OrderOnLateFrame() override { Note("late"); }
    void Note(const std::string& what) const { journal.push_back(GetGameObject()->GetName() + " " + what); }
    std::function<void()> onFrame;
};

/// Steps A and B listed as [A, empty, B] on a manager that is created once they are listed.
class Ordering : public CoreTest {
protected:
    Ordering() {
        journal.clear();
        // The host stays inactive while the list is filled, so the manager is not created with an
        // empty list. The steps and the host already exist here, as member initializers run before
        // the constructor body.
        host->SetActive(false);
        manager = host->AddComponent<OrderedComponentManager>();
        manager->orderedComponents = {engine::Ref<AbsOrderedComponent>(a), {}, engine::Ref<AbsOrderedComponent>(b)};
        host->SetActive(true);
    }
    Step* Make(const char* name) { return GameObject::Create(name)->AddComponent<Step>(); }

    Step* a = Make("A");
    Step* b = Make("B");
    engine::Ref<GameObject> host = GameObject::Create("_OrderedComponentManager");
    OrderedComponentManager* manager = nullptr;
};

}  // namespace

TEST_F(Ordering, HooksFollowTheListAndSkipEmptyEntries) {
    runtime.RunFrame();
    EXPECT_THAT(journal,
                ElementsAre("A create", "B create", "A start", "B start", "A frame", "B frame", "A late", "B late"));
}

TEST_F(Ordering, OneAppendedDuringAWalkIsReachedByIt) {
    Step* c = Make("C");
    a->onFrame = [&] { manager->Register(c); };
    runtime.RunFrame();
    // Drops the frame in which C was registered, so the journal holds one complete frame with C in
    // last place.
    journal.clear();
    runtime.RunFrame();
    EXPECT_THAT(journal, ElementsAre("A frame", "B frame", "C frame", "A late", "B late", "C late"));
}

TEST_F(Ordering, RegisteringInsertsOnceAndLookupsOutsideTheListFindNothing) {
    manager->orderedComponents = {engine::Ref<AbsOrderedComponent>(a), engine::Ref<AbsOrderedComponent>(b)};
    Step* c = Make("C");
    // Inserting at 1 gives [A, C, B], and registering A again leaves three entries. Moving index 2
    // to 0 below then gives [B, A, C].
    manager->Register(c, 1);
    manager->Register(a);
    EXPECT_EQ(manager->orderedComponents.size(), 3u);
    EXPECT_EQ(manager->GetItem(1), c);
    EXPECT_EQ(manager->GetOrder(b), 2);
    EXPECT_EQ(manager->GetItem(5), nullptr);
    EXPECT_EQ(manager->GetOrder(Make("D")), -1);
    manager->ChangeOrder(2, 0);
    EXPECT_EQ(manager->GetItem(0), b);
    EXPECT_EQ(manager->GetOrder(a), 1);
}
