#pragma once

#include <string>
#include <vector>

// A context menu as data; the window shows it and sends the chosen command to the main
// window. An item with id 0 is a separator.
struct SPopupItem {
    int id = 0;
    std::string text;
    bool enabled = true;
    friend bool operator==(const SPopupItem&, const SPopupItem&) = default;
};

struct SPopupMenu {
    std::string name;  // the menu's name in the resource, "<RGN>" and the like
    std::vector<SPopupItem> items;
    int defaultId = 0;  // the bold item, 0 for none

    SPopupItem* Find(int id) {
        for (SPopupItem& item : items)
            if (item.id == id) return &item;
        return nullptr;
    }
    const SPopupItem* Find(int id) const { return const_cast<SPopupMenu*>(this)->Find(id); }
};
