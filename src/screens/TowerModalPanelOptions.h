#pragma once

#include <functional>

// How one panel of a modal container behaves.
struct TowerModalPanelOptions {
    // A tap on the dark background closes the panel; when false such a tap does nothing.
    bool isClosedByBackgroundTap = true;
    // What the back key does while the panel shows; nothing set: close it.
    std::function<void()> onBack;

    // A panel that only its own buttons close.
    static TowerModalPanelOptions OnlyItsButtonsClose() {
        TowerModalPanelOptions options;
        options.isClosedByBackgroundTap = false;
        return options;
    }
};
