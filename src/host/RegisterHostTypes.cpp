/*
 * Makes the HostOverlay script known to the engine by name.
 */
#include "host/RegisterHostTypes.h"

#include "engine/scene/TypeBuilder.h"
#include "host/HostOverlay.h"

void RegisterHostTypes() {
    engine::RegisterType<HostOverlay>("HostOverlay");
}
