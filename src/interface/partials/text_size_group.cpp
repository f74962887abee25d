#include "text_size_group.h"

#include "fitted_label.h"

qreal TextSizeGroup::sizeFor(FittedLabel *label, qreal ownSize)
{
    const qreal before = commonSize();
    _sizes.insert(label, ownSize);
    _labels.insert(label, label);
    const qreal after = commonSize();
    if (after != before)
        updateOthers(label);
    return after;
}

void TextSizeGroup::forget(FittedLabel *label)
{
    const qreal before = commonSize();
    _sizes.remove(label);
    _labels.remove(label);
    if (commonSize() != before)
        updateOthers(label);
}

qreal TextSizeGroup::commonSize() const
{
    qreal smallest = 0;
    for (auto it = _sizes.cbegin(); it != _sizes.cend(); ++it) {
        if (!_labels.value(it.key()))
            continue;
        smallest = smallest == 0 ? it.value() : std::min(smallest, it.value());
    }
    return smallest;
}

void TextSizeGroup::updateOthers(FittedLabel *except)
{
    for (auto it = _labels.begin(); it != _labels.end();) {
        if (!it.value()) {
            _sizes.remove(it.key());
            it = _labels.erase(it);
            continue;
        }
        if (it.key() != except)
            it.value()->update();
        ++it;
    }
}
