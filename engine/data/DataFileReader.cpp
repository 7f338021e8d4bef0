// Field readers for data files, and the check that every key was read.
#include "engine/data/DataFileReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <utility>

#include "engine/data/JsonErrorPlace.h"
#include "engine/json/ParseLimits.h"
#include "engine/storage/DataFolder.h"

namespace engine::data {
namespace {

using Json = nlohmann::json;

/// The index ToPoint is given for a point that is a field of its own.
constexpr std::size_t kNotAnItem = static_cast<std::size_t>(-1);

// The top node's path is the empty string, so it is shown as "/" to keep the middle part of "file:
// path: problem" visible.
std::string Shown(const std::string& path) { return path.empty() ? "/" : path; }

// Stream formatting drops trailing zeros, so 100000.0f reads "100000" and 0.5 reads "0.5" in a
// message, where std::to_string would give "100000.000000". It keeps six significant digits, so a
// longer limit is shown rounded.
std::string Format(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

std::vector<std::filesystem::path> DataFileReader::FilesIn(const std::filesystem::path& folder,
                                                           std::string_view suffix) {
    std::vector<std::filesystem::path> files;
    // Only the folder itself is listed, not its subfolders, and a folder that cannot be opened
    // throws std::filesystem::filesystem_error rather than DataFileError.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename().string().ends_with(suffix))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

DataFileReader::DataFileReader(const Json& node, std::string source, std::string path)
    : DataFileReader(node, std::move(source), std::move(path), nullptr) {}

// node_ is a reference into the parsed tree, so the tree must outlive the reader. A null log, as
// the public constructor passes, means reads are not recorded.
DataFileReader::DataFileReader(const Json& node, std::string source, std::string path,
                               std::shared_ptr<ReadLog> log)
    : node_(node), source_(std::move(source)), path_(std::move(path)), log_(std::move(log)) {
    // Refusing other node kinds here lets the field methods look up names without testing the node
    // again. The empty name makes the error point at this node itself.
    if (!node_.is_object()) Fail("", "expected an object");
}

std::string DataFileReader::PathOf(std::string_view name) const {
    return name.empty() ? path_ : path_ + JsonPathStep(name);
}

void DataFileReader::Fail(std::string_view name, std::string_view problem) const {
    throw DataFileError(source_ + ": " + Shown(PathOf(name)) + ": " + std::string(problem));
}

// For the node "/tracks/0", name "notes" and index 3 give "/tracks/0/notes/3".
void DataFileReader::FailItem(std::string_view name, std::size_t index,
                              std::string_view problem) const {
    throw DataFileError(source_ + ": " + PathOf(name) + "/" + std::to_string(index) + ": " +
                        std::string(problem));
}

// Lookups that must count as a read go through here. The log holds the address of the value, not
// the key's text, so a "gain" read in one object does not cover a "gain" in another. The addresses
// stay valid because the tree is const and is never changed after parsing.
const Json* DataFileReader::Find(std::string_view name) const {
    const auto it = node_.find(name);
    if (it == node_.end()) return nullptr;
    if (log_) log_->insert(&*it);
    return &*it;
}

// The result refers into the tree and is not a copy. Fail does not return, so the dereference
// below is reached only with a value present.
const Json& DataFileReader::Required(std::string_view name) const {
    const Json* value = Find(name);
    if (!value) Fail(name, "missing");
    return *value;
}

// The new reader shares this reader's log, so what it reads counts for the whole file. The
// constructor throws if the value is not an object, which is how Child and the object lists check
// their entries.
DataFileReader DataFileReader::At(const Json& value, std::string path) const {
    return DataFileReader(value, source_, std::move(path), log_);
}

bool DataFileReader::HasObject(std::string_view name) const {
    // This looks in the node directly instead of through Find, so asking about a field does not
    // mark it as read. A key that is only tested is still refused by RejectUnreadKeys.
    const auto it = node_.find(name);
    return it != node_.end() && it->is_object();
}

DataFileReader DataFileReader::Child(std::string_view name) const {
    return At(Required(name), PathOf(name));
}

// An absent field and an empty list both give an empty result, but a present field of another
// kind, null included, throws.
std::vector<DataFileReader> DataFileReader::OptionalObjects(std::string_view name) const {
    std::vector<DataFileReader> items;
    const Json* array = Find(name);
    if (!array) return items;
    if (!array->is_array()) Fail(name, "expected a list");
    // Only the list itself was logged by Find. The items need no entry, because RejectUnread
    // checks the keys of objects and merely walks through list items.
    for (std::size_t i = 0; i < array->size(); ++i)
        items.push_back(At((*array)[i], PathOf(name) + "/" + std::to_string(i)));
    return items;
}

std::vector<DataFileReader> DataFileReader::Objects(std::string_view name,
                                                    std::size_t minimum) const {
    // OptionalObjects would turn an absent field into an empty list, so absence is caught first
    // and reported as "missing". With a minimum of 0 the field must still be there, but may be
    // empty.
    Required(name);
    std::vector<DataFileReader> items = OptionalObjects(name);
    if (items.size() < minimum)
        Fail(name, minimum == 1 ? "expected at least one entry"
                                : "expected at least " + std::to_string(minimum) + " entries");
    return items;
}

std::vector<std::string> DataFileReader::Names() const {
    std::vector<std::string> names;
    for (const auto& item : node_.items()) names.push_back(item.key());
    return names;
}

double DataFileReader::ToNumber(const Json& value, std::string_view name) const {
    // A float field must hold its value: 1e39 would become infinity.
    constexpr double kLargest = std::numeric_limits<float>::max();
    // The kind is tested first because get<double>() throws the library's own exception on a
    // non-number, which would lose the file and path.
    if (!value.is_number() || !std::isfinite(value.get<double>()) ||
        std::abs(value.get<double>()) > kLargest)
        Fail(name, "expected a finite number");
    // The value stays a double so that Within compares it before any rounding to float.
    return value.get<double>();
}

float DataFileReader::Number(std::string_view name) const {
    return static_cast<float>(ToNumber(Required(name), name));
}

// The fallback stands in for an absent field only. A field that is present with a wrong value,
// such as null or a text, still throws.
float DataFileReader::Number(std::string_view name, float fallback) const {
    return Has(name) ? Number(name) : fallback;
}

float DataFileReader::Positive(std::string_view name) const {
    const float value = Number(name);
    // The test is on the float, so 1e-50, which is above 0 as a double but rounds to 0 as a float,
    // is refused.
    if (value <= 0.0f) Fail(name, "expected a number above 0");
    return value;
}

double DataFileReader::Within(std::string_view name, Range range,
                              std::optional<double> fallback) const {
    // The fallback is returned as given, without being compared with the range.
    if (fallback && !Has(name)) return *fallback;
    const double value = ToNumber(Required(name), name);
    // With min 0, max 1 and minExclusive set, 0 is refused as not "above 0 and at most 1", while 1
    // passes. Without it, 0 passes too.
    const bool belowMin = range.minExclusive ? value <= range.min : value < range.min;
    if (belowMin || value > range.max)
        Fail(name, std::string("expected a number ") + (range.minExclusive ? "above " : "from ") +
                       Format(range.min) + (range.minExclusive ? " and at most " : " to ") +
                       Format(range.max));
    return value;
}

int DataFileReader::IntWithin(std::string_view name, int min, int max,
                              std::optional<int> fallback) const {
    if (fallback && !Has(name)) return *fallback;
    const Json& value = Required(name);
    const std::string expected =
        "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    // This holds for signed and unsigned whole numbers, but not for 3.0, which the parser stores
    // as a floating-point number.
    if (!value.is_number_integer()) Fail(name, expected);
    // Unsigned and signed are told apart: 18446744073709551615 is not -1.
    const bool inRange = value.is_number_unsigned()
                             ? std::cmp_greater_equal(value.get<std::uint64_t>(), min) &&
                                   std::cmp_less_equal(value.get<std::uint64_t>(), max)
                             : value.get<std::int64_t>() >= min && value.get<std::int64_t>() <= max;
    if (!inRange) Fail(name, expected);
    // The value now lies between two ints, so reading it as signed and narrowing it changes
    // nothing, even when it was stored unsigned.
    return static_cast<int>(value.get<std::int64_t>());
}

// The bounds are those of int itself, so 3000000000 is refused with a message that states them
// instead of wrapping round.
int DataFileReader::Int(std::string_view name, int fallback) const {
    return IntWithin(name, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                     fallback);
}

std::vector<int> DataFileReader::Ints(std::string_view name) const {
    const Json& value = Required(name);
    if (!value.is_array()) Fail(name, "expected a list of whole numbers");
    std::vector<int> numbers;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const Json& item = value[i];
        // Each item is tested in the form it is stored in before it is narrowed. The
        // is_number_integer test keeps texts and fractions away from get, so they fail with the
        // item's index.
        const bool fits =
            item.is_number_unsigned()
                ? std::in_range<int>(item.get<std::uint64_t>())
                : item.is_number_integer() && std::in_range<int>(item.get<std::int64_t>());
        if (!fits) FailItem(name, i, "expected a whole number an int holds");
        numbers.push_back(static_cast<int>(item.get<std::int64_t>()));
    }
    return numbers;
}

std::string DataFileReader::Text(std::string_view name) const {
    const Json& value = Required(name);
    if (!value.is_string()) Fail(name, "expected a text");
    return value.get<std::string>();
}

std::string DataFileReader::Text(std::string_view name, std::string fallback) const {
    return Has(name) ? Text(name) : fallback;
}

std::string DataFileReader::Name(std::string_view name) const {
    std::string text = Text(name);
    if (text.empty()) Fail(name, "expected a non-empty text");
    return text;
}

std::vector<std::string> DataFileReader::Texts(std::string_view name) const {
    const Json& value = Required(name);
    if (!value.is_array()) Fail(name, "expected a list of texts");
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_string()) FailItem(name, i, "expected a text");
        texts.push_back(value[i].get<std::string>());
    }
    return texts;
}

bool DataFileReader::Flag(std::string_view name, bool fallback) const {
    // One Find both fetches the value and logs it. A present null is not a boolean and throws
    // instead of giving the fallback.
    const Json* value = Find(name);
    if (!value) return fallback;
    if (!value->is_boolean()) Fail(name, "expected true or false");
    return value->get<bool>();
}

engine::Vector2 DataFileReader::ToPoint(const Json& value, std::string_view name,
                                        std::size_t index) const {
    const auto fail = [&] {
        const std::string problem = "expected a point [x, y] with coordinates from -" +
                                    Format(DataLimits::kMaxCoordinate) + " to " +
                                    Format(DataLimits::kMaxCoordinate);
        // A single point is reported under its field's path, while an entry of a list also gets
        // its index, as in "/path/3". A bad coordinate is reported as the whole point.
        if (index == kNotAnItem) Fail(name, problem);
        FailItem(name, index, problem);
    };
    auto coordinate = [&](std::size_t i) {
        const Json& c = value[i];
        const bool fits = c.is_number() && std::isfinite(c.get<double>()) &&
                          std::abs(c.get<double>()) <= DataLimits::kMaxCoordinate;
        if (!fits) fail();
        return c.get<float>();
    };
    // The shape must be checked before coordinate runs, because indexing a const list beyond its
    // end is undefined.
    if (!value.is_array() || value.size() != 2) fail();
    return {coordinate(0), coordinate(1)};
}

engine::Vector2 DataFileReader::Point(std::string_view name) const {
    return ToPoint(Required(name), name, kNotAnItem);
}

engine::Vector2 DataFileReader::Point(std::string_view name, engine::Vector2 fallback) const {
    return Has(name) ? Point(name) : fallback;
}

std::vector<engine::Vector2> DataFileReader::Points(std::string_view name,
                                                    std::size_t minimum) const {
    const Json& value = Required(name);
    if (!value.is_array()) Fail(name, "expected a list of points");
    std::vector<engine::Vector2> points;
    // Points are checked one by one before the count, so a malformed point is reported ahead of a
    // list that is too short.
    for (std::size_t i = 0; i < value.size(); ++i) points.push_back(ToPoint(value[i], name, i));
    if (points.size() < minimum)
        Fail(name, "expected at least " + std::to_string(minimum) + " points");
    return points;
}

std::vector<engine::Vector2> DataFileReader::Outline(std::string_view name) const {
    std::vector<engine::Vector2> points = Points(name, 3);
    // The upper bound is inclusive: 256 points pass and 257 fail.
    if (points.size() > DataLimits::kMaxOutlinePoints)
        Fail(name, "expected at most " + std::to_string(DataLimits::kMaxOutlinePoints) + " points");
    return points;
}

std::optional<engine::render::Color> DataFileReader::ParseColor(std::string_view hex) {
    // Data files write colours without the "#".
    if (!hex.empty() && hex.front() == '#') return std::nullopt;
    // The "#" is put on here, and input that already has one was turned away above, so "##FF0000"
    // never reaches FromHtml. An empty result leaves the error to the caller, which knows the
    // field or item to name.
    return engine::render::Color::FromHtml("#" + std::string(hex));
}

engine::render::Color DataFileReader::Color(std::string_view name) const {
    const auto color = ParseColor(Text(name));
    if (!color) Fail(name, "expected a colour RRGGBB or RRGGBBAA");
    return *color;
}

std::vector<engine::render::Color> DataFileReader::Colors(std::string_view name) const {
    const Json& value = Required(name);
    // An empty list is refused here with the same message as a wrong kind, unlike in Ints and
    // Texts, which accept one.
    if (!value.is_array() || value.empty()) Fail(name, "expected a list of colours");
    std::vector<engine::render::Color> colors;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto color =
            value[i].is_string() ? ParseColor(value[i].get<std::string>()) : std::nullopt;
        if (!color) FailItem(name, i, "expected a colour RRGGBB or RRGGBBAA");
        colors.push_back(*color);
    }
    return colors;
}

// The log starts empty and is handed to each reader that Top makes, so reads through several top
// readers add up.
DataFile::DataFile(std::shared_ptr<const Json> tree, std::string source)
    : tree_(std::move(tree)),
      source_(std::move(source)),
      log_(std::make_shared<DataFileReader::ReadLog>()) {}

DataFile DataFile::Open(const std::filesystem::path& file) {
    const std::optional<std::string> text = engine::ReadFile(file);
    if (!text) throw DataFileError(file.string() + ": /: cannot be read");
    return Parse(*text, file.string());
}

DataFile DataFile::Parse(std::string_view text, std::string source) {
    const engine::json::ParseLimits limits{DataLimits::kMaxDepth, DataLimits::kMaxBytes};
    try {
        auto tree = std::make_shared<const Json>(engine::json::ParseWithin(text, limits));
        // This DataFileError is not a JsonError, so it leaves the try block without passing
        // through the handler below.
        if (!tree->is_object()) throw DataFileError(source + ": /: expected a JSON object");
        // source is moved only in this last step, so the handler still has the name when the parse
        // throws.
        return DataFile(std::move(tree), std::move(source));
    } catch (const engine::json::JsonError&) {
        // The parse only says what went wrong; a second, tree-less pass finds where.
        const JsonErrorPlace place = FindJsonError(text, limits);
        throw DataFileError(source + ": " + Shown(place.path) + ": " +
                            (place.problem.empty() ? "not valid JSON" : place.problem));
    }
}

// The reader does not own the tree, so it must not be used after this DataFile and all copies of
// tree() are gone.
DataFileReader DataFile::Top() const { return DataFileReader(*tree_, source_, "", log_); }

// Call this after the last read, because a section that is to be read later still counts as
// unknown.
void DataFile::RejectUnreadKeys() const { RejectUnread(*tree_, ""); }

void DataFile::RejectUnread(const Json& node, const std::string& path) const {
    // The tree is at most DataLimits::kMaxDepth deep, so recursing is safe.
    if (node.is_object()) {
        for (const auto& item : node.items()) {
            const std::string itemPath = path + JsonPathStep(item.key());
            // The key is checked before its content, so an unread section is reported by its own
            // path. For {"a": {"b": 1}} with only Child("a") called, "a" is in the log and "b" is
            // not, which gives "/a/b: unknown key".
            if (!log_->contains(&item.value()))
                throw DataFileError(source_ + ": " + itemPath + ": unknown key");
            RejectUnread(item.value(), itemPath);
        }
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i)
            RejectUnread(node[i], path + "/" + std::to_string(i));
    }
}

}  // namespace engine::data
