/*
 * Replaces the whole order and restarts dealing from its first bone.
 */
#include "host/stock.h"

namespace host {

void Stock::refill(const Order &order)
{
    slots_ = order;
    dealt_ = 0;
}

}  // namespace host
