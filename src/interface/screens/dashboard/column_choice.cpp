/*
 * Works out which column counts fit, which one applies, and how a scale gesture moves one step
 * along the list.
 */
#include "column_choice.h"

#include "interface/theme/breakpoints.h"

#include <cmath>

QList<int> ColumnChoice::validCounts(int windowWidth, bool landscape)
{
    if (!Breakpoints::isAtMostTablet(windowWidth))
        return {4, 6, 8};
    if (!Breakpoints::isMobile(windowWidth) || landscape)
        return {4, 6};
    return {2, 4};
}

int ColumnChoice::count(const QList<int> &valid) const
{
    if (_selected && valid.contains(*_selected))
        return *_selected;
    // Needs a list that is not empty, in ascending order.
    return valid.constFirst();
}

bool ColumnChoice::applyScale(double scale, const QList<int> &valid)
{
    if (std::abs(scale - 1) <= scaleThreshold)
        return false;
    if (!_selected)
        _selected = count(valid);
    const qsizetype at = valid.indexOf(*_selected);
    if (at < 0)
        return false;
    // With {4, 6, 8} and 6 chosen, 1.25 leads to 4 and 0.8 to 8.
    const qsizetype next = scale >= 1 ? at - 1 : at + 1;
    if (next < 0 || next >= valid.size())
        return false;
    _selected = valid[next];
    return true;
}
