// INI texts held in memory, as skin options and common sections are read: sections in file order,
// the last value of a repeated key, the first unclosed section header noted.
#include "base/IniFile.h"

#include "base/FileUtils.h"
#include "base/StrUtils.h"

// The unclosed header is reset too, so each SetText reports only its own text.
void TMemIniFile::Clear() {
  FSections.clear();
  FSectionIndex.clear();
  FUnclosedHeader.reset();
}

// The fold is the key in both maps; the case-insensitive fold uppercases ASCII letters only.
std::string TMemIniFile::Fold(std::string_view name) const {
  return FCaseSensitive ? std::string(name) : UpperCase(name);
}

// The new section's index is the current count, and a section is appended only when its name is
// new. With case-insensitive matching, "[Main]" and then "[MAIN]" both give index 0, and the
// section keeps the first spelling.
TMemIniFile::Section& TMemIniFile::AddSection(std::string_view name) {
  auto [it, added] = FSectionIndex.try_emplace(Fold(name), FSections.size());
  if (added) FSections.push_back(Section{std::string(name), {}, {}});
  return FSections[it->second];
}

void TMemIniFile::AddValue(Section& section, std::string_view key, std::string_view value) {
  // insert_or_assign overwrites a repeated key's value, but Keys records only the first
  // appearance, in its first spelling, so ReadSection lists each key once.
  auto [it, added] = section.Values.insert_or_assign(Fold(key), std::string(value));
  if (added) section.Keys.emplace_back(key);
}

void TMemIniFile::SetText(std::string_view bytes) {
  Clear();
  // Windows editors save UTF-16 with a byte-order mark; a UTF-8 mark would
  // otherwise become part of the first section's name.
  const std::string decoded = TextOfBytes(bytes);
  std::string_view text = decoded;
  Section* current = nullptr;
  size_t pos = 0;
  size_t number = 0;
  while (pos < text.size()) {
    ++number;
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end;
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;

    // Blank lines and ";" comments are skipped but still counted, so FirstUnclosedHeader numbers
    // match the file.
    if (line.empty() || line.front() == ';') continue;
    // The name between the brackets is trimmed: "[ Main ]" opens "Main", and "[]" opens a section
    // with an empty name.
    if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
      current = &AddSection(Trim(line.substr(1, line.size() - 2)));
      continue;
    }
    // Only the first such line is noted; it then goes on as an ordinary key line.
    if (line.front() == '[' && !FUnclosedHeader) FUnclosedHeader = Line{number, std::string(line)};
    // Lines before the first header belong to no section and are dropped.
    if (!current) continue;
    // The text is split at the first "=", so "a = b=c" gives key "a" and value "b=c". A line
    // without "=" becomes a key with an empty value.
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos)
      AddValue(*current, line, {});
    else
      AddValue(*current, TrimRight(line.substr(0, eq)), TrimLeft(line.substr(eq + 1)));
  }
}

void TMemIniFile::LoadFromFile(const std::string& path, size_t MaxBytes) {
  const std::vector<uint8_t> bytes = ReadFileBytes(path, MaxBytes);
  // The contents are cleared only inside SetText, so a read that throws leaves the earlier
  // contents in place.
  SetText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

const TMemIniFile::Section* TMemIniFile::FindSection(std::string_view section) const {
  // Case-sensitive lookups search with the view itself through the transparent hash; only folding
  // builds a string.
  const auto s = FCaseSensitive ? FSectionIndex.find(section) : FSectionIndex.find(Fold(section));
  return s == FSectionIndex.end() ? nullptr : &FSections[s->second];
}

const std::string* TMemIniFile::FindValue(std::string_view section, std::string_view key) const {
  return FindValue(FindSection(section), key);
}

const std::string* TMemIniFile::FindValue(const Section* s, std::string_view key) const {
  // A null section answers null, so the section overload can take FindSection's result straight.
  if (!s) return nullptr;
  const auto v = FCaseSensitive ? s->Values.find(key) : s->Values.find(Fold(key));
  return v == s->Values.end() ? nullptr : &v->second;
}

std::string TMemIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
  const std::string* value = FindValue(section, key);
  return value ? *value : std::string(def);
}

int32_t TMemIniFile::ReadInteger(std::string_view section, std::string_view key, int32_t def) const {
  const std::string* value = FindValue(section, key);
  // "$FF" reads as 255, while "abc" or "3000000000" give def.
  return value ? StrToIntDef(*value, def) : def;
}

double TMemIniFile::ReadFloat(std::string_view section, std::string_view key, double def) const {
  const std::string* value = FindValue(section, key);
  double result = def;
  if (value && TryStrToFloat(*value, result)) return result;
  return def;
}

bool TMemIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  // Any nonzero integer is true: "2" gives true, and "yes" is not an integer so it gives def.
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TMemIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  // A missing section is created. A key that already exists keeps its place in the key order and
  // only takes the new value.
  AddValue(AddSection(section), key, value);
}

void TMemIniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
  WriteString(section, key, std::to_string(value));
}

bool TMemIniFile::SectionExists(std::string_view section) const { return FindSection(section) != nullptr; }

bool TMemIniFile::ValueExists(std::string_view section, std::string_view key) const {
  return FindValue(section, key) != nullptr;
}

// Names are returned in the spelling of their first header.
std::vector<std::string> TMemIniFile::ReadSections() const {
  std::vector<std::string> names;
  names.reserve(FSections.size());
  for (const Section& s : FSections) names.push_back(s.Name);
  return names;
}

std::vector<std::string> TMemIniFile::ReadSection(std::string_view section) const {
  const Section* s = FindSection(section);
  return s ? s->Keys : std::vector<std::string>{};
}
