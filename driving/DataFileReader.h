// Reads the fields of a designer's JSON data file; every error names the file and the field's
// path ("data/cars/taxi.json: wheels.front.radius: expected a number above 0").
#pragma once

#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/Color.h"

/// A data file that cannot be used; the message names the file and the field.
class DataFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DataFileReader {
public:
    using Json = nlohmann::json;

    /// Parses the file. Throws DataFileError when it cannot be read or is not a JSON object.
    static Json ReadFile(const std::filesystem::path& file);
    /// The regular files in `folder` whose names end with `suffix`, sorted, so that data loads
    /// in the same order everywhere.
    static std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder,
                                                      std::string_view suffix);

    /// `source` names the file in errors, `path` the node ("" for the top).
    DataFileReader(const Json& node, std::string source, std::string path = {});

    bool Has(std::string_view name) const { return node_.contains(name); }
    DataFileReader Child(std::string_view name) const;
    /// A non-empty array of objects.
    std::vector<DataFileReader> Objects(std::string_view name) const;
    /// An array of objects, empty when absent.
    std::vector<DataFileReader> OptionalObjects(std::string_view name) const;

    float Number(std::string_view name) const;
    float Number(std::string_view name, float fallback) const;
    /// A number above 0.
    float Positive(std::string_view name) const;
    int Int(std::string_view name, int fallback) const;
    std::vector<int> Ints(std::string_view name) const;
    std::string Text(std::string_view name) const;
    std::vector<std::string> Texts(std::string_view name) const;
    std::string Text(std::string_view name, std::string fallback) const;
    bool Flag(std::string_view name, bool fallback) const;
    /// [x, y].
    engine::Vector2 Point(std::string_view name) const;
    engine::Vector2 Point(std::string_view name, engine::Vector2 fallback) const;
    /// [[x, y], ...] with at least `minimum` points.
    std::vector<engine::Vector2> Points(std::string_view name, std::size_t minimum) const;
    /// "RRGGBB" or "RRGGBBAA".
    engine::render::Color Colour(std::string_view name) const;
    std::vector<engine::render::Color> Colours(std::string_view name) const;
    /// One of `names`; the result is its index.
    template <std::size_t N>
    int Choice(std::string_view name, const std::array<std::string_view, N>& names) const {
        const std::string text = Text(name);
        for (std::size_t i = 0; i < N; ++i)
            if (names[i] == text) return static_cast<int>(i);
        Fail(name, "unknown value '" + text + "'");
    }
    /// The node's keys and values, for checking that none is unknown.
    auto Keys() const { return node_.items(); }

    [[noreturn]] void Fail(std::string_view name, std::string_view problem) const;

private:
    std::string Field(std::string_view name) const;
    const Json& Required(std::string_view name) const;
    engine::Vector2 ToPoint(const Json& value, std::string_view name) const;
    static std::optional<engine::render::Color> ParseColour(std::string_view hex);

    const Json& node_;
    std::string source_;
    std::string path_;
};
