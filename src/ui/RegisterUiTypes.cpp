#include "ui/RegisterUiTypes.h"

void RegisterUiTypes() {}
