// The program's translator for the layers without Qt.
#include "common/Translate.h"

#include <atomic>

namespace zyn {

namespace {

// Set once at start and read from any thread (reports and searches compose texts on workers).
std::atomic<TTranslator> gTranslator{nullptr};

}  // namespace

void SetTranslator(TTranslator translator) noexcept {
  gTranslator.store(translator);
}

std::string Translate(const char* context, const char* text) {
  const TTranslator translator = gTranslator.load();
  return translator ? translator(context, text) : std::string(text);
}

std::string FillNumbered(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const auto index = static_cast<std::size_t>(text[i + 1] - '1');
      if (index < values.size()) {
        out += values.begin()[index];
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace zyn
