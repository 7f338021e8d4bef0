// Field readers for data files.
#include "driving/DataFileReader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

using Json = nlohmann::json;

// Loads JSON data files and hands out their fields with type and range checks, turning a bad value
// into a DataFileError that names the file and field path. ReadFile returns the parsed root for a
// reader to wrap; Child and the object lists make further readers whose paths extend the parent's,
// such as wheels.front or parts[2]. Readers keep a reference into the parsed tree, so that tree
// must outlive them. A fallback applies only when the key is absent; a present null or wrong type
// still fails. Parsing runs with exceptions off, so malformed text arrives as a discarded value.
Json DataFileReader::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw DataFileError(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    Json parsed = Json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded()) throw DataFileError(file.string() + ": not valid JSON");
    if (!parsed.is_object()) throw DataFileError(file.string() + ": expected a JSON object");
    return parsed;
}

// Looks only at the folder itself, not its subfolders. The directory iterator gives entries in no
// specified order, hence the sort at the end.
std::vector<std::filesystem::path> DataFileReader::FilesIn(const std::filesystem::path& folder,
                                                           std::string_view suffix) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename().string().ends_with(suffix))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

DataFileReader::DataFileReader(const Json& node, std::string source, std::string path)
    : node_(node), source_(std::move(source)), path_(std::move(path)) {
    // Fail reads source_ and path_, so both are set before this check. A list entry that is not an
    // object also ends here, reported for example as "wheels[1]: expected an object".
    if (!node_.is_object()) Fail("", "expected an object");
}

std::string DataFileReader::Field(std::string_view name) const {
    // An empty name means the node itself, so its own path is reported.
    if (name.empty()) return path_.empty() ? "(top)" : path_;
    return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
}

// Never returns, which lets callers use the checked value straight after the call.
void DataFileReader::Fail(std::string_view name, std::string_view problem) const {
    throw DataFileError(source_ + ": " + Field(name) + ": " + std::string(problem));
}

const Json& DataFileReader::Required(std::string_view name) const {
    const auto it = node_.find(name);
    if (it == node_.end()) Fail(name, "missing");
    return *it;
}

DataFileReader DataFileReader::Child(std::string_view name) const {
    return DataFileReader(Required(name), source_, Field(name));
}

std::vector<DataFileReader> DataFileReader::OptionalObjects(std::string_view name) const {
    std::vector<DataFileReader> items;
    if (!Has(name)) return items;
    // The Has check above keeps this find from returning end(), whose value must not be read.
    const Json& array = node_.find(name).value();
    if (!array.is_array()) Fail(name, "expected a list");
    for (std::size_t i = 0; i < array.size(); ++i)
        items.emplace_back(array[i], source_, Field(name) + "[" + std::to_string(i) + "]");
    return items;
}

std::vector<DataFileReader> DataFileReader::Objects(std::string_view name) const {
    // Separates a missing key from an empty list; OptionalObjects returns no items for both, and
    // the message would then say the wrong thing.
    Required(name);
    std::vector<DataFileReader> items = OptionalObjects(name);
    if (items.empty()) Fail(name, "expected at least one entry");
    return items;
}

float DataFileReader::Number(std::string_view name) const {
    const Json& value = Required(name);
    // is_number must come first, because get<double> throws the library's own exception on a text
    // or list.
    if (!value.is_number() || !std::isfinite(value.get<double>())) Fail(name, "expected a number");
    return value.get<float>();
}

float DataFileReader::Number(std::string_view name, float fallback) const {
    return Has(name) ? Number(name) : fallback;
}

float DataFileReader::Positive(std::string_view name) const {
    const float value = Number(name);
    // Tested after narrowing to float, so a value too small for a float, such as 1e-60, becomes 0
    // and is refused too.
    if (value <= 0.0f) Fail(name, "expected a number above 0");
    return value;
}

int DataFileReader::Int(std::string_view name, int fallback) const {
    if (!Has(name)) return fallback;
    const Json& value = node_.find(name).value();
    // The range is compared as long long before narrowing: 3000000000 is a valid JSON integer but
    // exceeds 2147483647, so it fails here. A fractional literal such as 2.0 is not an integer to
    // the library and fails as well.
    if (!value.is_number_integer() || value.get<long long>() < std::numeric_limits<int>::min() ||
        value.get<long long>() > std::numeric_limits<int>::max())
        Fail(name, "expected a whole number");
    return value.get<int>();
}

std::vector<int> DataFileReader::Ints(std::string_view name) const {
    const Json& value = Required(name);
    if (!value.is_array()) Fail(name, "expected a list of whole numbers");
    std::vector<int> numbers;
    for (const Json& item : value) {
        // One wrong entry rejects the whole list, and the error names the list rather than the
        // entry.
        if (!item.is_number_integer()) Fail(name, "expected a list of whole numbers");
        numbers.push_back(item.get<int>());
    }
    return numbers;
}

std::string DataFileReader::Text(std::string_view name) const {
    const Json& value = Required(name);
    if (!value.is_string()) Fail(name, "expected a text");
    return value.get<std::string>();
}

std::vector<std::string> DataFileReader::Texts(std::string_view name) const {
    const Json& value = Required(name);
    if (!value.is_array()) Fail(name, "expected a list of texts");
    std::vector<std::string> texts;
    for (const Json& item : value) {
        if (!item.is_string()) Fail(name, "expected a list of texts");
        texts.push_back(item.get<std::string>());
    }
    return texts;
}

std::string DataFileReader::Text(std::string_view name, std::string fallback) const {
    return Has(name) ? Text(name) : fallback;
}

bool DataFileReader::Flag(std::string_view name, bool fallback) const {
    if (!Has(name)) return fallback;
    const Json& value = node_.find(name).value();
    // Numbers are not converted: 0 and 1 fail here, only true and false pass.
    if (!value.is_boolean()) Fail(name, "expected true or false");
    return value.get<bool>();
}

engine::Vector2 DataFileReader::ToPoint(const Json& value, std::string_view name) const {
    // The order matters: the size is known to be 2 before value[0] and value[1] are read, and both
    // are known to be numbers before the finite test converts them.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number() ||
        !std::isfinite(value[0].get<double>()) || !std::isfinite(value[1].get<double>()))
        Fail(name, "expected a point [x, y]");
    return {value[0].get<float>(), value[1].get<float>()};
}

engine::Vector2 DataFileReader::Point(std::string_view name) const {
    return ToPoint(Required(name), name);
}

engine::Vector2 DataFileReader::Point(std::string_view name, engine::Vector2 fallback) const {
    return Has(name) ? Point(name) : fallback;
}

std::vector<engine::Vector2> DataFileReader::Points(std::string_view name,
                                                    std::size_t minimum) const {
    const Json& value = Required(name);
    if (!value.is_array()) Fail(name, "expected a list of points");
    std::vector<engine::Vector2> points;
    // Each point is reported under the list's own name, without its index.
    for (const Json& item : value) points.push_back(ToPoint(item, name));
    if (points.size() < minimum)
        Fail(name, "expected at least " + std::to_string(minimum) + " points");
    return points;
}

// Returns nullopt instead of failing, since a static method knows no file or path; the callers add
// those. A leading # makes seven characters and is refused by the length test.
std::optional<engine::render::Color> DataFileReader::ParseColour(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Checked before std::stoi, which would throw on "zz" and accept a sign as in "+1". The cast
    // is needed because isxdigit is undefined for negative char values.
    if (!std::all_of(hex.begin(), hex.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    // Reads two hex digits at the given offset: "FF8000" gives 255, 128 and 0, and with no fourth
    // pair the alpha is 255.
    auto byte = [&](std::size_t at) {
        return static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16));
    };
    return engine::render::Color::FromBytes(byte(0), byte(2), byte(4),
                                            hex.size() == 8 ? byte(6) : 255);
}

engine::render::Color DataFileReader::Colour(std::string_view name) const {
    const auto colour = ParseColour(Text(name));
    if (!colour) Fail(name, "expected a colour RRGGBB or RRGGBBAA");
    return *colour;
}

std::vector<engine::render::Color> DataFileReader::Colours(std::string_view name) const {
    const Json& value = Required(name);
    if (!value.is_array() || value.empty()) Fail(name, "expected a list of colours");
    std::vector<engine::render::Color> colours;
    for (const Json& item : value) {
        // An entry that is not a text is treated like a malformed colour, so both give the same
        // error.
        const auto colour = item.is_string() ? ParseColour(item.get<std::string>()) : std::nullopt;
        if (!colour) Fail(name, "expected colours RRGGBB or RRGGBBAA");
        colours.push_back(*colour);
    }
    return colours;
}
