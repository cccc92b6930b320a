// A memory context over a white 32-bit bitmap made the toolbox's current port, and pictures of its
// pixels as text: one character per pixel, chosen by colour.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "resfile/toolbox/QuickDraw.h"

class ToolboxCanvas {
public:
    ToolboxCanvas(int width, int height, WORD bits = 32) : width_(width), height_(height) {
        dc_ = CreateCompatibleDC(nullptr);
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colors[256];
        } info{};
        info.header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, bits, BI_RGB, 0, 0, 0, 0, 0};
        for (int i = 0; i < 256; ++i)
            info.colors[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
        void* pixels = nullptr;
        bitmap_ = CreateDIBSection(dc_, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &pixels, nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
        const RECT all{0, 0, width, height};
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        MacGetPort(&saved_);
        MacSetPortDC(dc_);
    }
    ~ToolboxCanvas() {
        MacSetPort(saved_);
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }

    HDC dc() const { return dc_; }

    // Each pixel as the key of its colour in `legend`, '?' for colours it does not name; rows end in
    // a line feed.
    std::string Picture(const std::map<COLORREF, char>& legend) const {
        std::string out;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                auto found = legend.find(GetPixel(dc_, x, y));
                out.push_back(found != legend.end() ? found->second : '?');
            }
            out.push_back('\n');
        }
        return out;
    }
    // '#' for black, '.' for white.
    std::string Ink() const { return Picture({{RGB(0, 0, 0), '#'}, {RGB(255, 255, 255), '.'}}); }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    MacPort saved_{};
    int width_;
    int height_;
};

// The rows joined with line feeds, as Picture gives them.
inline std::string Rows(std::initializer_list<const char*> rows) {
    std::string out;
    for (const char* r : rows) {
        out += r;
        out.push_back('\n');
    }
    return out;
}
