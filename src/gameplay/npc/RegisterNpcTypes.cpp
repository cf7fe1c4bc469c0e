#include "gameplay/npc/RegisterNpcTypes.h"

void RegisterNpcTypes() {}
