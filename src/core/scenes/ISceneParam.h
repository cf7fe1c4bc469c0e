#pragma once

/// Marks the parameter objects that one scene hands to the next through the scene loader.
class ISceneParam {
public:
    virtual ~ISceneParam() = default;
};
