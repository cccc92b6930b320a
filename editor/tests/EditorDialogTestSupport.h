// A fresh headless host and window manager with the editor's desktop open, and a driver for its
// dialogs.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/app/EditorInGame.h"
#include "editor/tests/DialogDriver.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "host/Headless.h"

class EditorDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::headless::Reset();
        gWinMgr->ResetState();
        ASSERT_EQ(StartEditorInGame(), 0);
    }
    void TearDown() override {
        StopEditorInGame();
        gWinMgr->ResetState();
        host::headless::Reset();
    }

    // A length-prefixed copy of `text` (at most 255 bytes).
    static std::basic_string<uint8_t> P(const std::string& text) {
        std::basic_string<uint8_t> p(1, static_cast<uint8_t>(std::min<size_t>(text.size(), 255)));
        p.append(reinterpret_cast<const uint8_t*>(text.data()), p[0]);
        return p;
    }
    static std::string C(const uint8_t* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }
    // The texts of the items of a dialog's list `id`, in order.
    static std::vector<std::string> Items(CDialog& dialog, uint32_t id) {
        std::vector<std::string> items;
        for (int32_t i = 0; i < dialog.GetItemCount(id); ++i)
            items.push_back(dialog.GetItemText(id, i));
        return items;
    }

    DialogDriver driver;
};
