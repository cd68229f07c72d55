// Colour values as the editor stores them, and TOvcColors, a text and background colour
// pair with defaults (the editor's selection highlight).
#pragma once

#include "editor/engine/Persistent.h"

#include <cstdint>
#include <functional>

// 0x00BBGGRR for a colour of its own, or 0x800000nn for the system colour nn, which the
// widget resolves from the desktop's palette when it paints.
using TOvcColor = std::int32_t;

constexpr TOvcColor SystemColor(std::uint8_t index) { return static_cast<TOvcColor>(0x80000000u | index); }
constexpr bool IsSystemColor(TOvcColor color) {
    return (static_cast<std::uint32_t>(color) & 0xFF000000u) == 0x80000000u;
}
constexpr TOvcColor RgbColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<TOvcColor>(red | green << 8 | blue << 16);
}

constexpr TOvcColor clBlack = RgbColor(0, 0, 0);
constexpr TOvcColor clWhite = RgbColor(255, 255, 255);
constexpr TOvcColor clGray = RgbColor(128, 128, 128);
constexpr TOvcColor clWindow = SystemColor(5);
constexpr TOvcColor clWindowText = SystemColor(8);
constexpr TOvcColor clHighlight = SystemColor(13);
constexpr TOvcColor clHighlightText = SystemColor(14);
constexpr TOvcColor clBtnFace = SystemColor(15);
constexpr TOvcColor clGrayText = SystemColor(17);

// UseDefault is true while both colours are the defaults given at construction; setting a
// colour unlike its default clears it, setting it true brings both defaults back.
class TOvcColors : public TOvcPersistent {
public:
    TOvcColors(TOvcColor defaultText, TOvcColor defaultBack);
    TOvcColors(const TOvcColors&) = delete;
    TOvcColors& operator=(const TOvcColors&) = delete;
    const char* ClassName() const override { return "TOvcColors"; }

    TOvcColor BackColor() const { return backColor; }
    TOvcColor TextColor() const { return textColor; }
    bool UseDefault() const { return useDefault; }
    TOvcColor DefaultBackColor() const { return defaultBack; }
    TOvcColor DefaultTextColor() const { return defaultText; }

    void SetBackColor(TOvcColor color);
    void SetTextColor(TOvcColor color);
    void SetUseDefault(bool value);
    // From another TOvcColors: both colours through the setters. Any other source throws
    // EConvertError.
    void Assign(const TOvcPersistent& source) override;

    // Called after every change of a colour.
    std::function<void()> OnColorChange;

private:
    void DoOnColorChange();

    TOvcColor defaultText;
    TOvcColor defaultBack;
    TOvcColor textColor;
    TOvcColor backColor;
    bool useDefault = true;
};
