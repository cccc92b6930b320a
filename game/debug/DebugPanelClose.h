// How the debug panels close. They are plain children of the main game view, not run modally, so the
// end-modal message they would post for Escape is dropped outside a modal loop and nothing closes: the
// view gives each panel the call that closes it as its key does, and the panel makes it instead.
#pragma once

#include <functional>

using DebugPanelClose = std::function<void()>;
