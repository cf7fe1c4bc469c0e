#include "data/RegisterDataTypes.h"

void RegisterDataTypes() {}
