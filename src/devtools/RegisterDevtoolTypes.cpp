#include "devtools/RegisterDevtoolTypes.h"

#include "devtools/http/DebugServerHelper.h"
#include "engine/scene/TypeBuilder.h"

void RegisterDevtoolTypes() {
    engine::RegisterType<DebugServerHelper>("DebugServerHelper");
}
