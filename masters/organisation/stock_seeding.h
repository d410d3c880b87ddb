#pragma once

#include <QtGlobal>

// The stock and price rows a new business place or warehouse needs before
// anything can be posted to it: the slips only update live-stock rows and
// the opening-stock window only updates opening rows, so every product
// (but the unregistered item "000000", hidden products included) gets an
// opening row in `invn_base` and a live row in `invn_real` for every
// combination of place and warehouse.
//
// Each seeding is a few set-based statements inside one transaction (a
// savepoint of the caller's, which saves the place or warehouse with it):
// all of it is written or none. A row that is already there is kept, so
// seeding again never fails and adds nothing. When there is nothing to
// combine (no product, or no warehouse or place) nothing is written.
// A failed statement throws DbException for the caller's user action to
// roll back and tell.

// A new place: its rows in every warehouse, a copy of place 1's prices and
// safety stocks (`product_d`), and place 1's purchase price as the opening
// unit cost of each product in every warehouse of the new place.
void CreatePlaceStockRows(qint64 ocode);

// A new warehouse: its rows at every place, each opening row priced with
// that place's purchase price of the product; other warehouses' opening
// prices stay as they are.
void CreateWarehouseStockRows(qint64 scode);
