// Colour values as the editor stores them, and TZynColors, a text and background colour
// pair with defaults (the editor's selection highlight).
#pragma once

#include "editor/engine/Persistent.h"

#include <cstdint>
#include <functional>

namespace zyn {

// 0x00BBGGRR for a colour of its own, or 0x800000nn for the system colour nn, which the
// widget resolves from the desktop's palette when it paints.
using TZynColor = std::int32_t;

constexpr TZynColor SystemColor(std::uint8_t index) {
  return static_cast<TZynColor>(0x80000000u | index);
}
constexpr bool IsSystemColor(TZynColor color) {
  return (static_cast<std::uint32_t>(color) & 0xFF000000u) == 0x80000000u;
}
constexpr TZynColor RgbColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return static_cast<TZynColor>(red | green << 8 | blue << 16);
}

constexpr TZynColor clBlack = RgbColor(0, 0, 0);
constexpr TZynColor clWhite = RgbColor(255, 255, 255);
constexpr TZynColor clGray = RgbColor(128, 128, 128);
constexpr TZynColor clWindow = SystemColor(5);
constexpr TZynColor clWindowText = SystemColor(8);
constexpr TZynColor clHighlight = SystemColor(13);
constexpr TZynColor clHighlightText = SystemColor(14);
constexpr TZynColor clBtnFace = SystemColor(15);
constexpr TZynColor clGrayText = SystemColor(17);

// UseDefault is true while both colours are the defaults given at construction; setting a
// colour unlike its default clears it, setting it true brings both defaults back.
class TZynColors : public TZynPersistent {
public:
  TZynColors(TZynColor defaultText, TZynColor defaultBack);
  TZynColors(const TZynColors&) = delete;
  TZynColors& operator=(const TZynColors&) = delete;
  const char* ClassName() const override { return "TZynColors"; }

  TZynColor BackColor() const { return backColor; }
  TZynColor TextColor() const { return textColor; }
  bool UseDefault() const { return useDefault; }
  TZynColor DefaultBackColor() const { return defaultBack; }
  TZynColor DefaultTextColor() const { return defaultText; }

  void SetBackColor(TZynColor color);
  void SetTextColor(TZynColor color);
  void SetUseDefault(bool value);
  // From another TZynColors: both colours through the setters. Any other source throws
  // EConvertError.
  void Assign(const TZynPersistent& source) override;

  // Called after every change of a colour.
  std::function<void()> OnColorChange;

private:
  void DoOnColorChange();

  TZynColor defaultText;
  TZynColor defaultBack;
  TZynColor textColor;
  TZynColor backColor;
  bool useDefault = true;
};

}  // namespace zyn
