// The "no connection" dialog of the menus' online steps (account links, support, renaming).
#pragma once

namespace connection_dialog {

/// True while the backend client sees the network; otherwise shows the dialog and answers false.
bool Online();
/// The dialog at once: title, hint, icon and OK; the backdrop closes it.
void Show();

}  // namespace connection_dialog
