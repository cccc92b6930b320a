// What the main window does when it is asked to close (its close button, the end of the session): the
// game, which sits above this layer, implements it and installs it at start-up, so that closing the
// window asks the player first, as quitting from inside the game does. While none is installed,
// closing quits at once.
#pragma once

class cIJXCloseRequestHandler {
public:
    // The window was asked to close; the handler decides whether and how the program ends.
    virtual void OnCloseRequest() = 0;

protected:
    ~cIJXCloseRequestHandler() = default;
};
