/*
 * Answers a message box without waiting for a user, from a queue of button ids, and logs the
 * answer with the box.
 */
#include "host/src/headless/ScriptedMessageBoxes.h"

#include "host/src/MessageBoxButtons.h"

namespace host::detail {

ScriptedMessageBoxes& ScriptedMessageBoxes::Instance() {
    static ScriptedMessageBoxes boxes;
    return boxes;
}

int ScriptedMessageBoxes::Answer(const std::string& text, const std::string& caption, UINT type) {
    int answer = ButtonsForType(type).front().id;
    if (!script_.empty()) {
        // Taken as it stands, even when the box's type has no such button.
        answer = script_.front();
        script_.pop_front();
    }
    records_.push_back({caption, text, type, answer});
    return answer;
}

void ScriptedMessageBoxes::Reset() {
    script_.clear();
    records_.clear();
}

}  // namespace host::detail
