// The built-in user-interface texts (English), by string number.
#pragma once

inline constexpr int kLangCount = 326;

// 326 texts followed by a null entry.
extern const char* const kDefaultLanguage[kLangCount + 1];
