#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "screens/TowerModalPanelOptions.h"

class TowerUiCanvas;
class TowerUiElement;

// The full-screen panels of a screen: one shows at a time over a dark background that covers the
// whole window, so nothing under it (the world, the city) takes a tap while a panel is open.
//
// A screen loads the layout "modal_panels" (and the layouts of its panels), makes the container once
// its own elements are in the canvas (it goes on top of them), adds its panels from their templates,
// and then opens them with Show. Each frame it asks IsShowing() before handling the world's input and
// hands the back key to HandleBackKey. Close buttons call CloseAll.
class TowerModalPanelContainer {
  public:
    static constexpr std::string_view LAYOUT_NAME = "modal_panels";
    static constexpr std::string_view TEMPLATE_NAME = "ModalPanels";
    static constexpr std::string_view BACKGROUND_NAME = "Background";

    // Adds the container, closed, above everything the canvas holds now. Raises TowerError when the
    // canvas lacks the container's template.
    explicit TowerModalPanelContainer(TowerUiCanvas& canvas);
    TowerModalPanelContainer(const TowerModalPanelContainer&) = delete;
    TowerModalPanelContainer& operator=(const TowerModalPanelContainer&) = delete;

    // A hidden panel inside the container, made from the canvas's template of that name (which names
    // the panel too). Raises TowerError for an unknown template.
    TowerUiElement& AddPanel(std::string_view templateName, TowerModalPanelOptions options = {});
    TowerUiElement& Panel(std::string_view panelName) const;

    // Closes whatever shows, then shows the container with this panel. False, and nothing shown, for
    // a panel that was never added.
    bool Show(std::string_view panelName);
    // Hides every panel and the container, then tells the closed listener.
    void CloseAll();

    // The container is open: the screen's world takes no input.
    bool IsShowing() const;
    bool IsPanelShowing(std::string_view panelName) const;
    // The panel showing; empty when none does (even while the container is open).
    std::string ShownPanel() const;

    // The back key: the shown panel's back action, else closing. False when the container was not
    // open, so the screen handles the key itself.
    bool HandleBackKey();
    // A tap on the dark background: closes when the shown panel allows it, and always when no panel
    // shows, so an open container can never swallow every tap.
    void HandleBackgroundTap();

    // Called after every CloseAll.
    void SetOnClosed(std::function<void()> listener) { onClosed = std::move(listener); }
    TowerUiElement& Element() const { return container; }

  private:
    struct Entry {
        std::string name;
        TowerModalPanelOptions options;
    };
    const Entry* ShownEntry() const;

    TowerUiCanvas& canvas;
    TowerUiElement& container;
    std::vector<Entry> panels;
    std::function<void()> onClosed;
};
