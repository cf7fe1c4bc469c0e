#pragma once

#include <memory>
#include <vector>

#include "framework/bt/BehaviorTree.h"

// Constant verdicts and logical combinations of other evaluaters.

template <class TInput>
class EvaluaterTRUE : public AbsEvaluater<TInput> {
public:
    bool Evaluate(TInput) override { return true; }
};

template <class TInput>
class EvaluaterFALSE : public AbsEvaluater<TInput> {
public:
    bool Evaluate(TInput) override { return false; }
};

/// The inner evaluater does not learn the node.
template <class TInput>
class EvaluaterNOT : public AbsEvaluater<TInput> {
public:
    explicit EvaluaterNOT(std::shared_ptr<AbsEvaluater<TInput>> evaluater) : evaluater(std::move(evaluater)) {}
    bool Evaluate(TInput input) override { return !evaluater->Evaluate(input); }
    std::shared_ptr<AbsEvaluater<TInput>> evaluater;
};

template <class TInput>
class EvaluaterXOR : public AbsEvaluater<TInput> {
public:
    EvaluaterXOR(std::shared_ptr<AbsEvaluater<TInput>> a, std::shared_ptr<AbsEvaluater<TInput>> b)
        : evaluaterA(std::move(a)), evaluaterB(std::move(b)) {}
    bool Evaluate(TInput input) override {
        const bool a = evaluaterA->Evaluate(input);
        const bool b = evaluaterB->Evaluate(input);
        return a != b;
    }
    std::shared_ptr<AbsEvaluater<TInput>> evaluaterA, evaluaterB;
};

/// A list of evaluaters that all learn the node it is given.
template <class TInput>
class EvaluaterList : public AbsEvaluater<TInput> {
public:
    using Evaluaters = std::vector<std::shared_ptr<AbsEvaluater<TInput>>>;
    explicit EvaluaterList(Evaluaters evaluaters = {}) : evaluaters(std::move(evaluaters)) {}

    using AbsEvaluater<TInput>::Node;
    void Node(AbsNode<TInput>* value) override {
        this->node = value;
        for (const auto& evaluater : evaluaters) evaluater->Node(value);
    }
    /// Learns the node only at the next write of `Node`.
    void AddEvaluater(std::shared_ptr<AbsEvaluater<TInput>> evaluater) { evaluaters.push_back(std::move(evaluater)); }

    Evaluaters evaluaters;
};

/// Evaluates every listed evaluater, even after a false one; empty is true.
template <class TInput>
class EvaluaterAND : public EvaluaterList<TInput> {
public:
    using EvaluaterList<TInput>::EvaluaterList;
    bool Evaluate(TInput input) override {
        bool all = true;
        for (const auto& evaluater : this->evaluaters) all = evaluater->Evaluate(input) && all;
        return all;
    }
};

/// Stops at the first true evaluater; empty is false.
template <class TInput>
class EvaluaterOR : public EvaluaterList<TInput> {
public:
    using EvaluaterList<TInput>::EvaluaterList;
    bool Evaluate(TInput input) override {
        for (const auto& evaluater : this->evaluaters) {
            if (evaluater->Evaluate(input)) return true;
        }
        return false;
    }
};
