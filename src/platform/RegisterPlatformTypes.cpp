#include "platform/RegisterPlatformTypes.h"

void RegisterPlatformTypes() {}
