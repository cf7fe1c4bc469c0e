/*
 * Registers the gesture types under their class names, with GestureRecognizer ahead of
 * PinchRecognizer, whose Reflect names it as its base.
 */
#include "engine/input/RegisterInputTypes.h"

#include "engine/input/GestureRecognizer.h"
#include "engine/input/PinchRecognizer.h"
#include "engine/input/SwipeRecognizer.h"
#include "engine/scene/TypeBuilder.h"

namespace engine {

void RegisterInputTypes() {
    RegisterType<GestureRecognizer>("GestureRecognizer");
    RegisterType<PinchRecognizer>("PinchRecognizer");
    RegisterType<SwipeRecognizer>("SwipeRecognizer");
}

}  // namespace engine
