#pragma once

// The delivery state of an order line, written when goods of the order go out.

// Writes the delivery state and delivered quantity of an order line; false,
// after "납품처리도중 오류가 발생했습니다.", when no line was changed.
bool UpdateOrdDelivery(int delType, double delQnt, int ordNo, int seq);
