#include "host/RegisterHostTypes.h"

void RegisterHostTypes() {}
