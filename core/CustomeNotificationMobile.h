// One come-back reminder: the texts it picks from and how long after leaving the game it fires.
#pragma once

#include <string>
#include <vector>

/// One text of a reminder.
struct DilogNotif {
    std::string title;
    std::string desc;
};

struct CustomeNotificationMobile {
    /// The texts one is picked from at random; an empty list posts nothing.
    std::vector<DilogNotif> dilogNotifs;
    /// Minutes after the player leaves the game.
    int fireTime = 0;
};
