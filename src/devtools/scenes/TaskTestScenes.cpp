/*
 * Exercises chained tasks, routines that move between threads and routines nested by hand.
 * TaskTest submits tasks that pass integers on under string keys, so their order in the chain
 * decides what a read finds. ThreadTest starts a waiting routine on the shared handler while
 * OnFrame keeps turning the object. TestEnumerator steps two routines from within a third.
 */
#include "devtools/scenes/TaskTestScenes.h"

#include <chrono>
#include <sstream>
#include <thread>

#include "core/Logger.h"
#include "core/handler/Handler.h"
#include "core/handler/WaitForThreadCoroutine.h"
#include "core/threads/ThreadHandler.h"
#include "engine/base/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace {

std::string DataPath() {
    return engine::Resources::Root().string();
}

}  // namespace

void TaskTest::Task1::OnProccess() {
    Logger::D("Proccess Task1:");
    Set<int>("1", 111);
}

void TaskTest::Task2::OnProccess() {
    const int value = Get<int>("1");
    Logger::D("Proccess Task2:" + std::to_string(value));
    Set<int>("2", 222);
}

engine::Routine TaskTest::Task3::OnProccess() {
    for (int step = 1; step <= 3; ++step) {
        // Task2 stored this value, and the parallel pair stands between the two in the chain, so
        // the read has to reach back past it.
        const int value = Get<int>("2");
        Logger::D("Proccess Task3 " + std::to_string(step) + ":" + std::to_string(value));
        // The wait also follows the last line, so "3" is stored about a second after the third
        // message.
        co_yield engine::WaitSeconds{1};
    }
    Set<int>("3", 333);
}

engine::Routine TaskTest::Task4::OnProccess() {
    co_yield engine::WaitSeconds{2};
    Logger::D("Proccess Task4:" + std::to_string(Get<int>("3")));
    Set<int>("4", 444);
}

engine::Routine TaskTest::Task5::OnProccess() {
    co_yield engine::WaitSeconds{2};
    Logger::D("Proccess Task4:" + std::to_string(Get<int>("1")));
    Set<int>("5", 555);
}

void TaskTest::OnStart() {
    // The pair gets its own Task1 object, so no task object stands at two places in the chain.
    const auto parallel = ParallelTask::Make({std::make_shared<Task1>(), std::make_shared<Task5>()});
    chain = {std::make_shared<Task1>(), std::make_shared<Task2>(), parallel, std::make_shared<Task3>(),
             std::make_shared<Task4>()};
    TaskManager::Instance().Submit(chain);
}

void TaskTest::Reflect(engine::TypeBuilder<TaskTest>& type) {
    type.Base<engine::Script>().Field("a", &TaskTest::a);
}

void ThreadTest::OnStart() {
    Handler::Instance().StartCoroutineCustom(TestC());
}

// The path is passed as a parameter because a coroutine frame keeps its parameters. A capture
// would stay in the lambda object, a temporary that is gone once this method returns.
engine::Routine ThreadTest::TestC() {
    // Bound to nothing: it runs on the shared handler and goes on after this object has gone.
    return [](std::string path) -> engine::Routine {
        engine::LogDebug(path);
        co_yield engine::WaitSeconds{5};
        engine::LogDebug(path);
        // The fifteen-second sleep is handed to a worker, since sleeping in the routine itself
        // would block the thread that steps it. The last line thus comes about twenty seconds
        // after the first.
        co_yield std::shared_ptr<AbsCustomCoroutine>(std::make_shared<WaitForThreadCoroutine>(
            [] { std::this_thread::sleep_for(std::chrono::milliseconds(15000)); }));
        engine::LogDebug(path);
    }(DataPath());
}

void ThreadTest::OnFrame() {
    engine::Transform* transform = GetTransform();
    // Scaling by the frame time keeps the speed independent of the frame rate: a frame of 0.02
    // seconds turns the object by 2.
    transform->Rotate({100 * engine::Time::DeltaTime(), 0, 0});
}

void ThreadTest::ThreadMessage(const std::string& data) {
    std::ostringstream id;
    // A thread id has no conversion to string, only stream output.
    id << std::this_thread::get_id();
    Logger::D(data + "\n  CurrentThreadId is " + id.str());
}

void ThreadTest::AsyncCallback(const engine::Value&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    ThreadMessage("AsyncCallback");
    Logger::D("Async thread do work!");
}

engine::Routine ThreadTest::TestCoroutine(int index) {
    const std::string name = std::to_string(index);
    // Name and path are locals of the coroutine, so they survive each switch of thread.
    const std::string path = DataPath();
    Logger::D(name + ":Start");
    co_yield ThreadHandler::GotoBackgroundThread{};
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    co_yield ThreadHandler::GotoMainThread{};
    Logger::D(name + ":" + path);
    // Asks for the main thread while already on it, to exercise a switch that changes nothing.
    co_yield ThreadHandler::GotoMainThread{};
    Logger::D(name + ":" + path);
    co_yield ThreadHandler::GotoBackgroundThread{};
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    // This timed wait is yielded from a worker, unlike the waits in the other routines here.
    co_yield engine::WaitSeconds{3};
    Logger::D(name + ":" + path);
    co_yield ThreadHandler::GotoBackgroundThread{};
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    co_yield ThreadHandler::GotoMainThread{};
    Logger::D(name + ":" + path);
    Logger::D(name + ":End");
}

void ThreadTest::Reflect(engine::TypeBuilder<ThreadTest>& type) {
    type.Base<engine::Script>();
}

engine::Routine TestEnumerator::Test1(int) {
    Logger::D("Test1 1");
    co_yield nullptr;
    Logger::D("Test1 2");
    co_yield engine::WaitSeconds{3};
    Logger::D("Test1 3");
    // The closing wait keeps the routine unfinished for three more seconds, which in Test3 delays
    // the start of Test2.
    co_yield engine::WaitSeconds{3};
}

engine::Routine TestEnumerator::Test2(int) {
    Logger::D("Test2 1");
    co_yield nullptr;
    Logger::D("Test2 2");
    co_yield engine::WaitSeconds{3};
    Logger::D("Test2 3");
    co_yield engine::WaitSeconds{3};
}

engine::Routine TestEnumerator::Test3(engine::Script*) {
    // Each Step runs the inner routine to its next yield, and its wait is passed on for the caller
    // of Test3 to honour. Test2 is created only once Test1 has ended.
    engine::Routine first = Test1(1);
    while (first.Step()) co_yield first.Current();
    engine::Routine second = Test2(2);
    while (second.Step()) co_yield second.Current();
}
