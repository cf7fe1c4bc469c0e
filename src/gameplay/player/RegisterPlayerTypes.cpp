#include "gameplay/player/RegisterPlayerTypes.h"

void RegisterPlayerTypes() {}
