#include "core/RegisterCoreTypes.h"

void RegisterCoreTypes() {}
