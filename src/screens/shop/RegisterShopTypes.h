#pragma once

/// Registers the shop screens and their list adapters.
void RegisterShopTypes();
