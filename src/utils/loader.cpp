/*
 * Keeps the count and reports each change after making it.
 */
#include "loader.h"

void Loader::inc()
{
    ++_count;
    if (_onChange)
        _onChange();
}

void Loader::dec()
{
    --_count;
    if (_onChange)
        _onChange();
}
