#pragma once

class AppServices;
class MessageArea;
class Navigator;
class RouteObserver;

// What a screen works with: the process-wide services, and the navigator, route observer and
// message area of the window it is shown in. The window hands it to every screen it makes;
// a test makes one of its own.
struct AppContext
{
    AppServices &services;
    Navigator &navigator;
    RouteObserver &routes;
    MessageArea &messages;
};
