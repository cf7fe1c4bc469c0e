#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/widgets/UiRoot.h"

/// A scene runtime on a simulated clock with the toolkit registered, the baked assets in reach and an
/// interface root on an 800 x 480 screen.
class WidgetTest : public ::testing::Test {
protected:
    WidgetTest();
    ~WidgetTest() override;

    /// A new object under `parent` (the root when none) carrying a component of type T.
    template <class T>
    T* Add(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::Ref<engine::GameObject> object = engine::GameObject::Create(name);
        object->GetTransform()->SetParent((parent ? parent : root->GetGameObject())->GetTransform(), false);
        return object->AddComponent<T>();
    }
    void SetScreen(engine::Vec2 size);
    /// A press and release at a screen point, served in the next frame.
    void Click(engine::Vec2 screenPoint);

    engine::SceneRuntime runtime{{.simulatedClock = true, .simulatedFrameSeconds = 1.0f / 30}};
    engine::UiRoot* root = nullptr;
};
