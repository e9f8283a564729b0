#pragma once
// The screen probe that both programs apply to their maximised start-up window,
// and the conversion between twips and pixels.

namespace quirell {

struct ScreenProbe {
  float ScreenScale = 1.0f;
  bool ScreenAdjusted = false;
};

// widthTwips: the outer width of the maximised start-up window.
ScreenProbe ApplyScreenProbe(double widthTwips);

constexpr double kTwipsPerInch = 1440.0;

inline double TwipsPerPixel(double logicalDpi) { return kTwipsPerInch / logicalDpi; }
inline double PixelsToTwips(double pixels, double logicalDpi) {
  return pixels * TwipsPerPixel(logicalDpi);
}
inline double TwipsToPixels(double twips, double logicalDpi) {
  return twips / TwipsPerPixel(logicalDpi);
}

// The twips per pixel at which a layout of this size in twips fills a client area in one
// dimension and fits it in the other: both programs magnify their windows this way, so a
// screen of any size or shape shows the same picture, as large as it can.
double FitTwipsPerPixel(double layoutWidthTwips, double layoutHeightTwips, double clientWidthPixels,
                        double clientHeightPixels);

} // namespace quirell
