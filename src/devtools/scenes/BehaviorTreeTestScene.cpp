#include "devtools/scenes/BehaviorTreeTestScene.h"

#include "core/Logger.h"
#include "engine/input/Input.h"

namespace {

/// The key behind a key-code name of the digit row ("Alpha1"), or any key by the engine's own name.
engine::Key KeyOf(const std::string& name) {
    constexpr std::string_view digitRow = "Alpha";
    if (name.starts_with(digitRow)) return engine::ParseKey("Digit" + name.substr(digitRow.size()));
    return engine::ParseKey(name);
}

/// Steps a routine to its end, logging `line` before passing on each of its yields.
engine::Routine Announced(engine::Routine routine, std::string line) {
    while (routine.Step()) {
        Logger::D(line);
        co_yield routine.Current();
    }
}

}  // namespace

bool TestBehaviorTree::TestEvaluater::Evaluate(TestInput) {
    result = engine::Input::GetKeyDown(KeyOf(debugName));
    if (result) Logger::D("Evaluate:" + debugName + ":True");
    return result;
}

engine::Routine TestBehaviorTree::TestTicker::Tick(TestInput) {
    Logger::D("Tick1:" + debugName);
    co_yield nullptr;
    Logger::D("Tick2:" + debugName);
    co_yield engine::WaitSeconds{3};
    Logger::D("Tick3:" + debugName);
    co_yield engine::WaitSeconds{3};
}

engine::Routine TestBehaviorTree::TestTicker::Transition(TestInput) {
    Logger::D("Transition1:" + debugName);
    co_yield nullptr;
    Logger::D("Transition2:" + debugName);
    co_yield engine::WaitSeconds{3};
    Logger::D("Transition3:" + debugName);
    co_yield engine::WaitSeconds{3};
}

NodePtr<TestInput> TestBehaviorTree::NewActionNode(const std::string& debugName) {
    return std::make_shared<ActionNode<TestInput>>(std::make_shared<TestEvaluater>(debugName),
                                                   std::make_shared<TestTicker>(debugName));
}

void TestBehaviorTree::OnCreate() {
    Logger::D("TestBehaviorTree OnCreate");
    rootNode = std::dynamic_pointer_cast<AbsGroupNode<TestInput>>(NodeFactory::NewNode<TestInput>(NodeType::RootNode));
    // Made and dropped, as a check that a plain evaluater fits an action node.
    const auto unused = std::make_shared<ActionNode<TestInput>>(std::make_shared<DefaultEvaluater>());

    const auto l1 = NewActionNode("Alpha1");
    const auto l2 = NewActionNode("Alpha2");
    const auto l3 = NewActionNode("Alpha3");
    const auto l4 = NewActionNode("Alpha3");
    const auto a = std::make_shared<SelectorNode<TestInput>>();
    const auto b = std::make_shared<SelectorNode<TestInput>>();
    const auto q = std::make_shared<SequenceNode<TestInput>>();
    b->AddChild(l1);
    b->AddChild(l2);
    q->AddChild(l3);
    q->AddChild(l4);
    a->AddChild(b);
    a->AddChild(q);
    const auto r = std::make_shared<SelectorNode<TestInput>>();
    rootNode = r;
    r->AddChild(a);

    input = TestInput{};
    AbsBehaviorTree<TestInput>::OnCreate();
}

engine::Routine TestBehaviorTree::Test() {
    for (;;) {
        if (engine::Input::GetKeyDown(engine::Key::Digit1)) co_yield Announced(te->Test1(1), "Test 1");
        if (engine::Input::GetKeyDown(engine::Key::Digit2)) co_yield Announced(te->Test2(1), "Test 2");
        if (engine::Input::GetKeyDown(engine::Key::Digit3)) co_yield Announced(te->Test3(this), "Test 3");
        co_yield nullptr;
    }
}

void TestBehaviorTree::Reflect(engine::TypeBuilder<TestBehaviorTree>& type) {
    type.Base<engine::Script>();
}
