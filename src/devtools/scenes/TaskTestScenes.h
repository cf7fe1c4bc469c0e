#pragma once

#include <any>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "core/commands/Commander.h"
#include "core/tasks/Tasks.h"
#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"

/// Runs a chain of five tasks - two at once, a parallel pair, two over frames - and logs how the values they
/// store reach the tasks after them.
class TaskTest : public engine::Script {
public:
    int a = 1;
    void SetA(int value) { a = value; }

    template <class T>
    class VO {
    public:
        virtual ~VO() = default;
        virtual T Get() = 0;
        virtual void Set(T value) = 0;
    };

    class TestVO : public VO<int> {
    public:
        int a = 1;
        int Get() override { return a; }
        void Set(int value) override { a = value; }
    };

    /// Values by type and key, each key either stored here or held by a registered value object.
    class ValueDict {
    public:
        static constexpr const char* SCALE_ATK = "SCALE_ATK";

        template <class T>
        std::map<std::string, T>& GetDict() {
            std::any& dict = dicts[typeid(T)];
            if (!dict.has_value()) dict = std::map<std::string, T>();
            return std::any_cast<std::map<std::string, T>&>(dict);
        }
        template <class T>
        std::map<std::string, std::shared_ptr<VO<T>>>& GetVODict() {
            std::any& dict = voDicts[typeid(T)];
            if (!dict.has_value()) dict = std::map<std::string, std::shared_ptr<VO<T>>>();
            return std::any_cast<std::map<std::string, std::shared_ptr<VO<T>>>&>(dict);
        }
        template <class T>
        void Register(const std::string& key, std::shared_ptr<VO<T>> vo) {
            GetVODict<T>()[key] = std::move(vo);
        }
        template <class T>
        void Set(const std::string& key, T value) {
            auto& vos = GetVODict<T>();
            if (const auto it = vos.find(key); it != vos.end() && it->second) {
                it->second->Set(std::move(value));
            } else {
                GetDict<T>()[key] = std::move(value);
            }
        }
        template <class T>
        T Get(const std::string& key) {
            auto& vos = GetVODict<T>();
            if (const auto it = vos.find(key); it != vos.end() && it->second) return it->second->Get();
            auto& values = GetDict<T>();
            const auto it = values.find(key);
            if (it == values.end()) throw std::out_of_range("no value under " + key);
            return it->second;
        }

    private:
        std::map<std::type_index, std::any> dicts;
        std::map<std::type_index, std::any> voDicts;
    };

    class TestCommand : public AbsCommand {
    public:
        void Execute(Commander&, const engine::Value&) override {}
    };

    /// A task written out by hand: it starts and finishes at once.
    class TestTask : public ITask {
    public:
        void Proccess(TaskCallback onStart, TaskCallback onFinish) override {
            if (onStart) onStart(*this);
            if (onFinish) onFinish(*this);
        }
    };

    class Task0 : public AbsNormalTask {
    protected:
        void OnProccess() override {}
    };
    class Task1 : public AbsNormalTask {
    protected:
        void OnProccess() override;
    };
    class Task2 : public AbsNormalTask {
    protected:
        void OnProccess() override;
    };
    class Task3 : public AbsCoroutineTask {
    protected:
        engine::Routine OnProccess() override;
    };
    class Task4 : public AbsCoroutineTask {
    protected:
        engine::Routine OnProccess() override;
    };
    class Task5 : public AbsCoroutineTask {
    protected:
        engine::Routine OnProccess() override;
    };

    void OnStart() override;

    static void Reflect(engine::TypeBuilder<TaskTest>& type);

private:
    // Tasks only watch the task before them, and a read of a key they lack asks it: the script keeps the
    // whole chain, so that every task can still be asked while the chain runs.
    std::vector<TaskPtr> chain;
};

/// Waits on a worker thread in a routine while its object keeps turning every frame.
class ThreadTest : public engine::Script {
public:
    void OnStart() override;
    void OnFrame() override;
    engine::Routine TestC();

    static void ThreadMessage(const std::string& data);
    /// Shaped as a pool work item; nothing queues it.
    static void AsyncCallback(const engine::Value& state);
    /// A routine for the thread handler, moving between the main thread and workers.
    engine::Routine TestCoroutine(int index);

    static void Reflect(engine::TypeBuilder<ThreadTest>& type);
};

/// Three routines that log numbered lines spaced by waits; the third runs the other two in turn.
class TestEnumerator : public std::enable_shared_from_this<TestEnumerator> {
public:
    virtual ~TestEnumerator() = default;
    virtual engine::Routine Test1(int i);
    virtual engine::Routine Test2(int i);
    virtual engine::Routine Test3(engine::Script* mb);
};
