/*
 * Turns the object definition registry into placed lines of text and draws them. Lines gathers
 * everything anew on each call and keeps nothing, so OnDraw shows the registry as it stands at
 * that moment. Commands go to RunViewPrintCommand.
 */
#include "editor/app/COrvexView.h"

#include "editor/app/COrvexApp.h"
#include "editor/base/CDC.h"
#include "editor/printing/ViewPrinting.h"
#include "editor/resources/CommandIds.h"
#include "editor/resources/EditorMenus.h"
#include "editor/resources/EditorStringIds.h"
#include "resfile/base/PString.h"
#include "resfile/files/iResFile.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"

namespace {

// The first byte is the length, so the text is copied by count and needs no ending zero; null
// gives an empty string.
std::string FromP(ConstPStr text) {
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text + 1), text[0]) : std::string();
}

}  // namespace

std::vector<COrvexView::Line> COrvexView::Lines() {
    std::vector<Line> lines;
    lines.push_back({4, 4, "Scenario folder: " + ScenarioFolder()});
    const int16_t count = ObjectDefinitionRegistry::GetCount();
    lines.push_back({4, 20, "Objects: " + std::to_string(count)});
    for (int16_t i = 0; i < count; ++i) {
        const ObjectDefinition* definition = ObjectDefinitionRegistry::Get(i);
        if (definition == nullptr)
            continue;
        // The row follows the index, so a null definition leaves a gap: index 0 is at 52, index 3
        // at 100.
        const int32_t y = 52 + 16 * i;
        iResFile* file = definition->GetObjectFile();
        lines.push_back({20, y, file != nullptr && file->IsWritable() ? "writable" : "read-only"});
        lines.push_back({100, y, FromP(definition->GetName())});
        lines.push_back({320, y, FromP(definition->GetFileName())});
    }
    return lines;
}

void COrvexView::OnDraw(CDC* dc) {
    for (const Line& line : Lines())
        dc->TextOut(line.x, line.y, line.text);
}

bool COrvexView::OnCommand(uint32_t id) {
    return RunViewPrintCommand(this, id);
}
