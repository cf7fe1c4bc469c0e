#pragma once

#include <memory>
#include <string>

#include "devtools/scenes/TaskTestScenes.h"
#include "engine/scene/TypeBuilder.h"
#include "framework/bt/BehaviorTree.h"
#include "framework/bt/Nodes.h"

/// The test tree's input: one flag a digit key, which nothing sets.
struct TestInput {
    bool key1 = false;
    bool key2 = false;
    bool key3 = false;
    bool key4 = false;
    bool key5 = false;
    bool key6 = false;
    bool key7 = false;
    bool key8 = false;
    bool key9 = false;
    bool key0 = false;
};

/// A small tree whose four action leaves are picked by the digit keys 1, 2 and 3; the leaves log when they are
/// picked, and their tick and transition routines log numbered lines spaced by waits.
class TestBehaviorTree : public AbsBehaviorTree<TestInput> {
public:
    class DefaultEvaluater : public AbsEvaluater<TestInput> {
    public:
        bool Evaluate(TestInput) override { return true; }
    };

    /// True in the frame in which the key of `debugName` ("Alpha1") goes down.
    class TestEvaluater : public AbsEvaluater<TestInput> {
    public:
        explicit TestEvaluater(std::string debugName) : debugName(std::move(debugName)) {}
        bool Evaluate(TestInput input) override;

        std::string debugName;
        bool result = false;
        bool inited = false;
    };

    class TestTicker : public AbsTicker<TestInput> {
    public:
        explicit TestTicker(std::string debugName) : debugName(std::move(debugName)) {}
        engine::Routine Tick(TestInput input) override;
        engine::Routine Transition(TestInput input) override;

        std::string debugName;
    };

    std::shared_ptr<TestEnumerator> te = std::make_shared<TestEnumerator>();

    void OnCreate() override;
    /// Runs the enumerator's routines on the digit keys; nothing starts it.
    engine::Routine Test();

    static NodePtr<TestInput> NewActionNode(const std::string& debugName);
    static void Reflect(engine::TypeBuilder<TestBehaviorTree>& type);
};
