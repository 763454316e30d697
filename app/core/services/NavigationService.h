#pragma once

// Kept for the registry's shape: it holds no state and offers no operation.
class NavigationService
{};
