// The buttons of each message-box type, in the order Windows shows them.
#pragma once

#include <vector>

#include "host/MessageBox.h"

namespace host::detail {

struct MessageBoxButton {
    int id;
    const char* label;
};

std::vector<MessageBoxButton> ButtonsForType(UINT type);

}  // namespace host::detail
