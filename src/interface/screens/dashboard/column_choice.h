#pragma once

#include <QList>

#include <optional>

// The column counts a dashboard offers at a window's width, the count the user chose, and the
// step a pinch makes through them.
class ColumnChoice
{
public:
    // A gesture that changes the scale by less than this leaves the columns as they are.
    static constexpr double scaleThreshold = 0.1;

    // landscape: the window is wider than high (a phone on its side has room for more).
    static QList<int> validCounts(int windowWidth, bool landscape);

    // The chosen count when the window offers it, else the smallest offered.
    int count(const QList<int> &valid) const;
    const std::optional<int> &selected() const { return _selected; }
    void select(int count) { _selected = count; }
    // The end of a two-finger gesture (or Ctrl and the mouse wheel) with this scale: spreading
    // the fingers makes the tiles bigger, so fewer columns. True when the count changed.
    bool applyScale(double scale, const QList<int> &valid);

private:
    std::optional<int> _selected;
};
