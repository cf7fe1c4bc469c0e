#pragma once

/// Makes this folder's classes known to templates, scenes and every other lookup by name.
void RegisterDevtoolTypes();
