/*
 * Turns packed rows into a generated C++ source. TextTable gives each distinct text one index, in
 * order of first use. The file then holds all texts as adjacent literals that join into one array,
 * their start offsets, and for each row the indices of its site and height texts. Output goes to a
 * .tmp file that is renamed over the target only if the stream reports no error.
 */
#include "emit.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>

namespace worldgen {
namespace {

// Distinct texts in order of first use, and each row's pair of indices.
struct TextTable {
  // Points at the map's own keys, which std::map never moves, so each text is stored once.
  std::vector<const std::string*> texts;
  std::vector<int> site;
  std::vector<int> height;

  int Index(const std::string& text) {
    // A repeated text keeps its first index; a new text gets the next index, equal to texts.size()
    // before the push.
    const auto [it, added] = index_.try_emplace(text, static_cast<int>(texts.size()));
    if (added) texts.push_back(&it->first);
    return it->second;
  }

 private:
  std::map<std::string, int> index_;
};

// Height 28 is a backslash; '?' is escaped too so that no pair of them can
// ever read as a trigraph.
std::string Literal(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"' || c == '?') out += '\\';
    out += c;
  }
  return out + "\"";
}

void WriteIndices(std::ofstream& out, const char* name, const std::vector<int>& indices) {
  out << "const uint16_t " << name << "[kRowCount] = {";
  // Sixteen numbers per line, each line indented.
  for (size_t i = 0; i < indices.size(); ++i) out << (i % 16 ? " " : "\n    ") << indices[i] << ",";
  out << "\n};\n\n";
}

}  // namespace

int WriteRowsSource(const std::string& path, const std::vector<PackedRow>& rows) {
  TextTable table;
  for (const PackedRow& row : rows) {
    table.site.push_back(table.Index(row.site));
    table.height.push_back(table.Index(row.height));
  }

  const std::string temporary = path + ".tmp";
  std::ofstream out(temporary, std::ios::binary);
  out << "// Made by tools/worldgen: the packed world rows. Not to be edited.\n"
      << "#include \"world_rows.h\"\n\nnamespace world_rows {\n\n"
      << "const int kTextCount = " << table.texts.size() << ";\n\n"
      << "const char kTexts[] =";
  for (const std::string* text : table.texts) out << "\n    " << Literal(*text);
  out << ";\n\nconst int kTextStart[] = {";
  size_t start = 0;
  // Runs one past the last text, so the table ends with the total length; text i spans
  // kTextStart[i] up to kTextStart[i+1]. For example, texts of 3 and 5 characters give 0, 3, 8.
  for (size_t i = 0; i <= table.texts.size(); ++i) {
    out << (i % 16 ? " " : "\n    ") << start << ",";
    if (i < table.texts.size()) start += table.texts[i]->size();
  }
  out << "\n};\n\n";
  WriteIndices(out, "kRowSiteText", table.site);
  WriteIndices(out, "kRowHeightText", table.height);
  out << "}  // namespace world_rows\n";
  out.close();
  // close flushes first, so a failed write shows in the stream state before the rename is tried.
  if (!out || std::rename(temporary.c_str(), path.c_str()) != 0)
    throw std::runtime_error("cannot write " + path);
  return static_cast<int>(table.texts.size());
}

}  // namespace worldgen
