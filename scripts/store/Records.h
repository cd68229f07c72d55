// The two keyed records of the script library, as fixed-width fields, and the field rules
// (widths in characters, blank padding, comparison without trailing blanks).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zyn {

// Position of a record in its file; 0 means "no record".
using TRowId = std::int64_t;

// Field widths in characters (a valid UTF-8 sequence is one character, any other byte one).
inline constexpr std::size_t kNameWidth = 32;
inline constexpr std::size_t kDescriptionWidth = 60;
inline constexpr std::size_t kScriptTypeWidth = 20;
inline constexpr std::size_t kExtensionWidth = 4;
inline constexpr std::size_t kSourceWidth = 64000;

// One SCRIPTS record (prefix SCR). Strings are blank-padded in meaning: trailing blanks never
// matter in a comparison, so they are kept as given and never added. Id and Version are the
// store's: Id is the record's position, Version counts its writes so that a form can tell
// whether someone else wrote the record since it was read.
struct TScriptsRecord {
  std::string Name;         // SCR:Name, 32
  std::string Description;  // SCR:Description, 60
  std::int32_t Revision = 0;
  std::int32_t Date = 0;    // day number, 0 = no date
  std::string Script_Type;  // SCR:Script_Type, 20
  std::string Extension;    // SCR:Extension, 4
  std::string Source;       // SCR:Source memo, 64000, lines separated by CR LF
  TRowId Id = 0;
  std::int64_t Version = 0;
  // Source holds only the first characters of the stored source (a row of a list): such a
  // record must be read whole before it is written back.
  bool SourceCut = false;
  // The record as read does not match the checksum written with it: its bytes were changed
  // on the disk, so its fields are not what was written.
  bool Damaged = false;
  // The checks still to come of a record as read, with the checksums written for it: a page of
  // a view checks the fields of all its rows at once when it has read them (FieldsUnchecked
  // until then), and leaves a whole source to be checked where it is handed on
  // (SourceUnchecked; CheckSource in RecordChecksum.h).
  bool FieldsUnchecked = false;
  bool SourceUnchecked = false;
  std::int64_t FieldsChecksum = 0;
  std::int64_t SourceChecksum = 0;

  void Clear() { *this = TScriptsRecord{}; }
  // Cuts every field to its width; the store does this on every write.
  void FitFields();
  // The same, but a field byte for byte equal to stored's stays as it is: a field another tool
  // wrote wider than its width is kept while a change of the record leaves it as it was.
  void FitFieldsKeeping(const TScriptsRecord& stored);
};

// One TYPES record (prefix TYP).
struct TTypesRecord {
  std::string Script_Type;  // TYP:Script_Type, 20
  std::string Extension;    // TYP:Extension, 4
  TRowId Id = 0;
  std::int64_t Version = 0;
  bool Damaged = false;  // as for a script

  void Clear() { *this = TTypesRecord{}; }
  void FitFields();
  void FitFieldsKeeping(const TTypesRecord& stored);
};

// text cut to at most width characters, at a character boundary.
[[nodiscard]] std::string FitField(std::string_view text, std::size_t width);

// text without its trailing blanks (the CLIP of a fixed-width field).
[[nodiscard]] std::string_view ClipText(std::string_view text) noexcept;

// Equality of two field values as the records mean it: case counts, trailing blanks do not.
[[nodiscard]] bool SameFieldText(std::string_view a, std::string_view b) noexcept;

// Equality of every field but Id and Version (strings compared with SameFieldText).
[[nodiscard]] bool SameContents(const TScriptsRecord& a, const TScriptsRecord& b) noexcept;
[[nodiscard]] bool SameContents(const TTypesRecord& a, const TTypesRecord& b) noexcept;

}  // namespace zyn
