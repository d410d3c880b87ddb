#pragma once

#include <QIcon>

// The pictures of the product catalogue, drawn by the program: the tree's
// root and the three kinds of product (in the tree and its legend), the BOM
// print button's and the class refresh button's.
namespace BomPictures {

// The pictures by their numbers in the tree: 1 the root, 4 finished,
// 5 semi-finished, 6 raw material.
enum Picture { kRoot = 1, kFinished = 4, kSemiFinished = 5, kRawMaterial = 6 };

// The picture of a kind of product (ProdType 0, 1, 2; anything else as raw
// material, a leaf).
int ofType(int ptype);

QIcon icon(int picture);
QIcon printIcon();
QIcon refreshIcon();

}  // namespace BomPictures
