#include "world/RegisterWorldTypes.h"

void RegisterWorldTypes() {}
