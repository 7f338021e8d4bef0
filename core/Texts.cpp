// Reading the text table: one object of key → text, every declared key present, no other.
#include "core/Texts.h"

#include <map>
#include <stdexcept>

#include "engine/data/DataFileReader.h"

namespace {

using engine::data::DataFileReader;
using Table = std::map<std::string, std::string, std::less<>>;

// The table is a function-local static, so it is built on first use and stays empty until a load
// succeeds.
Table& Loaded() {
    static Table table;
    return table;
}

Table ReadTable(const DataFileReader& top) {
    // The table is filled locally and returned whole, so a key that fails to read leaves no
    // half-filled table behind.
    Table table;
    // Declared keys first, so that a missing one is named before a stray one is refused.
    for (std::string_view key : text_keys::kAll) table.emplace(key, top.Name(key));
    return table;
}

}  // namespace

void Texts::Load(const std::filesystem::path& file) {
    // The assignment runs only once the reader has returned, so a throw keeps the old table. A
    // successful reload invalidates references and pointers obtained earlier from Get or Find.
    Loaded() = engine::data::ReadDataFile(file, ReadTable);
}

void Texts::LoadFromText(std::string_view text, std::string source) {
    Loaded() = engine::data::ReadDataText(text, std::move(source), ReadTable);
}

const std::string& Texts::Get(TextKey key) {
    if (const std::string* text = Find(key.name())) return *text;
    // A TextKey is declared by construction and a loaded table holds every declared key, so a miss
    // here means nothing was loaded.
    throw std::logic_error("the text table is not loaded (asked for '" + std::string(key.name()) +
                           "')");
}

std::string Texts::Filled(TextKey key, std::initializer_list<std::int64_t> numbers) {
    std::string filled = Get(key);
    std::size_t index = 0;
    // The n-th number replaces the first "{n}": "{0}:{1}" with 2 and 30 becomes "2:30". A number
    // without a mark is skipped, and a mark without a number stays in the text.
    for (const std::int64_t number : numbers) {
        const std::string mark = "{" + std::to_string(index++) + "}";
        if (const auto at = filled.find(mark); at != std::string::npos)
            filled.replace(at, mark.size(), std::to_string(number));
    }
    return filled;
}

std::string Texts::FilledWith(TextKey key, std::string_view value) {
    std::string filled = Get(key);
    if (const auto at = filled.find("{0}"); at != std::string::npos) filled.replace(at, 3, value);
    return filled;
}

const std::string* Texts::Find(std::string_view key) {
    const auto found = Loaded().find(key);
    return found == Loaded().end() ? nullptr : &found->second;
}
