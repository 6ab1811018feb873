// Drawing: the GDI canvas that handlers paint on, fonts, and the exe's
// images.
#include "platform/win32/draw.h"

#include "platform/win32/text.h"

#include <algorithm>
#include <string>

namespace plat::win32 {

OwnedFont makeFont(const Font& font) {
    // The face name fills a LOGFONTW's 32 units with its null.
    const std::wstring face = cutAtCharacter(wideFromUtf8(font.name), LF_FACESIZE - 1);
    return OwnedFont(CreateFontW(
        font.height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, static_cast<BYTE>(font.charset),
        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str()));
}

HANDLE loadImage(const std::string& resourceName, UINT type, int size, UINT flags) {
    return LoadImageW(GetModuleHandleW(nullptr), wideFromUtf8(resourceName).c_str(), type, size,
                      size, flags);
}

namespace {

RECT toRECT(const Rect& r) {
    return {r.left, r.top, r.left + r.width, r.top + r.height};
}

class GdiCanvas final : public Canvas {
  public:
    explicit GdiCanvas(HDC dc) : dc_(dc) {}

    void fillRect(const Rect& r, Rgb colour) override {
        OwnedBrush brush(CreateSolidBrush(colour));
        RECT rc = toRECT(r);
        FillRect(dc_, &rc, brush.get());
    }

    void frameRect(const Rect& r, Rgb colour, int width) override {
        OwnedBrush brush(CreateSolidBrush(colour));
        for (int inset = 0; inset < width; ++inset) {
            RECT rc =
                toRECT({r.left + inset, r.top + inset, r.width - 2 * inset, r.height - 2 * inset});
            FrameRect(dc_, &rc, brush.get());
        }
    }

    void drawText(const Rect& r, const std::string& text, const Font& font, Rgb colour,
                  TextAlign align) override {
        OwnedFont hfont = makeFont(font);
        Selected selected(dc_, hfont.get());
        SetTextColor(dc_, colour);
        SetBkMode(dc_, TRANSPARENT);
        UINT format = DT_TOP | DT_SINGLELINE | DT_EXPANDTABS;
        format |= align == taCenter ? DT_CENTER : align == taRight ? DT_RIGHT : DT_LEFT;
        RECT rc = toRECT(r);
        const std::wstring wide = wideFromUtf8(text);
        DrawTextW(dc_, wide.c_str(), static_cast<int>(wide.size()), &rc, format);
    }

    void drawBitmap(const Rect& r, const std::string& resourceName) override {
        OwnedBitmap bitmap(static_cast<HBITMAP>(loadImage(resourceName, IMAGE_BITMAP, 0, 0)));
        if (!bitmap)
            return;
        BITMAP info{};
        GetObjectW(bitmap.get(), sizeof info, &info);
        OwnedDc source(CreateCompatibleDC(dc_));
        Selected selected(source.get(), bitmap.get());
        drawScaled(source.get(), {info.bmWidth, info.bmHeight}, r);
    }

  private:
    // Pixel art keeps its look: copied at its own size, blocky at whole
    // factors; at others blown up blocky to the next whole factor and then
    // averaged down, which keeps edges sharp without pixels of uneven size.
    void drawScaled(HDC source, Size size, const Rect& r) {
        if (r.width == size.width && r.height == size.height) {
            BitBlt(dc_, r.left, r.top, r.width, r.height, source, 0, 0, SRCCOPY);
            return;
        }
        if (r.width % size.width == 0 && r.height % size.height == 0) {
            SetStretchBltMode(dc_, COLORONCOLOR);
            StretchBlt(dc_, r.left, r.top, r.width, r.height, source, 0, 0, size.width, size.height,
                       SRCCOPY);
            return;
        }
        const int factor = std::max((r.width + size.width - 1) / size.width,
                                    (r.height + size.height - 1) / size.height);
        const Size big{size.width * factor, size.height * factor};
        OwnedDc blocky(CreateCompatibleDC(dc_));
        OwnedBitmap bitmap(CreateCompatibleBitmap(dc_, big.width, big.height));
        Selected selected(blocky.get(), bitmap.get());
        SetStretchBltMode(blocky.get(), COLORONCOLOR);
        StretchBlt(blocky.get(), 0, 0, big.width, big.height, source, 0, 0, size.width, size.height,
                   SRCCOPY);
        SetStretchBltMode(dc_, HALFTONE);
        SetBrushOrgEx(dc_, 0, 0, nullptr);
        StretchBlt(dc_, r.left, r.top, r.width, r.height, blocky.get(), 0, 0, big.width, big.height,
                   SRCCOPY);
    }

    HDC dc_;
};

} // namespace

void paintBuffered(HWND window, WindowHandler& handler) noexcept {
    const PaintContext paint(window);
    RECT client;
    GetClientRect(window, &client);
    OwnedDc buffer(CreateCompatibleDC(paint.get()));
    OwnedBitmap bitmap(CreateCompatibleBitmap(paint.get(), client.right, client.bottom));
    Selected selected(buffer.get(), bitmap.get());
    GdiCanvas canvas(buffer.get());
    handler.paint(canvas);
    BitBlt(paint.get(), 0, 0, client.right, client.bottom, buffer.get(), 0, 0, SRCCOPY);
}

} // namespace plat::win32
