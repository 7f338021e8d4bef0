// The event ticket purchase. Declared only with what the popup factory calls; built with the ticket
// popups work.
#pragma once

#include <functional>

#include "events/EventTicket.h"
#include "menus/ActionSlot.h"
#include "menus/PopupMenu.h"

class BuyTicketPopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "BuyTicketPopupMenu";

    /// Opens the purchase; fills `onSucces` with the action that closes it.
    virtual void Show(EventTicket /*ticketType*/, Action /*onConfirmBtnClick*/,
                      ActionSlot /*onSucces*/, Action /*onClosePopup*/) {}
};
