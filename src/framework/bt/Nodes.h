#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Random.h"
#include "framework/bt/BehaviorTree.h"
#include "framework/bt/Evaluaters.h"

enum class NodeType {
    RootNode = 0,
    SelectorNode = 100,
    SequenceNode = 200,
    ParallelNode = 300,
    DecoratorNode = 400,
    ConditionNode = 500,
    ActionNode = 600,
};

// A routine "run to its end" below is stepped, passing on each value it yields, until it has nothing more.

/// Waits a frame in each of its routines.
template <class TInput>
class TickerNONE : public AbsTicker<TInput> {
public:
    engine::Routine Tick(TInput) override { co_yield nullptr; }
    engine::Routine Transition(TInput) override { co_yield nullptr; }
};

template <class TInput>
class SelectorTicker : public AbsTicker<TInput> {
public:
    engine::Routine Tick(TInput input) override {
        auto* group = static_cast<AbsGroupNode<TInput>*>(this->node);
        if (!group->IsValid(group->LastRunningNode())) co_return;
        for (engine::Routine inner = group->GetChild(group->LastRunningNode())->Tick(input); inner.Step();)
            co_yield inner.Current();
        group->LastRunningNode(AbsGroupNode<TInput>::INVALID_NODE);
    }
    engine::Routine Transition(TInput input) override {
        auto* group = static_cast<AbsGroupNode<TInput>*>(this->node);
        if (group->IsValid(group->LastRunningNode())) {
            for (engine::Routine inner = group->GetChild(group->LastRunningNode())->Transition(input); inner.Step();)
                co_yield inner.Current();
        }
        group->LastRunningNode(AbsGroupNode<TInput>::INVALID_NODE);
    }
};

template <class TInput>
class SequenceTicker : public SelectorTicker<TInput> {
public:
    engine::Routine Tick(TInput input) override {
        auto* group = static_cast<AbsGroupNode<TInput>*>(this->node);
        if (group->LastRunningNode() == AbsGroupNode<TInput>::INVALID_NODE) group->LastRunningNode(0);
        while (group->LastRunningNode() < group->ChildrenCount()) {
            for (engine::Routine inner = group->GetChild(group->LastRunningNode())->Tick(input); inner.Step();)
                co_yield inner.Current();
            group->LastRunningNode(group->LastRunningNode() + 1);
        }
        group->LastRunningNode(AbsGroupNode<TInput>::INVALID_NODE);
    }
};

/// Passes when the first child that passes is found; `CurrentSelectNode` tells which.
template <class TInput>
class SelectorNode : public AbsGroupNode<TInput> {
public:
    SelectorNode() { Init(); }
    explicit SelectorNode(std::vector<NodePtr<TInput>> children) : AbsGroupNode<TInput>(std::move(children)) { Init(); }
    int CurrentSelectNode() const { return currentSelectNode; }
    void CurrentSelectNode(int value) { currentSelectNode = value; }
    void Init() override;

protected:
    int currentSelectNode = -1;
};

template <class TInput>
class SelectorEvaluater : public AbsEvaluater<TInput> {
public:
    bool Evaluate(TInput input) override {
        auto* selector = static_cast<SelectorNode<TInput>*>(this->node);
        selector->CurrentSelectNode(0);
        for (const auto& child : selector->Children()) {
            if (child->Evaluate(input)) return true;
            selector->CurrentSelectNode(selector->CurrentSelectNode() + 1);
        }
        return false;
    }
};

template <class TInput>
void SelectorNode<TInput>::Init() {
    this->Evaluater(std::make_shared<SelectorEvaluater<TInput>>());
    this->Ticker(std::make_shared<SelectorTicker<TInput>>());
}

/// A selector that draws one child by weight at every evaluation.
template <class TInput>
class RandomSelectorNode : public SelectorNode<TInput> {
public:
    RandomSelectorNode() { Init(); }
    explicit RandomSelectorNode(std::vector<NodePtr<TInput>> children) : SelectorNode<TInput>(std::move(children)) {
        Init();
    }
    void Init() override;

    /// A child's index drawn by weight; -1 when the draw finds none.
    int RandomNode() const {
        std::vector<float> weightMap;
        float total = 0;
        for (const auto& child : this->children) {
            total += child->Weight();
            weightMap.push_back(total);
        }
        return MapWeight(engine::Random::Range(0.0f, total), weightMap);
    }
    static int MapWeight(float randomWeight, const std::vector<float>& weightMap) {
        for (std::size_t i = 0; i < weightMap.size(); ++i) {
            if (randomWeight < weightMap[i]) return int(i);
        }
        return -1;
    }
};

/// Judges the drawn child; no child drawn is false.
template <class TInput>
class RandomSelectorEvaluater : public AbsEvaluater<TInput> {
public:
    bool Evaluate(TInput input) override {
        auto* selector = static_cast<RandomSelectorNode<TInput>*>(this->node);
        selector->CurrentSelectNode(selector->RandomNode());
        AbsNode<TInput>* child = selector->GetChild(selector->CurrentSelectNode());
        return child && child->Evaluate(input);
    }
};

template <class TInput>
void RandomSelectorNode<TInput>::Init() {
    this->Evaluater(std::make_shared<RandomSelectorEvaluater<TInput>>());
    this->Ticker(std::make_shared<SelectorTicker<TInput>>());
}

/// Runs its children one after another, judged by the one running.
template <class TInput>
class SequenceNode : public AbsGroupNode<TInput> {
public:
    SequenceNode() { Init(); }
    explicit SequenceNode(std::vector<NodePtr<TInput>> children) : AbsGroupNode<TInput>(std::move(children)) { Init(); }
    void Init() override;
};

template <class TInput>
class SequenceEvaluater : public AbsEvaluater<TInput> {
public:
    bool Evaluate(TInput input) override {
        auto* group = static_cast<AbsGroupNode<TInput>*>(this->node);
        const int index = group->LastRunningNode() == -1 ? 0 : group->LastRunningNode();
        AbsNode<TInput>* child = group->GetChild(index);
        return child && child->Evaluate(input);
    }
};

template <class TInput>
void SequenceNode<TInput>::Init() {
    this->Evaluater(std::make_shared<SequenceEvaluater<TInput>>());
    this->Ticker(std::make_shared<SequenceTicker<TInput>>());
}

/// Runs its one child `LoopCount` times.
template <class TInput>
class LoopNode : public AbsGroupNode<TInput> {
public:
    static constexpr int LOOP_INFINITE = -1;

    LoopNode() { Init(); }
    explicit LoopNode(std::vector<NodePtr<TInput>> children) : AbsGroupNode<TInput>(std::move(children)) { Init(); }
    void Init() override;

    int LoopCount() const { return loopCount; }
    void LoopCount(int value) { loopCount = value; }
    int CurrentLoopCount() const { return currentLoopCount; }
    void CurrentLoopCount(int value) { currentLoopCount = value; }
    bool IsInfinite() const { return loopCount == LOOP_INFINITE; }
    bool NeedLoop() const { return IsInfinite() || currentLoopCount < loopCount; }

private:
    int loopCount = 0;
    int currentLoopCount = 0;
};

template <class TInput>
class LoopEvaluater : public AbsEvaluater<TInput> {
public:
    bool Evaluate(TInput input) override {
        auto* loop = static_cast<LoopNode<TInput>*>(this->node);
        AbsNode<TInput>* child = loop->GetChild(0);
        return loop->NeedLoop() && child && child->Evaluate(input);
    }
};

/// Repeats the children's ticks; an infinite loop repeats until the runner leaves it.
template <class TInput>
class LoopTicker : public AbsTicker<TInput> {
public:
    engine::Routine Tick(TInput input) override {
        auto* loop = static_cast<LoopNode<TInput>*>(this->node);
        while (loop->IsInfinite() || loop->CurrentLoopCount() < loop->LoopCount()) {
            for (const auto& child : loop->Children()) {
                for (engine::Routine inner = child->Tick(input); inner.Step();) co_yield inner.Current();
            }
            loop->CurrentLoopCount(loop->CurrentLoopCount() + 1);
        }
        loop->CurrentLoopCount(0);
    }
    engine::Routine Transition(TInput) override {
        static_cast<LoopNode<TInput>*>(this->node)->CurrentLoopCount(0);
        co_return;
    }
};

template <class TInput>
void LoopNode<TInput>::Init() {
    this->MaxChildCount(1);
    this->Evaluater(std::make_shared<LoopEvaluater<TInput>>());
    this->Ticker(std::make_shared<LoopTicker<TInput>>());
    this->CheckMax();
}

/// Judged by its first child; it has no ticker.
template <class TInput>
class DecoratorNode : public AbsGroupNode<TInput> {
public:
    DecoratorNode() { Init(); }
    explicit DecoratorNode(std::vector<NodePtr<TInput>> children) : AbsGroupNode<TInput>(std::move(children)) {
        Init();
    }
    void Init() override;
};

template <class TInput>
class DecoratorEvaluater : public AbsEvaluater<TInput> {
public:
    bool Evaluate(TInput input) override {
        AbsNode<TInput>* child = static_cast<AbsGroupNode<TInput>*>(this->node)->GetChild(0);
        return child && child->Evaluate(input);
    }
};

template <class TInput>
void DecoratorNode<TInput>::Init() {
    this->MaxChildCount(1);
    this->Evaluater(std::make_shared<DecoratorEvaluater<TInput>>());
}

/// Searched like any group but never chosen itself.
template <class TInput>
class ParallelNode : public AbsGroupNode<TInput> {
public:
    int finishedChildCount = 0;
    int targetFinishedChildCount = 0;

protected:
    ParallelNode() = default;
};

/// A leaf judged by whatever evaluater it is given.
template <class TInput>
class ConditionNode : public AbsNode<TInput> {};

/// A leaf that does work; by default always chosen, and waiting a frame in each routine.
template <class TInput>
class ActionNode : public AbsNode<TInput> {
public:
    ActionNode() : ActionNode(std::make_shared<EvaluaterTRUE<TInput>>(), std::make_shared<TickerNONE<TInput>>()) {}
    explicit ActionNode(std::shared_ptr<AbsEvaluater<TInput>> evaluater)
        : ActionNode(std::move(evaluater), std::make_shared<TickerNONE<TInput>>()) {}
    explicit ActionNode(std::shared_ptr<AbsTicker<TInput>> ticker)
        : ActionNode(std::make_shared<EvaluaterTRUE<TInput>>(), std::move(ticker)) {}
    ActionNode(std::shared_ptr<AbsEvaluater<TInput>> evaluater, std::shared_ptr<AbsTicker<TInput>> ticker) {
        this->Evaluater(std::move(evaluater));
        this->Ticker(std::move(ticker));
    }
};

class NodeFactory {
public:
    /// A new node of the kind; none for the parallel kind and for values that name no kind.
    template <class TInput>
    static NodePtr<TInput> NewNode(NodeType type) {
        switch (type) {
            case NodeType::RootNode:
            case NodeType::SelectorNode: return std::make_shared<SelectorNode<TInput>>();
            case NodeType::SequenceNode: return std::make_shared<SequenceNode<TInput>>();
            case NodeType::DecoratorNode: return std::make_shared<DecoratorNode<TInput>>();
            case NodeType::ConditionNode: return std::make_shared<ConditionNode<TInput>>();
            case NodeType::ActionNode: return std::make_shared<ActionNode<TInput>>();
            case NodeType::ParallelNode: break;
        }
        return nullptr;
    }
};
