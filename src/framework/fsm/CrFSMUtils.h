#pragma once

#include <memory>

#include "engine/base/Value.h"

/// The marker type behind `CrFSMUtils::CR_SKIP`.
struct CrFSMSkip {};

class CrFSMUtils {
public:
    /// Yielded by a state routine to go on at once instead of waiting a frame: the machine finishes its pass
    /// and runs the next one in the same frame. Recognised by identity only.
    inline static const std::shared_ptr<const CrFSMSkip> CR_SKIP = std::make_shared<const CrFSMSkip>();

    static bool IsSkip(const engine::Value& value) {
        const auto* held = value.Get<std::shared_ptr<const CrFSMSkip>>();
        return held != nullptr && *held == CR_SKIP;
    }
};
