/*
 * Drives a chain of tutorial steps through a manager and follows it by two traces: the journal the
 * steps write and the flags in PlayerPrefs. The flags decide what is skipped, so the test sets
 * them by hand before a start and reads them after an end.
 */
#include "missions/tutorials/AbsTutorial.h"

#include "engine/app/PlayerPrefs.h"
#include "engine/scene/TypeBuilder.h"
#include "missions/MissionFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Shared by all steps, so its order is the order of their calls; the fixture empties it before a
// test.
std::vector<std::string> journal;

class Step : public AbsTutorial {
public:
    void OnStart() override { journal.push_back(Key() + " start"); }
    void OnEnd() override { journal.push_back(Key() + " end"); }
};
// Distinct types, as both the key and the instance GetOrNew returns depend on the type.
class StepA : public Step {};
class StepB : public Step {};
class StepC : public Step {};

class Manager : public AbsTutorialManager {
public:
    static void Reflect(engine::TypeBuilder<Manager>& type) { type.Base<AbsTutorialManager>(); }
};

class TutorialTest : public MissionTest {
protected:
    TutorialTest() {
        // PlayerPrefs are global, so flags are wiped before and after to keep tests independent.
        engine::PlayerPrefs::DeleteAll();
        journal.clear();
        engine::RegisterType<Manager>("Manager");
        manager = engine::GameObject::Create("tutorials")->AddComponent<Manager>();
    }
    ~TutorialTest() override { engine::PlayerPrefs::DeleteAll(); }
    Manager* manager = nullptr;
};

TEST_F(TutorialTest, DoneStepsAreSkippedAndTheChainGoesOn) {
    manager->StartTutorials({});
    EXPECT_EQ(manager->CurrentTutorial(), nullptr);

    StepA& a = manager->GetOrNew<StepA>();
    EXPECT_EQ(&manager->GetOrNew<StepA>(), &a);
    StepB& b = manager->GetOrNew<StepB>();
    StepC& c = manager->GetOrNew<StepC>();
    EXPECT_EQ(a.Key(), "T_StepA");
    engine::PlayerPrefs::SetInt("T_StepA", 1);
    engine::PlayerPrefs::SetInt("T_StepB", 1);
    engine::PlayerPrefs::SetInt("T_StepC", 2);  // Anything but 1 is not done.
    manager->StartTutorials({&a, &b, &c});
    EXPECT_EQ(journal, std::vector<std::string>{"T_StepC start"});
    EXPECT_EQ(manager->CurrentTutorial(), &c);
    EXPECT_TRUE(manager->IsRunning());

    c.EndTutorial();
    // The second end must do nothing: the journal holds a single end.
    c.EndTutorial();
    EXPECT_EQ(journal, (std::vector<std::string>{"T_StepC start", "T_StepC end"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("T_StepC"), 1);
    EXPECT_EQ(manager->CurrentTutorial(), nullptr);

    journal.clear();
    manager->StartTutorials({&a, &b, &c});  // All done: nothing shows.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(manager->CurrentTutorial(), nullptr);

    c.IsDone(false);  // Reset, it runs again; marked done elsewhere, it no longer counts as running.
    // Cuts any link left by the chains above, so that c runs alone.
    c.NextTutorial(nullptr);
    c.StartTutorial();
    EXPECT_TRUE(manager->IsRunning());
    engine::PlayerPrefs::SetInt("T_StepC", 1);
    // IsRunning reads the flag afresh, while the current step stays set.
    EXPECT_FALSE(manager->IsRunning());
    EXPECT_EQ(manager->CurrentTutorial(), &c);
}

}  // namespace
