#include "missions/RegisterMissionTypes.h"

void RegisterMissionTypes() {}
