#pragma once
// The standard Japanese list font and the names the design uses for it.
#include <string>
#include <string_view>

namespace zel::ui {

// The Japanese UI font the set-up installs (fonts-ipafont-gothic).
inline constexpr const char* kStandardListFontFamily = "IPAPGothic";
// The design's names for the standard list font and the form's font.
inline constexpr const char* kDesignFormFontName = "ＭＳ Ｐゴシック";
inline constexpr const char* kDesignUIFontName = "MS UI Gothic";

// Makes the design's font names resolve to the installed Japanese font.
void InstallFontSubstitutions();

// True when the system has a font family of that name (ASCII case ignored),
// or a substitution for it.
bool FontInstalled(std::string_view family);

// True for the standard list font under any of its names.
bool IsStandardListFontName(std::string_view family);

}  // namespace zel::ui
