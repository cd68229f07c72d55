// Field rules of the SCRIPTS and TYPES records.
#include "scripts/store/Records.h"

#include "common/TextCodec.h"

namespace zyn {

// Cuts text fields to their widths and compares records by field meaning. The cuts go through
// FitField, either for all text fields or, given a stored record, just for those that differ from
// it. Comparisons go through ClipText, which leaves both records unchanged.
std::string FitField(std::string_view text, std::size_t width) {
  return std::string(text.substr(0, CharToByte(text, width)));
}

// The result points into the caller's bytes, so it must not outlive them. Tabs and line ends stay:
// "ab  " moves end from 4 to 2, and all-blank text gives an empty view.
std::string_view ClipText(std::string_view text) noexcept {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}

bool SameFieldText(std::string_view a, std::string_view b) noexcept {
  return ClipText(a) == ClipText(b);
}

void TScriptsRecord::FitFields() {
  Name = FitField(Name, kNameWidth);
  Description = FitField(Description, kDescriptionWidth);
  Script_Type = FitField(Script_Type, kScriptTypeWidth);
  Extension = FitField(Extension, kExtensionWidth);
  Source = FitField(Source, kSourceWidth);
}

void TTypesRecord::FitFields() {
  Script_Type = FitField(Script_Type, kScriptTypeWidth);
  Extension = FitField(Extension, kExtensionWidth);
}

namespace {

// The test is on bytes, not SameFieldText, so a field differing just in trailing blanks counts as
// changed and is cut.
void FitUnlessKept(std::string& field, const std::string& stored, std::size_t width) {
  if (field != stored) field = FitField(field, width);
}

}  // namespace

void TScriptsRecord::FitFieldsKeeping(const TScriptsRecord& stored) {
  FitUnlessKept(Name, stored.Name, kNameWidth);
  FitUnlessKept(Description, stored.Description, kDescriptionWidth);
  FitUnlessKept(Script_Type, stored.Script_Type, kScriptTypeWidth);
  FitUnlessKept(Extension, stored.Extension, kExtensionWidth);
  FitUnlessKept(Source, stored.Source, kSourceWidth);
}

void TTypesRecord::FitFieldsKeeping(const TTypesRecord& stored) {
  FitUnlessKept(Script_Type, stored.Script_Type, kScriptTypeWidth);
  FitUnlessKept(Extension, stored.Extension, kExtensionWidth);
}

// SourceCut and Damaged are not compared either; a cut Source is compared as it stands.
bool SameContents(const TScriptsRecord& a, const TScriptsRecord& b) noexcept {
  return SameFieldText(a.Name, b.Name) && SameFieldText(a.Description, b.Description) &&
         a.Revision == b.Revision && a.Date == b.Date &&
         SameFieldText(a.Script_Type, b.Script_Type) && SameFieldText(a.Extension, b.Extension) &&
         SameFieldText(a.Source, b.Source);
}

bool SameContents(const TTypesRecord& a, const TTypesRecord& b) noexcept {
  return SameFieldText(a.Script_Type, b.Script_Type) && SameFieldText(a.Extension, b.Extension);
}

}  // namespace zyn
