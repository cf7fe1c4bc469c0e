/*
 * Tests behavior trees in two ways. Some run as a component on the simulated clock, where the
 * runner evaluates the root and steps its routines frame by frame; others evaluate or tick single
 * nodes by hand. The nodes share a Board: evaluaters read its switch to choose a branch, and
 * tickers write each step with its frame number into its journal. Comparing the journal thus
 * checks both the order of steps and the frame each one fell in.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Time.h"
#include "framework/FrameworkFixture.h"
#include "framework/bt/Nodes.h"

using engine::GameObject;
using ::testing::ElementsAre;

namespace {

/// What the trees act on: a journal and switches the evaluaters read.
struct Board {
    std::vector<std::string> journal;
    bool wantB = false;
};
using Input = Board*;

/// Notes each step with the frame; skips `skips` times before its frame's wait.
class Noting : public AbsTicker<Input> {
public:
    Noting(std::string name, int skips = 0) : name(std::move(name)), skips(skips) {}
    engine::Routine Tick(Input board) override {
        for (int i = 0; i < skips; ++i) {
            board->journal.push_back(name + " skip " + std::to_string(engine::Time::FrameCount()));
            // A skip asks the runner for the next step at once, within the frame; the null yield
            // further down waits for the next frame.
            co_yield AbsBehaviorTree<Input>::SKIP;
        }
        board->journal.push_back(name + " tick " + std::to_string(engine::Time::FrameCount()));
        co_yield nullptr;
    }
    // Runs when the tree leaves this node for another, not when its Tick ends.
    engine::Routine Transition(Input board) override {
        board->journal.push_back(name + " leave " + std::to_string(engine::Time::FrameCount()));
        co_return;
    }
    std::string name;
    int skips;
};

class WantsB : public AbsEvaluater<Input> {
public:
    explicit WantsB(bool b) : b(b) {}
    // One node with true and one with false can never both pass, so flipping wantB moves the
    // selection from one to the other.
    bool Evaluate(Input board) override { return board->wantB == b; }
    bool b;
};

// Counts its evaluations, which shows whether a logic evaluater went on to this operand or stopped
// before it.
class Counting : public AbsEvaluater<Input> {
public:
    explicit Counting(bool verdict) : verdict(verdict) {}
    bool Evaluate(Input) override {
        ++count;
        return verdict;
    }
    bool verdict;
    int count = 0;
};

class Tree : public AbsBehaviorTree<Input> {};

class Trees : public FrameworkTest {
protected:
    /// A runner over the root, created this frame.
    Tree& Run(std::shared_ptr<AbsGroupNode<Input>> root) {
        engine::Ref<GameObject> object = GameObject::Create("Tree");
        // The object stays inactive until input and rootNode are set, so the tree cannot start
        // without them.
        object->SetActive(false);
        Tree* tree = object->AddComponent<Tree>();
        tree->input = &board;
        tree->rootNode = std::move(root);
        object->SetActive(true);
        return *tree;
    }
    Board board;
};

}  // namespace

TEST_F(Trees, TheFirstEvaluationComesThreeFramesAfterTheStartAndSkipsStayInTheFrame) {
    auto action = std::make_shared<ActionNode<Input>>(std::make_shared<Noting>("act", 3));
    Run(std::make_shared<SelectorNode<Input>>(std::vector<NodePtr<Input>>{action}));
    runtime.RunFrames(2);  // With the frame of the start, three idle frames.
    EXPECT_TRUE(board.journal.empty());
    runtime.RunFrame();
    // All four lines carry frame 3: three skips and the tick fit into one frame, the first after
    // the idle frames 0 to 2.
    EXPECT_THAT(board.journal, ElementsAre("act skip 3", "act skip 3", "act skip 3", "act tick 3"));
}

TEST_F(Trees, LeavingANodeRunsItsTransitionBeforeTheNextNodeTicks) {
    auto a = std::make_shared<ActionNode<Input>>(std::make_shared<WantsB>(false), std::make_shared<Noting>("a"));
    auto b = std::make_shared<ActionNode<Input>>(std::make_shared<WantsB>(true), std::make_shared<Noting>("b"));
    Run(std::make_shared<SelectorNode<Input>>(std::vector<NodePtr<Input>>{a, b}));
    runtime.RunFrames(5);
    // The switch flips after frame 5. In frame 6 the first evaluater fails and the second passes,
    // so the transition of a and the tick of b fall in the same frame, in that order.
    board.wantB = true;
    runtime.RunFrames(2);
    EXPECT_THAT(board.journal, ElementsAre("a tick 3", "a leave 6", "b tick 6"));
}

TEST_F(Trees, AStoppedTreeEndsAndAMissingRootIsAnError) {
    auto root = std::make_shared<SelectorNode<Input>>();
    Tree& tree = Run(root);
    runtime.RunFrames(5);
    // The root is taken away from a tree that is already running, so the check for null has to
    // happen during the loop and not just at its start.
    tree.rootNode = nullptr;
    runtime.RunFrame();  // The error ends the loop and is logged.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "rootNode can not be null!"), 1);
}

TEST_F(Trees, GroupsCountTheirChildrenAndLoopsRepeat) {
    SelectorNode<Input> selector;
    for (int i = 0; i < 32; ++i) selector.AddChild(std::make_shared<ActionNode<Input>>());
    try {
        selector.AddChild(std::make_shared<ActionNode<Input>>());
        // Without this line a missing exception would let the test pass, as the catch block would
        // simply not run.
        ADD_FAILURE() << "a 33rd child was accepted";
    } catch (const BehaviorTreeException& error) {
        // The text is compared in full, so rewording the exception breaks this check.
        EXPECT_STREQ(error.what(), "the list count: 32 is large than MaxChildCount:32");
    }
    // The limit of 32 applies to AddChild; a list given to the constructor may be longer. The list
    // repeats one shared node 40 times, and each entry counts as a child.
    std::vector<NodePtr<Input>> many(40, std::make_shared<ActionNode<Input>>());
    EXPECT_EQ(SelectorNode<Input>(many).ChildrenCount(), 40);
    // A loop has a single child, so a list of two is refused.
    EXPECT_THROW(LoopNode<Input>(std::vector<NodePtr<Input>>(2, std::make_shared<ActionNode<Input>>())),
                 BehaviorTreeException);

    LoopNode<Input> loop({std::make_shared<ActionNode<Input>>()});
    // Until a loop count is set there is nothing to repeat, and the loop evaluates to false.
    EXPECT_FALSE(loop.Evaluate(&board));
    loop.LoopCount(2);
    EXPECT_TRUE(loop.Evaluate(&board));
    // The routine is stepped by hand, with no runner. Each step that returns true is one wait: the
    // count reads 0 in the first round and 1 in the second, then goes back to 0 when the loop
    // ends.
    engine::Routine tick = loop.Tick(&board);
    std::vector<int> counts;
    while (tick.Step()) counts.push_back(loop.CurrentLoopCount());
    EXPECT_THAT(counts, ElementsAre(0, 1));
    EXPECT_EQ(loop.CurrentLoopCount(), 0);

    SequenceNode<Input> sequence({std::make_shared<ActionNode<Input>>(), std::make_shared<ActionNode<Input>>(),
                                  std::make_shared<ActionNode<Input>>()});
    std::vector<int> running;
    // Each child waits once, so three steps show the indexes 0, 1 and 2. At the end the index
    // returns to -1, meaning that no child is running.
    for (engine::Routine r = sequence.Tick(&board); r.Step();) running.push_back(sequence.LastRunningNode());
    EXPECT_THAT(running, ElementsAre(0, 1, 2));
    EXPECT_EQ(sequence.LastRunningNode(), -1);

    // The factory answers null both for a named type it does not build and for a number outside
    // the enumeration. A root node is built as a selector.
    EXPECT_EQ(NodeFactory::NewNode<Input>(NodeType::ParallelNode), nullptr);
    EXPECT_EQ(NodeFactory::NewNode<Input>(NodeType(150)), nullptr);
    EXPECT_NE(dynamic_cast<SelectorNode<Input>*>(NodeFactory::NewNode<Input>(NodeType::RootNode).get()), nullptr);
}

TEST_F(Trees, SelectorsAndLogicEvaluatersJudgeAsTheyShould) {
    SelectorNode<Input> failing({std::make_shared<ActionNode<Input>>(std::make_shared<EvaluaterFALSE<Input>>()),
                                 std::make_shared<ActionNode<Input>>(std::make_shared<EvaluaterFALSE<Input>>())});
    EXPECT_FALSE(failing.Evaluate(&board));
    // With no passing child the index stops one past the last, here 2 for two children.
    EXPECT_EQ(failing.CurrentSelectNode(), 2);
    // The weights act as ascending upper bounds, not as shares to be added up. 0.15 is below 0.2,
    // the bound at index 1; 0.3 is not below the last bound of 0.3, so no index fits and the
    // answer is -1.
    EXPECT_EQ(RandomSelectorNode<Input>::MapWeight(0.15f, {0.1f, 0.2f, 0.3f}), 1);
    EXPECT_EQ(RandomSelectorNode<Input>::MapWeight(0.3f, {0.1f, 0.2f, 0.3f}), -1);

    auto counter = std::make_shared<Counting>(true);
    EvaluaterAND<Input> all(
        {std::make_shared<EvaluaterTRUE<Input>>(), std::make_shared<EvaluaterFALSE<Input>>(), counter});
    EXPECT_FALSE(all.Evaluate(&board));
    EvaluaterOR<Input> any({std::make_shared<EvaluaterTRUE<Input>>(), counter});
    EXPECT_TRUE(any.Evaluate(&board));
    // The counter comes last in both lists, after an operand that already decides the result. One
    // call over the two evaluations means that one kind goes through its whole list and the other
    // stops early; the check does not tell which.
    EXPECT_EQ(counter->count, 1);
    // Without operands each gives its neutral value: true for AND, false for OR.
    EXPECT_TRUE(EvaluaterAND<Input>().Evaluate(&board));
    EXPECT_FALSE(EvaluaterOR<Input>().Evaluate(&board));
    EXPECT_FALSE(EvaluaterXOR<Input>(std::make_shared<EvaluaterTRUE<Input>>(), std::make_shared<EvaluaterTRUE<Input>>())
                     .Evaluate(&board));
    EXPECT_TRUE(EvaluaterNOT<Input>(std::make_shared<EvaluaterFALSE<Input>>()).Evaluate(&board));

    ConditionNode<Input> node;
    any.Node(&node);
    // An evaluater list hands its node on to its operands. The negation below keeps the node to
    // itself, so its inner evaluater has none.
    EXPECT_EQ(counter->Node(), &node);
    auto inner = std::make_shared<EvaluaterTRUE<Input>>();
    EvaluaterNOT<Input> negation(inner);
    negation.Node(&node);
    EXPECT_EQ(inner->Node(), nullptr);
}
