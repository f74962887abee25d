/*
 * Remembers the size each label reports and gives back the smallest as the size for the group.
 * sizeFor() and forget() compare that minimum before and after their change and repaint the other
 * labels only when it moved, so repaints settle instead of setting each other off.
 */
#include "text_size_group.h"

#include "fitted_label.h"

qreal TextSizeGroup::sizeFor(FittedLabel *label, qreal ownSize)
{
    const qreal before = commonSize();
    _members.insert(label, {label, ownSize});
    const qreal after = commonSize();
    if (after != before)
        updateOthers(label);
    return after;
}

void TextSizeGroup::forget(FittedLabel *label)
{
    const qreal before = commonSize();
    _members.remove(label);
    if (commonSize() != before)
        updateOthers(label);
}

qreal TextSizeGroup::commonSize() const
{
    // 0 means no size yet; own sizes of 14, 11 and 12 give 11.
    qreal smallest = 0;
    for (const Member &member : _members) {
        if (member.label)
            smallest = smallest == 0 ? member.size : std::min(smallest, member.size);
    }
    return smallest;
}

void TextSizeGroup::updateOthers(FittedLabel *except)
{
    for (auto it = _members.begin(); it != _members.end();) {
        if (!it->label) {
            it = _members.erase(it);
            continue;
        }
        if (it.key() != except)
            it->label->update();
        ++it;
    }
}
