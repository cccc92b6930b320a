// Every static label of every editor dialog template shows its whole text in the dialogs' font: wrapped
// at its width as the dialog wraps it, its lines fit inside it and no word runs past its right edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/resources/TemplateTables.h"
#include "framework/core/cQLString.h"
#include "framework/core/testing/FrameWorkDouble.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/cJXFontSys.h"
#include "framework/gfx/cJXGraphicSystemW95.h"
#include "framework/gfx/controls/cJXPlainDialog.h"
#include "framework/gfx/controls/cJXWinText.h"
#include "framework/gfx/tests/GfxTestSupport.h"

namespace {

// The widest word of the text, in pixels.
int32_t WidestWord(cJXFont* font, const std::string& text) {
    int32_t widest = 0;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find_first_of(" \n", at), text.size());
        if (end > at) {
            JXRect size{0, 0, 0, 0};
            font->GetTextSize(text.data() + at, static_cast<int32_t>(end - at), &size);
            widest = std::max(widest, size.right - size.left);
        }
        at = end + 1;
    }
    return widest;
}

TEST(DialogLabelsFitTest, EveryStaticLabelShowsItsWholeTextInTheDialogFont) {
    // The font every dialog draws its controls in, from the font service as the game has it.
    StartTestDirectDraw();
    FrameWorkDouble frameWork;
    cJXGraphicSystemW95 graphics;
    cJXFontSys fonts;
    ASSERT_TRUE(fonts.Init());
    frameWork.fontSystem = &fonts;
    frameWork.graphicSystem = &graphics;
    cJXFont* font = fonts.GetFont(cJXPlainDialog::kPlainFontFace, cJXPlainDialog::kPlainFontSize, 0, 0);
    ASSERT_NE(font, nullptr);

    const std::vector<DialogTemplate>* tables[] = {
        &CommonTemplates(),           &ResourceBrowserTemplates(), &ObjectBrowserTemplates(),
        &BehaviorFileTemplates(),     &LiveObjectTemplates(),      &TreeEditorTemplates(),
        &AnimationBrowserTemplates(), &PrintTemplates(),           &PrimitiveTemplates(),
        &PrimitiveTemplates16(),      &PrimitiveTemplates32(),     &TreeTableTemplates(),
        &ObjectDefinitionTemplates(), &TracerTemplates(),
    };
    int32_t checked = 0;
    for (const std::vector<DialogTemplate>* table : tables) {
        for (const DialogTemplate& dialog : *table) {
            for (const DialogControlTemplate& c : dialog.controls) {
                if (c.kind != DialogControlKind::Static || c.text == nullptr || c.text[0] == '\0')
                    continue;
                // The label as the dialog makes it.
                cJXWinText label;
                label.SetCaption(cQLString(c.text));
                label.SetFont(font);
                label.SetAlignment(kJXTextAlignLeft);
                label.SetRect(c.rect);
                label.SetFlag(kJXTextWrap, true);
                const JXRect room = label.GetTextRect();
                const JXRect needed = label.TextExtent();
                const std::string where = std::string(dialog.caption) + ": \"" + c.text + "\"";
                // Every line is drawn from the top of the text's room down, the last inside the label.
                EXPECT_LE(room.top + needed.bottom - needed.top, c.rect.bottom - c.rect.top)
                    << where << " needs more lines";
                EXPECT_LE(WidestWord(font, c.text), room.right - room.left) << where << " has a word too wide";
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 100);
    fonts.ReleaseFont(font);
    fonts.Shutdown();
    StopTestDirectDraw();
}

}  // namespace
