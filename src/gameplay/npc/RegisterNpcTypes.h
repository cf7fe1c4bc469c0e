#pragma once

/// Makes this folder's classes known to templates, scenes and every other lookup by name.
void RegisterNpcTypes();

/// Points the people's and cars' service hooks at the running game's district, spawner, mission, effects and
/// player; called by `RegisterNpcTypes`.
void WireNpcServices();
