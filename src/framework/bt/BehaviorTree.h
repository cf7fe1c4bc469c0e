#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Logger.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Script.h"

// A behaviour-tree framework for scene components. Every node has an evaluater (a verdict on the input) and a
// ticker (two routines: `Tick`, the node's work, and `Transition`, what it does when the tree leaves it). The
// runner evaluates the tree once a frame or more, picks a node and steps its routines, handing what they yield
// to the engine as its own waits; a yielded integer 0 (`SKIP`) lets it go on within the frame. Group kinds set
// up their evaluater and ticker in `Init`, which each kind's constructor calls.

class BehaviorTreeException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class TInput>
class AbsNode;

template <class TInput>
class AbsEvaluater {
public:
    virtual ~AbsEvaluater() = default;
    virtual AbsNode<TInput>* Node() const { return node; }
    virtual void Node(AbsNode<TInput>* value) { node = value; }
    virtual bool Evaluate(TInput input) = 0;

protected:
    AbsNode<TInput>* node = nullptr;
};

template <class TInput>
class AbsTicker {
public:
    virtual ~AbsTicker() = default;
    AbsNode<TInput>* Node() const { return node; }
    void Node(AbsNode<TInput>* value) { node = value; }
    virtual engine::Routine Tick(TInput input) = 0;
    virtual engine::Routine Transition(TInput input) = 0;

protected:
    AbsNode<TInput>* node = nullptr;
};

template <class TInput>
class AbsNode {
public:
    virtual ~AbsNode() = default;

    AbsNode* Parent() const { return parent; }
    void Parent(AbsNode* value) { parent = value; }
    AbsEvaluater<TInput>* Evaluater() const { return evaluater.get(); }
    void Evaluater(std::shared_ptr<AbsEvaluater<TInput>> value) {
        evaluater = std::move(value);
        if (evaluater) evaluater->Node(this);
    }
    AbsTicker<TInput>* Ticker() const { return ticker.get(); }
    void Ticker(std::shared_ptr<AbsTicker<TInput>> value) {
        ticker = std::move(value);
        if (ticker) ticker->Node(this);
    }
    float Weight() const { return weight; }
    void Weight(float value) { weight = value; }

    virtual bool Evaluate(TInput input) {
        if (!evaluater) {
            Logger::D("Evaluate null");
            return false;
        }
        return evaluater->Evaluate(input);
    }
    /// Whether this node is chosen, and which.
    virtual bool EvaluateNode(TInput input, AbsNode*& node) {
        node = nullptr;
        if (!evaluater) return false;
        const bool passes = evaluater->Evaluate(input);
        if (passes) node = this;
        return passes;
    }
    virtual engine::Routine Tick(TInput input) { return Forward(true, input); }
    virtual engine::Routine Transition(TInput input) { return Forward(false, input); }
    virtual void Init() {}

protected:
    AbsNode* parent = nullptr;
    std::shared_ptr<AbsEvaluater<TInput>> evaluater;
    std::shared_ptr<AbsTicker<TInput>> ticker;
    float weight = 0.1f;

private:
    /// The ticker's routine, made at the first step; without a ticker, a frame's wait.
    engine::Routine Forward(bool tick, TInput input) {
        if (!ticker) {
            co_yield nullptr;
            co_return;
        }
        engine::Routine inner = tick ? ticker->Tick(input) : ticker->Transition(input);
        while (inner.Step()) co_yield inner.Current();
    }
};

template <class TInput>
using NodePtr = std::shared_ptr<AbsNode<TInput>>;

/// A node with children, searched depth first in order before its own verdict.
template <class TInput>
class AbsGroupNode : public AbsNode<TInput> {
public:
    static constexpr int INVALID_NODE = -1;

    AbsGroupNode() = default;
    /// The constructors do not check the limit.
    explicit AbsGroupNode(std::vector<NodePtr<TInput>> children_) : children(std::move(children_)) { SetChildren(); }

    const std::vector<NodePtr<TInput>>& Children() const { return children; }
    void Children(std::vector<NodePtr<TInput>> value) {
        if (maxChildCount < int(value.size())) LimitError(int(value.size()));
        children = std::move(value);
    }
    int ChildrenCount() const { return int(children.size()); }
    int MaxChildCount() const { return maxChildCount; }
    void MaxChildCount(int value) { maxChildCount = value; }
    int LastRunningNode() const { return lastRunningNode; }
    void LastRunningNode(int value) { lastRunningNode = value; }

    void AddChild(NodePtr<TInput> child) {
        if (!children.empty() && maxChildCount < ChildrenCount() + 1) LimitError(ChildrenCount());
        if (!child) return;
        child->Parent(this);
        children.push_back(std::move(child));
    }
    void InsertChild(int index, NodePtr<TInput> child) {
        if (!children.empty() && maxChildCount < ChildrenCount() + 1) LimitError(ChildrenCount());
        if (!child) return;
        child->Parent(this);
        children.insert(children.begin() + index, std::move(child));
    }
    AbsNode<TInput>* GetChild(int index) const { return IsValid(index) ? children[std::size_t(index)].get() : nullptr; }
    bool IsValid(int index) const { return index >= 0 && index < ChildrenCount(); }
    void SetChild(AbsNode<TInput>& child) { child.Parent(this); }
    void SetChildren() {
        for (const auto& child : children) {
            if (child) child->Parent(this);
        }
    }
    void CheckMax() const {
        if (ChildrenCount() > maxChildCount) LimitError(ChildrenCount());
    }

    bool EvaluateNode(TInput input, AbsNode<TInput>*& node) override {
        for (const auto& child : children) {
            if (child && child->EvaluateNode(input, node) && node) return true;
        }
        node = nullptr;
        if (!this->evaluater) return false;
        const bool passes = this->evaluater->Evaluate(input);
        if (passes) node = this;
        return passes;
    }

protected:
    std::vector<NodePtr<TInput>> children;
    int maxChildCount = 32;
    int lastRunningNode = INVALID_NODE;

private:
    void LimitError(int count) const {
        throw BehaviorTreeException("the list count: " + std::to_string(count) +
                                    " is large than MaxChildCount:" + std::to_string(maxChildCount));
    }
};

/// The runner: a scene component that evaluates its tree and steps the chosen node's routines on its routine
/// "MainLoop", from three frames after it starts.
template <class TInput>
class AbsBehaviorTree : public engine::Script {
public:
    static constexpr int SKIP = 0;

    TInput input{};
    std::shared_ptr<AbsGroupNode<TInput>> rootNode;
    AbsNode<TInput>* currentNode = nullptr;
    engine::Routine currentTickCoroutine;
    engine::Routine currentTransitionCoroutine;
    bool started = false;
    AbsNode<TInput>* tempNode = nullptr;

    void OnCreate() override { StartBt(); }
    virtual void StartBt() {
        started = true;
        StartRoutine(MainLoop(), "MainLoop");
    }
    virtual void StopBt() {
        started = false;
        StopRoutine("MainLoop");
    }

    virtual engine::Routine MainLoop() {
        for (int i = 0; i < 3; ++i) co_yield nullptr;
        while (started) {
            if (!rootNode) throw BehaviorTreeException("rootNode can not be null!");
            rootNode->EvaluateNode(input, tempNode);
            const bool leaving = tempNode && tempNode != currentNode;
            engine::Routine* stepping = nullptr;
            if (leaving && currentTransitionCoroutine.IsValid()) {
                stepping = &currentTransitionCoroutine;
            } else if (!leaving && currentTickCoroutine.IsValid()) {
                stepping = &currentTickCoroutine;
            }
            if (stepping && stepping->Step()) {
                const engine::Value waitOn = stepping->Current();
                if (IsSkip(waitOn)) continue;
                co_yield waitOn;
                continue;
            }
            if (leaving) {
                currentNode = tempNode;
                currentTickCoroutine = currentNode->Tick(input);
                currentTransitionCoroutine = currentNode->Transition(input);
                continue;
            }
            co_yield nullptr;
        }
        co_yield nullptr;
    }

private:
    static bool IsSkip(const engine::Value& value) {
        const int* number = value.Get<int>();
        return number && *number == SKIP;
    }
};
