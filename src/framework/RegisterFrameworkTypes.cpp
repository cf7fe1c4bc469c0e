#include "framework/RegisterFrameworkTypes.h"

void RegisterFrameworkTypes() {}
