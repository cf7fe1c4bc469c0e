#include "devtools/RegisterDevtoolTypes.h"

void RegisterDevtoolTypes() {}
