#pragma once

// Registers the window factories of the customer master data (the list,
// the editor, the picker and the memo window) and the customer kind of the
// find boxes.
void RegisterCustomerWindows();
