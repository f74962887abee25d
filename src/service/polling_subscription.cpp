/*
 * Keeps a screen's product selections and passes them to the product service only while live. The
 * stored list survives a pause, so resume can select the same products again. Ending empties it,
 * and later calls then change nothing.
 */
#include "polling_subscription.h"

PollingSubscription::PollingSubscription(ProductService &products, Purpose purpose, State initial)
    : _products(products)
    , _channel(purpose == Purpose::dashboard ? ProductService::dashboardChannel : ProductService::overviewChannel)
    , _state(initial)
{
    // Only active channels are polled; the screen may be the first to use this one.
    if (_state == State::live)
        _products.addActiveChannel(_channel);
}

void PollingSubscription::poll(std::shared_ptr<ProductInfo> product, QList<int> settingIndices, bool actualData)
{
    if (_state == State::ended)
        return;
    // Products are compared by value, so a new object for an equal product replaces the old entry.
    _selections.removeIf([&product](const SelectedProduct &s) { return *s.product == *product; });
    // Selecting has to come before the append, which moves product and settingIndices away.
    if (_state == State::live)
        _products.selectProduct(product, _channel, settingIndices, actualData);
    _selections.append({std::move(product), std::move(settingIndices), actualData});
}

void PollingSubscription::pause()
{
    if (_state != State::live)
        return;
    deselectAll();
    _state = State::paused;
}

void PollingSubscription::resume()
{
    if (_state != State::paused)
        return;
    _state = State::live;
    _products.addActiveChannel(_channel);
    selectAll();
}

void PollingSubscription::end()
{
    // A paused subscription has already deselected its products, so only a live one does it here.
    if (_state == State::live)
        deselectAll();
    _state = State::ended;
    _selections.clear();
}

void PollingSubscription::selectAll()
{
    for (const SelectedProduct &selection : std::as_const(_selections))
        _products.selectProduct(selection.product, _channel, selection.settingIndices, selection.actualData);
}

void PollingSubscription::deselectAll()
{
    for (const SelectedProduct &selection : std::as_const(_selections))
        _products.deselectProduct(*selection.product, _channel);
}
