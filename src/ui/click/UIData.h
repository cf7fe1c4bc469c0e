#pragma once

#include <string>
#include <vector>

// A declarative description of the interface, by name; nothing in the game reads it yet.

struct AbsUIData {
    std::string name;
};

struct UIActionData : AbsUIData {};

struct UIStateData : AbsUIData {
    std::vector<UIActionData> uiActionDatas;
};

struct UISceneData : AbsUIData {
    std::vector<UIStateData> uiStateDatas;
};

struct UIManagerData : AbsUIData {
    std::vector<UISceneData> uiSceneDatas;
};
