// Texts the user sees, written in code that includes no Qt header: marked for the
// catalogues, and turned into the user's language through a translator the program sets.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Marks a text for the catalogues under the given context; it stays the English text here,
// and Translate(context, text) gives it in the user's language where it is shown.
#define ZYN_TRANSLATE_NOOP(context, text) text

namespace zyn {

// Gives a marked text in the user's language, or the text itself.
using TTranslator = std::string (*)(const char* context, const char* text);

// Sets the translator for the whole program; nullptr leaves every text as written.
void SetTranslator(TTranslator translator) noexcept;

// The text in the user's language by the translator set, else the text itself.
[[nodiscard]] std::string Translate(const char* context, const char* text);

// Replaces %1 ... %9 in text by the values in turn, as a translation may order them
// differently from the English; a value is not searched again.
[[nodiscard]] std::string FillNumbered(std::string_view text,
                                       std::initializer_list<std::string_view> values);

}  // namespace zyn
