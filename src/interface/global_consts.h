#pragma once

class Navigator;
class RouteObserver;
class MessageArea;

// What code without a screen of its own reaches the window through: the navigator (to replace
// the screen stack) and the message area at the bottom of the window. Set by the main window.
namespace GlobalConsts {

Navigator *navigator();
MessageArea *messenger();
RouteObserver *routeObserver();

void install(Navigator *navigator, MessageArea *messenger, RouteObserver *observer);

} // namespace GlobalConsts
