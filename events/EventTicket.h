// The kind of an event ticket, as the root object's activeTicket holds it.
#pragma once

enum class EventTicket { None = 0, SingleTicket = 1, UnlimitedTicket = 2 };
