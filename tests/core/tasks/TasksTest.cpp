/*
 * Runs tasks singly, in chains and inside composites, and reads the outcome from a journal. Each
 * Note task writes down the value stored under "by" and then replaces it with its own name, so an
 * entry shows which task wrote to the shared store before it. Tests either submit a list to the
 * manager or start a composite directly with start and finish callbacks. Waits are driven by
 * running simulated seconds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "core/handler/Handler.h"
#include "core/tasks/Tasks.h"
#include "engine/scene/Time.h"

using ::testing::ElementsAre;

namespace {

// Shared by the whole file so that tasks and callbacks can write to it without holding the
// fixture. The fixture empties it before each test.
std::vector<std::string> journal;

/// Notes its name and the frame it ran in, and stores its name under "by".
class Note : public AbsNormalTask {
public:
    explicit Note(std::string name) : name(std::move(name)) {}
    std::string name;

protected:
    // Reading comes before writing. With the two swapped, each task would hear its own name
    // instead of its predecessor's.
    void OnProccess() override {
        journal.push_back(name + " " + std::to_string(engine::Time::FrameCount()) + " heard " + Get<std::string>("by"));
        Set<std::string>("by", name);
    }
};

TaskPtr NoteTask(const std::string& name) {
    return std::make_shared<Note>(name);
}

class Tasks : public CoreTest {
protected:
    Tasks() {
        journal.clear();
        Handler::Instance();
    }
    TaskCallback Done(const std::string& what) {
        // The text is captured by value because the callback may run long after Done has returned.
        return [what](ITask&) { journal.push_back(what + " " + std::to_string(engine::Time::FrameCount())); };
    }
};

/// Takes over every task whose name is "mine".
class Grabber : public ITaskHandler {
public:
    bool Handle(const TaskPtr& task) override {
        // A task of another type makes the cast null, and the handler then declines it.
        auto* note = dynamic_cast<Note*>(task.get());
        return note && note->name == "mine";
    }
};

}  // namespace

TEST_F(Tasks, AChainRunsInOrderAndReadsWhatEarlierTasksStored) {
    TaskManager::Instance().Submit(std::vector<TaskPtr>{NoteTask("a"), NoteTask("b"), NoteTask("c")});
    // The entries carry frame 0: the whole chain finished inside Submit. The first task hears an
    // empty string since nothing was stored yet.
    EXPECT_THAT(journal, ElementsAre("a 0 heard ", "b 0 heard a", "c 0 heard b"));

    journal.clear();
    Grabber grabber;
    TaskManager::Instance().Register(&grabber);
    TaskManager::Instance().Submit(std::vector<TaskPtr>{NoteTask("a"), NoteTask("mine"), NoteTask("c")});
    // The manager was given a pointer to a local object, so it is taken back before that object
    // goes out of scope.
    TaskManager::Instance().Unregister(&grabber);
    // The handler claimed "mine" and nothing finishes it, so neither "mine" nor "c" leaves an
    // entry.
    EXPECT_THAT(journal, ElementsAre("a 0 heard "));
}

TEST_F(Tasks, CompositesFinishWhenTheirChildrenHave) {
    ParallelTask::Make({})->Proccess(nullptr, Done("empty parallel"));
    ParallelTask::Make({NoteTask("x"), NoteTask("y")})->Proccess(nullptr, Done("quick parallel"));
    SequenceTask::Make({})->Proccess(Done("empty sequence starts"), Done("empty sequence"));
    // Empty composites report their finish at once instead of waiting for a child. In the parallel
    // task, y hears x because the children share one store.
    EXPECT_THAT(journal, ElementsAre("empty parallel 0", "x 0 heard ", "y 0 heard x", "quick parallel 0",
                                     "empty sequence starts 0", "empty sequence 0"));

    journal.clear();
    const auto sequence = SequenceTask::Make({std::make_shared<WaitTask>(1.0f), NoteTask("after")});
    // A value set on the sequence reaches its children: "after" hears it, as the wait before it
    // stores nothing.
    sequence->Set<std::string>("by", "sequence");
    sequence->Proccess(nullptr, Done("sequence"));
    RunSeconds(0.9f);
    EXPECT_TRUE(journal.empty());
    RunSeconds(0.3f);
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0].substr(journal[0].find(" heard")), " heard sequence");
    EXPECT_EQ(journal[1].substr(0, 8), "sequence");
}

TEST_F(Tasks, ARepeatRunsItsTaskTheGivenTimesWithItsPauses) {
    const auto repeat = RepeatTask::Make(NoteTask("tick"), 1.0f, 2, 0.5f);
    repeat->Proccess(nullptr, Done("repeat"));
    // The pauses of 1 and 0.5 seconds add up to 1.5, so there is nothing at 1.4 seconds and one
    // tick at 1.6.
    RunSeconds(1.4f);
    EXPECT_TRUE(journal.empty());
    RunSeconds(0.2f);
    EXPECT_EQ(journal.size(), 1u);
    RunSeconds(2.0f);
    // Two ticks and the finish callback make three entries.
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal.back().substr(0, 6), "repeat");
    EXPECT_EQ(repeat->count, 2);

    journal.clear();
    // With a count of zero the task never runs, yet the finish still comes only after the same 1.5
    // seconds.
    RepeatTask::Make(NoteTask("never"), 1.0f, 0, 0.5f)->Proccess(nullptr, Done("none"));
    RunSeconds(1.4f);
    EXPECT_TRUE(journal.empty());
    RunSeconds(0.2f);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(Tasks, AChainHoldsItsFinishedTasksUntilItEndsAndThenLetsThemGo) {
    // Weak pointers watch the tasks without keeping them alive. The strong ones end with the block
    // below.
    std::weak_ptr<ITask> first, last;
    {
        const TaskPtr writer = NoteTask("writer");
        const TaskPtr reader = NoteTask("reader");
        first = writer;
        last = reader;
        // Nobody but the manager keeps the chain: the list is gone once it is handed in.
        TaskManager::Instance().Submit(
            std::vector<TaskPtr>{writer, std::make_shared<WaitTask>(0.5f), SequenceTask::Make({reader})});
    }
    EXPECT_FALSE(first.expired()) << "a later task still reads through it";
    RunSeconds(0.6f);
    EXPECT_THAT(journal, ElementsAre("writer 0 heard ", testing::StartsWith("reader")));
    EXPECT_THAT(journal.back(), testing::EndsWith("heard writer"));
    // The release is checked a little after the last task has run, which gives the chain time to
    // end.
    RunSeconds(0.1f);
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(last.expired()) << "a finished sequence keeps no hold on the chain around it";
}
