#pragma once

// Registers the window factories of the organisation master data: the
// business places, warehouses and staff users (list, editor, picker each),
// and their pickers for the find boxes.
void RegisterOrganisationWindows();

void RegisterPlaceWindows();
void RegisterWarehouseWindows();
void RegisterStaffWindows();
