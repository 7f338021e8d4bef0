// The one reader of designer data (data/*.json): the text is parsed within fixed limits, every
// field is read through a DataFileReader, and every error names the file, the JSON path and the
// problem ("data/levels/m01-taxi.level.json: /tracks/0/frcition: unknown key").
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/Color.h"

namespace engine::data {

/// A data file that cannot be used; the message is "file: /json/path: problem".
class DataFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What a data file may hold beyond its own fields' rules (written down in
/// docs/data-formats.md).
struct DataLimits {
    /// Deepest nesting of arrays and objects; the top object is depth 1.
    static constexpr int kMaxDepth = 64;
    /// Largest file, in bytes.
    static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;
    /// Largest coordinate of a point, either sign: world units or pixels, whichever the file
    /// uses. Far beyond any level, and small enough that any sum of coordinates stays exact as
    /// a whole number.
    static constexpr float kMaxCoordinate = 100000.0f;
    /// Most corners of one outline (a polygon drawn or given to the physics).
    static constexpr std::size_t kMaxOutlinePoints = 256;
};

/// An inclusive range of numbers, optionally open at the bottom.
struct Range {
    double min;
    double max;
    bool minExclusive = false;
};

class DataFileReader {
public:
    using Json = nlohmann::json;

    /// The regular files in `folder` whose names end with `suffix`, sorted, so that data loads
    /// in the same order everywhere.
    static std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder,
                                                      std::string_view suffix);

    /// A reader over a tree that was checked when its file loaded (see DataFile); `source`
    /// names the file in errors, `path` is the node's JSON path ("" for the top).
    DataFileReader(const Json& node, std::string source, std::string path = {});

    bool Has(std::string_view name) const { return node_.contains(name); }
    /// Whether the field is an object (as opposed to a text, a number or a list).
    bool HasObject(std::string_view name) const;
    DataFileReader Child(std::string_view name) const;
    /// An array of at least `minimum` objects.
    std::vector<DataFileReader> Objects(std::string_view name, std::size_t minimum = 1) const;
    /// An array of objects, empty when absent.
    std::vector<DataFileReader> OptionalObjects(std::string_view name) const;
    /// The keys of this object in file order, for a map of named entries; each entry counts as
    /// read only once the caller reads it.
    std::vector<std::string> Names() const;

    /// A finite number (one a float holds).
    float Number(std::string_view name) const;
    float Number(std::string_view name, float fallback) const;
    /// A number above 0.
    float Positive(std::string_view name) const;
    /// A number within `range`; required unless `fallback` is given.
    double Within(std::string_view name, Range range,
                  std::optional<double> fallback = std::nullopt) const;
    /// A whole number an int holds.
    int Int(std::string_view name, int fallback) const;
    /// A whole number from `min` to `max`; required unless `fallback` is given.
    int IntWithin(std::string_view name, int min, int max,
                  std::optional<int> fallback = std::nullopt) const;
    std::vector<int> Ints(std::string_view name) const;
    std::string Text(std::string_view name) const;
    std::string Text(std::string_view name, std::string fallback) const;
    /// A text that is not empty.
    std::string Name(std::string_view name) const;
    std::vector<std::string> Texts(std::string_view name) const;
    bool Flag(std::string_view name, bool fallback) const;
    /// [x, y], each coordinate within DataLimits::kMaxCoordinate.
    engine::Vector2 Point(std::string_view name) const;
    engine::Vector2 Point(std::string_view name, engine::Vector2 fallback) const;
    /// [[x, y], ...] with at least `minimum` points (a chain or a path; no upper bound but the
    /// file's size).
    std::vector<engine::Vector2> Points(std::string_view name, std::size_t minimum) const;
    /// The corners of a polygon: 3 to DataLimits::kMaxOutlinePoints points.
    std::vector<engine::Vector2> Outline(std::string_view name) const;
    /// "RRGGBB" or "RRGGBBAA".
    engine::render::Color Color(std::string_view name) const;
    std::vector<engine::render::Color> Colors(std::string_view name) const;
    /// One of `names`; the result is its index.
    template <std::size_t N>
    int Choice(std::string_view name, const std::array<std::string_view, N>& names) const {
        const std::string text = Text(name);
        for (std::size_t i = 0; i < N; ++i)
            if (names[i] == text) return static_cast<int>(i);
        Fail(name, "unknown value '" + text + "'");
    }

    /// Throws DataFileError naming the field (or this node, for an empty name).
    [[noreturn]] void Fail(std::string_view name, std::string_view problem) const;
    /// Throws DataFileError naming the item of a list field ("/notes/3").
    [[noreturn]] void FailItem(std::string_view name, std::size_t index,
                               std::string_view problem) const;
    /// The JSON path of a field of this node.
    std::string PathOf(std::string_view name) const;

private:
    friend class DataFile;
    /// The value nodes read so far, shared by every reader of one file.
    using ReadLog = std::unordered_set<const Json*>;

    DataFileReader(const Json& node, std::string source, std::string path,
                   std::shared_ptr<ReadLog> log);
    const Json* Find(std::string_view name) const;
    const Json& Required(std::string_view name) const;
    DataFileReader At(const Json& value, std::string path) const;
    double ToNumber(const Json& value, std::string_view name) const;
    engine::Vector2 ToPoint(const Json& value, std::string_view name, std::size_t index) const;
    static std::optional<engine::render::Color> ParseColor(std::string_view hex);

    const Json& node_;
    std::string source_;
    std::string path_;
    std::shared_ptr<ReadLog> log_;
};

/// One parsed data file. Its readers note every key they read, so that a key nothing read (a
/// misspelt "frcition", a "pickupz" section) is refused instead of silently ignored.
class DataFile {
public:
    using Json = nlohmann::json;

    /// Reads and parses the file within DataLimits. Throws DataFileError when it cannot be
    /// read, is not JSON, breaks a limit or is not an object.
    static DataFile Open(const std::filesystem::path& file);
    /// As Open, for a text; `source` names it in errors.
    static DataFile Parse(std::string_view text, std::string source);

    /// The reader of the top object.
    DataFileReader Top() const;
    /// Throws DataFileError for the first key, in file order, that no reader of this file read.
    void RejectUnreadKeys() const;
    const std::string& source() const { return source_; }
    /// The whole tree, for parts read again later (a level's sections when its scene builds).
    std::shared_ptr<const Json> tree() const { return tree_; }

private:
    DataFile(std::shared_ptr<const Json> tree, std::string source);
    void RejectUnread(const Json& node, const std::string& path) const;

    std::shared_ptr<const Json> tree_;
    std::string source_;
    std::shared_ptr<DataFileReader::ReadLog> log_;
};

/// Opens `file`, hands its top object to `read` and refuses any key `read` left unread; the
/// result is what `read` returns.
template <class Read>
auto ReadDataFile(const std::filesystem::path& file, Read&& read) {
    const DataFile data = DataFile::Open(file);
    auto result = read(data.Top());
    data.RejectUnreadKeys();
    return result;
}

/// As ReadDataFile, for a text; `source` names it in errors.
template <class Read>
auto ReadDataText(std::string_view text, std::string source, Read&& read) {
    const DataFile data = DataFile::Parse(text, std::move(source));
    auto result = read(data.Top());
    data.RejectUnreadKeys();
    return result;
}

}  // namespace engine::data
