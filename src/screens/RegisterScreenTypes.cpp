#include "screens/RegisterScreenTypes.h"

void RegisterScreenTypes() {}
