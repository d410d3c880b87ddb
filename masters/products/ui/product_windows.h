#pragma once

// Registers the window factories of the products (the editor FrmProd_save,
// the picker FrmProd_sel, the multiple prices FrmMltyPrice) and the product
// kind of the find boxes.
void RegisterProductWindows();
