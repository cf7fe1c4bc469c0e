#pragma once

#include <memory>
#include <string>

class WidgetCompHolder;

/// Switches the object at a path below the holder on or off, with everything under it; a missing path is
/// logged by the holder.
void SetObjectActive(const std::shared_ptr<WidgetCompHolder>& holder, const std::string& path, bool active);
/// Enables or disables the widgets and the collider of the object at a path, so that a disabled button is
/// neither drawn nor hit.
void SetWidgetsEnabled(const std::shared_ptr<WidgetCompHolder>& holder, const std::string& path, bool enabled);
/// A description on one line: the breaks at its ends go, and one inside it becomes a space, so that the words
/// on either side stay apart.
std::string OneLine(const std::string& text);
